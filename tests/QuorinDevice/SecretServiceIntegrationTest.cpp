// The session item and the device record against a real Secret Service: a
// private D-Bus session bus with its own keyring daemon in a temporary home,
// both started and stopped here. The user's own bus and keyring are never
// reached: the test skips unless this process's session bus is the private one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/SecretScan.hpp"
#include "support/core/TestEnvironment.hpp"

extern char** environ;

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":/usr/bin:/bin:/usr/sbin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const auto end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// One child process, ended (and reaped) when the object goes away.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // stdinFd / stdoutFd: the child's ends, or -1 for /dev/null.
    bool spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdinFd, int stdoutFd,
               const std::string& errorFile) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = -1;
        return rc == 0;
    }
    [[nodiscard]] bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(20ms);
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// A line from a pipe, waiting at most `limit`.
std::optional<std::string> readLine(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return std::nullopt;
}

// The private bus and its keyring daemon; `why` says what did not start.
class PrivateSecretService {
public:
    std::string why;
    std::string address;
    std::string guid;

    bool start(const std::filesystem::path& root) {
        const auto busDaemon = findProgram("dbus-daemon");
        const auto keyring = findProgram("gnome-keyring-daemon");
        if (!busDaemon || !keyring) {
            why = "needs dbus-daemon and gnome-keyring-daemon (apt-get install dbus-daemon gnome-keyring)";
            return false;
        }
        for (const char* sub : {"home", "data", "config", "cache", "run", "bus"})
            std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        const auto config = root / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:dir="
                              << (root / "bus").string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";

        int addressPipe[2];
        if (::pipe2(addressPipe, O_CLOEXEC) != 0) return fail("no pipe");
        const std::vector<std::string> env = {
            "HOME=" + (root / "home").string(),           "XDG_DATA_HOME=" + (root / "data").string(),
            "XDG_CONFIG_HOME=" + (root / "config").string(), "XDG_CACHE_HOME=" + (root / "cache").string(),
            "XDG_RUNTIME_DIR=" + (root / "run").string(),   "PATH=/usr/bin:/bin",
        };
        const bool busStarted = bus_.spawn({*busDaemon, "--config-file=" + config.string(), "--nofork", "--print-address"},
                                           env, -1, addressPipe[1], (root / "bus.err").string());
        ::close(addressPipe[1]);
        const auto line = busStarted ? readLine(addressPipe[0], 10s) : std::nullopt;
        ::close(addressPipe[0]);
        if (!line || line->empty()) return fail("dbus-daemon did not start");
        address = *line;
        const auto at = address.find("guid=");
        if (at == std::string::npos) return fail("dbus-daemon gave no guid");
        guid = address.substr(at + 5, 32);

        int passwordPipe[2];
        if (::pipe2(passwordPipe, O_CLOEXEC) != 0) return fail("no pipe");
        auto keyringEnv = env;
        keyringEnv.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        const bool keyringStarted =
            keyring_.spawn({*keyring, "--foreground", "--components=secrets", "--unlock"}, keyringEnv, passwordPipe[0],
                           -1, (root / "keyring.err").string());
        ::close(passwordPipe[0]);
        const std::string password = "integration-test-password";
        (void)!::write(passwordPipe[1], password.data(), password.size());
        ::close(passwordPipe[1]);
        if (!keyringStarted) return fail("gnome-keyring-daemon did not start");
        return waitForKeyring() || fail("gnome-keyring-daemon did not offer an unlocked default collection");
    }

    // The bus without the keyring daemon: nobody offers the Secret Service.
    void stopKeyring() { keyring_.stop(); }

private:
    bool fail(const std::string& reason) {
        why = reason;
        return false;
    }

    // Asked over a connection of our own, never the process's session bus.
    bool waitForKeyring() {
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!connection) {
            g_clear_error(&error);
            return false;
        }
        bool ready = false;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!ready && keyring_.running() && std::chrono::steady_clock::now() < deadline) {
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                "ReadAlias", g_variant_new("(s)", "default"), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                1000, nullptr, &error);
            if (reply) {
                const gchar* path = nullptr;
                g_variant_get(reply, "(&o)", &path);
                ready = std::string(path) != "/";
                g_variant_unref(reply);
            }
            g_clear_error(&error);
            if (!ready) std::this_thread::sleep_for(100ms);
        }
        g_object_unref(connection);
        return ready;
    }

    Child bus_;
    Child keyring_;
};

// Points this process's session bus at the private one for the test's length.
class SessionBusSwitch {
public:
    explicit SessionBusSwitch(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        GError* error = nullptr;
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        g_clear_error(&error);
        // The bus going away at the end must not end the test run.
        if (bus_) g_dbus_connection_set_exit_on_close(bus_, FALSE);
    }
    ~SessionBusSwitch() {
        secret_service_disconnect();
        if (bus_) {
            g_dbus_connection_close_sync(bus_, nullptr, nullptr);
            g_object_unref(bus_);
        }
        if (old_)
            setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    SessionBusSwitch(const SessionBusSwitch&) = delete;
    SessionBusSwitch& operator=(const SessionBusSwitch&) = delete;

    // Only true when the session bus this process uses is the private one.
    [[nodiscard]] bool isPrivate(const std::string& guid) const {
        return bus_ && guid == g_dbus_connection_get_guid(bus_);
    }

private:
    std::optional<std::string> old_;
    GDBusConnection* bus_ = nullptr;
};

TEST(SecretServiceIntegration, StoresReadsAndDeletesTheSessionItemAndTheDeviceRecord) {
    TempDir root;
    PrivateSecretService service;
    if (!service.start(root.path())) GTEST_SKIP() << "No Secret Service could be started: " << service.why;
    SessionBusSwitch bus(service.address);
    if (!bus.isPrivate(service.guid))
        GTEST_SKIP() << "This process already uses another session bus; run this test on its own "
                        "(--gtest_filter=SecretServiceIntegration.*) so the user's keyring is never reached";

    LogCapture capture;
    const std::string token = "InTeGrAtIoN-tOkEn-5d41402abc4b2a76b9719d911017c592";
    const quorin::StoredAccount account{"acc-int-1", token, "000111.apple", "grown.up@example.org", "Robin Q"};
    const auto calls = quorin::secretStoreCalls(quorin::makeLibsecretStore(), "com.zelto.Vornabel");
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    // The session item: stored in the protected store, read back, replaced, deleted.
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(account);
    EXPECT_EQ(store.load(), account);
    EXPECT_EQ(store.item().locate()->second, quorin::KeychainItem::Location::dataProtection);
    auto renamed = account;
    renamed.email = "other@example.org";
    store.save(renamed);
    EXPECT_EQ(store.load(), renamed);

    // The device record: made once, found again, and the session item is only counted.
    const SACrypto crypto(calls);
    const std::string id = crypto.storedDeviceID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), id);
    const auto records = crypto.readAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].uniqueId, id);

    // Nothing outside the secret names the token: not the items' attributes or labels.
    quorin::KeychainAttributes everything;
    everything.useDataProtectionKeychain = true;
    everything.returnAttributes = true;
    everything.matchLimit = SACrypto::searchLimit;
    std::optional<quorin::KeychainResult> listed;
    ASSERT_EQ(calls.copyMatching(everything, &listed), quorin::keychain_status::success);
    const auto& items = std::get<quorin::KeychainAttributeList>(*listed);
    EXPECT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.label->find(token), std::string::npos);
        EXPECT_EQ(item.account->find(token), std::string::npos);
    }
    // Neither in a log line nor in plain text in any file (the keyring's files included).
    EXPECT_EQ(placesHolding(token, capture, {root.path()}), std::vector<std::string>{});

    crypto.remove(records[0].uniqueKey);
    EXPECT_TRUE(crypto.readAll().empty());
    store.save(std::nullopt);
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(std::nullopt);  // nothing left to delete

    // With the keyring daemon gone, every call fails; nothing is kept elsewhere.
    service.stopKeyring();
    EXPECT_THROW(store.save(account), quorin::KeychainFailure);
    EXPECT_THROW((void)store.load(), quorin::KeychainFailure);
    EXPECT_THROW((void)crypto.storedDeviceID(), SACrypto::Error);
    EXPECT_EQ(placesHolding(token, capture, {root.path()}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vornabel::test
