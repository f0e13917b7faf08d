/*
 * Writes cache files so that a destination name never holds a partial body. A CacheFileWriter
 * opens a uniquely named hidden temporary file in the destination folder and takes the body
 * through write. commit syncs it, closes it and renames it onto the final name, while discard or
 * the destructor unlinks it. A failed write is remembered rather than thrown, so a transfer sees
 * false and commit raises it later as CacheFileError. readSmallFile reads a whole regular file
 * back under a size cap.
 */
#include "Vornabel/Model/Award/AwardCacheFiles.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Vornabel/Model/Award/AwardErrors.hpp"

namespace vornabel {

// A relative or empty XDG_CACHE_HOME falls back to HOME, so HOME=/home/u with no usable
// XDG_CACHE_HOME gives /home/u/.cache/vornabel.
std::optional<std::filesystem::path> userCachesFolder() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return std::nullopt;
    }
    return base / "vornabel";
}

CacheFileWriter::CacheFileWriter(const std::filesystem::path& folder, const std::string& name)
    : final_(folder / name) {
    // The leading dot keeps the temporary name outside what cacheFileName accepts, and the same
    // folder lets rename replace the final file in one step. mkostemp rewrites the XXXXXX in
    // place.
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    // temp_ is still empty here and no destructor runs for a throwing constructor, so nothing is
    // unlinked.
    if (fd_ < 0) throw CacheFileError(errno);
    temp_ = std::move(pattern);
    ::fchmod(fd_, 0644);
}

CacheFileWriter::~CacheFileWriter() {
    if (!done_) discard();
}

bool CacheFileWriter::write(const char* bytes, std::size_t count) {
    // After one failure every later call returns false without writing.
    if (failure_ != 0 || fd_ < 0) return false;
    // write may take fewer bytes than asked, so the loop advances by n until all are written;
    // EINTR simply retries.
    while (count > 0) {
        const ssize_t n = ::write(fd_, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure_ = errno;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    return true;
}

void CacheFileWriter::commit() {
    if (done_) return;
    if (failure_ != 0) {
        const int e = failure_;
        discard();
        throw CacheFileError(e);
    }
    int e = 0;
    // The data is synced before the rename, so the final name points at contents already on disk;
    // only the first of the sync, close or rename errors is kept.
    if (::fdatasync(fd_) != 0) e = errno;
    if (::close(fd_) != 0 && e == 0) e = errno;
    // Reset here so the discard below does not close the descriptor a second time.
    fd_ = -1;
    if (e == 0 && ::rename(temp_.c_str(), final_.c_str()) != 0) e = errno;
    if (e != 0) {
        discard();
        throw CacheFileError(e);
    }
    // done_ stops the destructor from discarding, and makes a repeated commit return at once.
    done_ = true;
}

void CacheFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    done_ = true;
}

void writeFileAtomically(const std::filesystem::path& folder, const std::string& name, std::string_view bytes) {
    CacheFileWriter writer(folder, name);
    // The result can be ignored because commit throws for any latched write failure.
    writer.write(bytes.data(), bytes.size());
    writer.commit();
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> out;
    struct stat st {};
    // Directories, FIFOs and files whose stat size exceeds the cap give none.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
        std::string body;
        char buffer[16384];
        bool ok = true;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            body.append(buffer, static_cast<std::size_t>(n));
            // The file may have grown since fstat, so the cap is checked again on the bytes
            // actually read.
            if (body.size() > maxBytes) {
                ok = false;
                break;
            }
        }
        if (ok) out = std::move(body);
    }
    ::close(fd);
    return out;
}

}  // namespace vornabel
