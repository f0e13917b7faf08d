// The test support's child processes: once a child has ended and been reaped, the system may
// give its id to another process at once. Nothing done with the old child afterwards (looking
// whether it runs, stopping it, letting it go) may reach that process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/core/PrivateSecretService.hpp"
#include "support/core/TestEnvironment.hpp"

extern char** environ;

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* childProcessInNamespace = "VORNABEL_TEST_IN_PID_NAMESPACE";

// Runs a program to its end with its output in `outputFile`; its wait status, or none if it did not start.
std::optional<int> runChildProcessTest(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                            const std::filesystem::path& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
    return status;
}

std::string childProcessTestOutput(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Inside a process-id namespace of its own, where this process may choose the id the next
// child gets: a child ends and is reaped, its id goes to a long-running stranger, and the
// old child's object must leave the stranger alone.
void reuseTheIdOfAReapedChild() {
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ChildProcess child;
    const bool started =
        child.spawn({"/bin/sh", "-c", "echo $$; exit 3"}, {"PATH=/usr/bin:/bin"}, -1, out[1], "/dev/null");
    ::close(out[1]);
    const auto said = started ? readLine(out[0], 60s) : std::nullopt;
    ::close(out[0]);
    ASSERT_TRUE(said) << "the child did not start";
    const pid_t childId = std::stoi(*said);

    // Waits for the end; running() reaps the child on the way.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (child.running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(child.running()) << "the child did not end";
    const auto status = child.waitStatus();
    ASSERT_TRUE(status && WIFEXITED(*status)) << "no exit reported";
    EXPECT_EQ(WEXITSTATUS(*status), 3);

    // The next process takes the ended child's id.
    {
        std::ofstream last("/proc/sys/kernel/ns_last_pid");
        last << (childId - 1);
        if (!last.flush()) GTEST_SKIP() << "this process may not choose the next process id";
    }
    char sleepProgram[] = "/bin/sleep";
    char forever[] = "600";
    char* sleepArgs[] = {sleepProgram, forever, nullptr};
    char* noEnv[] = {nullptr};
    pid_t stranger = -1;
    ASSERT_EQ(posix_spawn(&stranger, sleepProgram, nullptr, nullptr, sleepArgs, noEnv), 0);
    ASSERT_EQ(stranger, childId) << "the ended child's id went to no new process";

    EXPECT_FALSE(child.running()) << "the process that took the id was taken for the child";
    child.stop();
    int strangerStatus = 0;
    const pid_t got = ::waitpid(stranger, &strangerStatus, WNOHANG);
    EXPECT_EQ(got, 0) << "the process that took the id was ended or reaped by the old child's stop";
    if (got == 0) {
        ::kill(stranger, SIGKILL);
        ::waitpid(stranger, &strangerStatus, 0);
    }
}

TEST(ChildProcess, AChildThatEndedLeavesTheProcessThatTookItsIdAlone) {
    if (std::getenv(childProcessInNamespace)) {
        reuseTheIdOfAReapedChild();
        return;
    }
    // This test again, as the first process of new user and process-id namespaces: there it may
    // set the id the next process gets, and whatever it leaves running ends with it.
    const auto unshare = findProgram("unshare");
    if (!unshare) GTEST_SKIP() << "needs unshare (util-linux)";
    const std::vector<std::string> intoNamespaces = {*unshare, "--user", "--map-root-user", "--pid", "--fork"};
    TempDir dir;
    auto probe = intoNamespaces;
    probe.push_back("/bin/true");
    const auto probed = runChildProcessTest(probe, {"PATH=/usr/bin:/bin"}, dir / "probe.out");
    if (!probed || !WIFEXITED(*probed) || WEXITSTATUS(*probed) != 0)
        GTEST_SKIP() << "this machine gives no unprivileged user and process-id namespaces: "
                     << childProcessTestOutput(dir / "probe.out");

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto command = intoNamespaces;
    command.push_back(std::filesystem::read_symlink("/proc/self/exe").string());
    command.push_back(std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(childProcessInNamespace) + "=1");
    const auto status = runChildProcessTest(command, env, dir / "run.out");
    const std::string output = childProcessTestOutput(dir / "run.out");
    if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_TRUE(status && WIFEXITED(*status)) << output;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << output;
}

}  // namespace
}  // namespace vornabel::test
