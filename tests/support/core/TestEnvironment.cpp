#include "support/core/TestEnvironment.hpp"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace vornabel::test {

namespace {

// The run's home: made once, removed when the process that made it exits (a forked child
// that exits must not take its parent's folder with it).
TempDir* runHome = nullptr;
pid_t runHomeOwner = 0;

void removeRunHome() {
    if (runHome != nullptr && getpid() == runHomeOwner) {
        delete runHome;
        runHome = nullptr;
    }
}

}  // namespace

void isolateUserFolders() {
    if (runHome == nullptr) {
        runHome = new TempDir;
        runHomeOwner = getpid();
        std::atexit(removeRunHome);
    }
    const auto& p = runHome->path();
    for (const char* sub : {"data", "config", "cache", "state", "runtime"}) std::filesystem::create_directories(p / sub);
    // The runtime folder is the user's alone, as Qt expects.
    std::filesystem::permissions(p / "runtime", std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    setenv("HOME", p.c_str(), 1);
    setenv("XDG_DATA_HOME", (p / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (p / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (p / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (p / "state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (p / "runtime").c_str(), 1);
    if (!std::getenv("VORNABEL_TEST_VERBOSE")) setenv("VORNABEL_LOG_QUIET", "1", 1);
    unsetenv("JOURNAL_STREAM");
}

TempDir::TempDir() {
    // Inside the run's home once there is one, so a process that ends without unwinding
    // (a death test's exit) still leaves nothing behind.
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (runHome != nullptr && getpid() == runHomeOwner) {
        base = runHome->path() / "tmp";
        std::filesystem::create_directories(base);
    }
    std::string tmpl = (base / "vornabel-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path outputFolder(const std::string& sub) {
    const char* base = std::getenv("VORNABEL_TEST_OUTPUT");
    std::filesystem::path p = base ? std::filesystem::path(base) : std::filesystem::current_path() / "test-output";
    p /= sub;
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace vornabel::test
