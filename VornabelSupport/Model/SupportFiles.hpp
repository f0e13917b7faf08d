// File steps of the log store and its archive, on POSIX calls so that folders
// and files get owner-only permissions from the start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vornabel::supportfiles {

// Makes the folder and any missing parents with permissions 0700; succeeds
// when it exists. Throws std::system_error.
void makePrivateDirectories(const std::filesystem::path& dir);
// Appends the bytes to an existing file. Throws std::system_error.
void append(const std::filesystem::path& file, std::string_view bytes);
// Throws std::system_error.
[[nodiscard]] std::string readWholeFile(const std::filesystem::path& file);
// A temporary file beside the target, renamed over it; permissions 0600.
void writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace vornabel::supportfiles
