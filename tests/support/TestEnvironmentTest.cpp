// The test environment itself: each run gets a private home that it removes when it exits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/core/TestEnvironment.hpp"

extern char** environ;

namespace vornabel::test {
namespace {

namespace fs = std::filesystem;

// Answers an empty path for an unset variable, so the checks below fail on a mismatch rather than
// building a path from a null pointer.
fs::path env(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

TEST(TestEnvironment, UserFoldersLieInOnePrivateHomeWithAPrivateRuntimeFolder) {
    const fs::path home = env("HOME");
    ASSERT_FALSE(home.empty());
    // std::filesystem::temp_directory_path follows TMPDIR, so HOME must sit directly in whatever
    // temporary folder this run was given.
    EXPECT_EQ(home.parent_path(), fs::temp_directory_path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        EXPECT_EQ(env(name).parent_path(), home) << name;
        EXPECT_TRUE(fs::is_directory(env(name))) << name;
    }
    struct stat runtime {};
    ASSERT_EQ(stat(env("XDG_RUNTIME_DIR").c_str(), &runtime), 0);
    // Masking with 07777 keeps the permission bits and the setuid, setgid and sticky bits, so 0700
    // means owner-only with none of the special bits.
    EXPECT_EQ(runtime.st_mode & 07777, 0700u);
    EXPECT_EQ(runtime.st_uid, getuid());
}

TEST(TestEnvironment, ARunLeavesNoTemporaryFolderBehind) {
    // Set only in the copy spawned below; this branch is the child's whole run.
    if (std::getenv("VORNABEL_TEST_CHILD_EXITS")) {
        // The child: a test folder in use when the process exits without unwinding, as a
        // death test does.
        TempDir dir;
        std::ofstream(dir / "file") << "x";
        // std::exit runs no destructor of local objects, so dir never removes itself; the folder
        // must still disappear when the run ends.
        std::exit(0);
    }
    // This test binary again, running this test alone, with its own temporary folder.
    TempDir tmp;
    // Runs this same binary again, filtered to this one test.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*e);
    // Any inherited TMPDIR is dropped first, so the child has only this one; its home and folders
    // land in tmp, where they can be listed afterwards.
    environment.push_back("TMPDIR=" + tmp.path().string());
    environment.push_back("VORNABEL_TEST_CHILD_EXITS=1");
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = self.string(), filter = "--gtest_filter=TestEnvironment.ARunLeavesNoTemporaryFolderBehind";
    char* argv[] = {program.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only stdout is silenced; the child's stderr still reaches this run's output.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path())) left.push_back(entry.path().filename().string());
    // Empty means the child's home and its unwound TempDir were both removed by the time it
    // exited.
    EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
}  // namespace vornabel::test
