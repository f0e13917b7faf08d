// Test helpers shared by every test binary.
#pragma once

#include <filesystem>
#include <string>

namespace vornabel::test {

// Points HOME and the XDG folders at a fresh temporary folder, removed when the process
// exits, and quiets the terminal log.
void isolateUserFolders();

// A temporary folder removed when the object goes away (and with the run's home at exit).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Where tests write pictures for a person to look at (build/test-output/…).
std::filesystem::path outputFolder(const std::string& sub);

}  // namespace vornabel::test
