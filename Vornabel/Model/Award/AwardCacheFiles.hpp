// The award video caches on disk. Every file arrives in a temporary file in its
// final folder and is renamed into place only when whole, so no reader ever
// sees part of a video or of the saved index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Vornabel/Model/Award/AwardTransport.hpp"

namespace vornabel {

// This program's folder in the user's cache home ($XDG_CACHE_HOME, else
// $HOME/.cache); none when neither names an absolute folder.
[[nodiscard]] std::optional<std::filesystem::path> userCachesFolder();

// A body written straight into a temporary file beside its destination.
class CacheFileWriter final : public BodySink {
public:
    // Throws CacheFileError when the temporary file cannot be made.
    CacheFileWriter(const std::filesystem::path& folder, const std::string& name);
    ~CacheFileWriter() override;
    CacheFileWriter(const CacheFileWriter&) = delete;
    CacheFileWriter& operator=(const CacheFileWriter&) = delete;

    bool write(const char* bytes, std::size_t count) override;
    // errno of the first failed write, 0 when none failed.
    [[nodiscard]] int failure() const { return failure_; }
    [[nodiscard]] std::uint64_t written() const { return written_; }

    // Moves the whole file into place; throws CacheFileError.
    void commit();
    // Removes the temporary file; done by the destructor unless committed.
    void discard();

private:
    std::filesystem::path final_;
    std::string temp_;
    int fd_ = -1;
    int failure_ = 0;
    std::uint64_t written_ = 0;
    bool done_ = false;
};

// A body kept in memory (the indexes, which are small and capped).
class MemorySink final : public BodySink {
public:
    bool write(const char* bytes, std::size_t count) override {
        body.append(bytes, count);
        return true;
    }
    std::string body;
};

// Writes bytes to folder/name through a temporary file; throws CacheFileError.
void writeFileAtomically(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);

// The whole file when it is a regular file of at most maxBytes; none otherwise.
[[nodiscard]] std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uint64_t maxBytes);

}  // namespace vornabel
