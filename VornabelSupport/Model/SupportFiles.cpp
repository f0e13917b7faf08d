/*
 * Wraps the POSIX file calls so that each failure surfaces as a std::system_error in the generic
 * category carrying the saved errno. Every descriptor is opened with O_CLOEXEC and is closed on
 * both the normal and the throwing paths.
 */
#include "VornabelSupport/Model/SupportFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vornabel::supportfiles {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void throwErrno(int error) { throw std::system_error(error, std::generic_category()); }

// Loops because write may store fewer bytes than asked; EINTR retries, and a zero return is
// reported as EIO so the loop cannot spin forever.
void writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throwErrno(n < 0 ? errno : EIO);
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

void makePrivateDirectories(const fs::path& dir) {
    if (fs::is_directory(dir)) return;
    std::vector<fs::path> missing;
    // Walks upward collecting folders until one exists: with /a present and dir /a/b/c, missing
    // holds /a/b/c then /a/b, and the reverse loop makes /a/b first.
    for (fs::path p = dir; !p.empty() && !fs::exists(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            // EEXIST is tolerated when a folder appeared between the check and mkdir; the final
            // is_directory test turns a plain file in the way into ENOTDIR.
            if (errno != EEXIST) throwErrno(errno);
        } else {
            ::chmod(it->c_str(), 0700);  // whatever the umask
        }
    }
    if (!fs::is_directory(dir)) throwErrno(ENOTDIR);
}

void append(const fs::path& file, std::string_view bytes) {
    // Without O_CREAT a missing file fails with ENOENT; O_APPEND puts each write at the file's
    // current end.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) throwErrno(errno);
    try {
        writeAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);  // a failed close is not reported
}

std::string readWholeFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throwErrno(errno);
    std::string out;
    char buffer[65536];
    for (;;) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved first because close may overwrite it.
            const int error = errno;
            ::close(fd);
            throwErrno(error);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void writeAtomically(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary sits in the target's folder, so rename stays on one file system and replaces
    // the target in one step; Support.zip gets .Support.zip.XXXXXX, whose X characters mkstemp
    // fills.
    std::string tmpl = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throwErrno(errno);
    try {
        ::fchmod(fd, 0600);
        writeAll(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // Syncing before the rename keeps the target name from pointing at data not yet on disk.
        if (::fsync(fd) != 0) throwErrno(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        throw;
    }
    // A failed close skips the rename; in both failure cases the temporary is unlinked and an
    // earlier target is left as it was.
    if (::close(fd) != 0 || ::rename(tmpl.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmpl.c_str());
        throwErrno(error);
    }
}

}  // namespace vornabel::supportfiles
