// A desktop's Secret Service of the test's own: a private D-Bus session bus in a
// temporary home with GNOME's keyring daemon, as one of three desktops finds it
// (no keyring yet, the daemon only started by bus activation; a login keyring
// that stayed locked; an unlocked one), a service that never answers, none at
// all, or our own stand-in of a provider that hides what is locked
// (StandInSecretService). Its prompter is a recorder that notes each start and
// shows nothing, which the keyring takes as a refused prompt. Everything it
// starts is stopped, by process id, when it goes away. The user's own bus and
// keyring are never reached.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/core/StandInSecretService.hpp"

typedef struct _GDBusConnection GDBusConnection;

namespace vornabel::test {

// A connection of our own to the bus at `address`, never this process's session bus; null,
// with the reason in `why` when given, if it could not be made.
[[nodiscard]] GDBusConnection* privateConnection(const std::string& address, std::string* why = nullptr);
// A program on the PATH or in the system's folders (helpers in /usr/libexec too).
[[nodiscard]] std::optional<std::string> findProgram(const std::string& name);
// A line from a pipe, waiting at most `limit`.
[[nodiscard]] std::optional<std::string> readLine(int fd, std::chrono::milliseconds limit);

// One child process, ended (and reaped) when the object goes away. Once the child is
// reaped its id is forgotten: the system may give that id to another process at once, which
// must never be signalled or waited for in its place.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // stdinFd / stdoutFd: the child's ends, or -1 for /dev/null.
    bool spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdinFd, int stdoutFd,
               const std::string& errorFile);
    // Whether the child still runs; a child that ended is reaped here.
    [[nodiscard]] bool running() const;
    void stop();
    // How the child ended (a wait status), once it has been reaped; none before.
    [[nodiscard]] std::optional<int> waitStatus() const { return status_; }

private:
    // Reaps the child if it has ended, or waits for it to end when `block`; true once no child is left.
    bool reap(bool block) const;

    // Reaping is part of looking whether the child runs, so a const look may do it.
    mutable pid_t pid_ = -1;
    mutable std::optional<int> status_;
};

class PrivateSecretService {
public:
    enum class Desktop {
        noKeyring,  // nothing runs; the first call starts the daemon through the bus, and it has no keyring
        locked,     // a login keyring with a password, left locked (an automatic log-in)
        unlocked,   // the login keyring unlocked at log-in
        hung,       // the Secret Service's name is owned by a program that never answers
        hidesLocked,  // the stand-in owns the name: a locked collection shows none of its items
        noService,    // nobody owns the name and nothing starts for it, until startStandIn
    };

    explicit PrivateSecretService(Desktop desktop);
    ~PrivateSecretService();
    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    // Starts the bus and readies the desktop; `why` says what did not start.
    bool start(const std::filesystem::path& root);
    std::string why;
    std::string address;
    std::string guid;

    // Before start (a locked desktop only): items to leave in the login keyring,
    // written while it was still open. Each one: attributes (name, value pairs), label, secret.
    struct Item {
        std::vector<std::pair<std::string, std::string>> attributes;
        std::string label;
        std::string secret;
    };
    std::vector<Item> lockedItems;
    // Before start (a locked desktop only): items of the session that are readable beside the
    // locked keyring, in the daemon's own "session" collection, which is never locked.
    std::vector<Item> openItems;
    // The stand-in of a `hidesLocked` desktop: its collections are set up before start.
    [[nodiscard]] StandInSecretService& standIn() { return *standIn_; }
    // A `noService` desktop gets a provider later (the person installs or starts one): the
    // stand-in, set up through standIn() before, takes the Secret Service's name now.
    bool startStandIn();

    // How many times a prompt was asked for (the prompter was started).
    [[nodiscard]] int promptsAsked() const;
    // Whether a keyring daemon serves the bus now.
    [[nodiscard]] bool keyringRunning() const;
    // Stops the keyring daemon, however it was started.
    void stopKeyring();
    // Stalls the keyring daemon (SIGSTOP): calls wait unanswered until it resumes.
    bool pauseKeyring();
    void resumeKeyring();
    // Stalls the keyring daemon as the next call of each of these methods (interface and
    // member) leaves this process, before the daemon can see it; resumeKeyring lets it go.
    // Needs this process's session bus to be the private one.
    bool stallKeyringOn(std::vector<std::pair<std::string, std::string>> methods);
    // How many calls stalled the daemon so far.
    [[nodiscard]] int stalls() const;

private:
    bool fail(const std::string& reason);
    bool startBus();
    bool startUnlockedDaemon(ChildProcess& daemon);
    bool writeItems(const std::vector<Item>& items, bool toSessionCollection);
    [[nodiscard]] std::optional<pid_t> ownerOf(const char* name) const;
    [[nodiscard]] std::vector<std::string> environment() const;

    Desktop desktop_;
    std::filesystem::path root_;
    ChildProcess bus_;
    ChildProcess keyring_;
    struct HungOwner;
    HungOwner* hung_ = nullptr;
    std::unique_ptr<StandInSecretService> standIn_;
    std::optional<pid_t> paused_;
    struct StallFilter;
    std::unique_ptr<StallFilter> stall_;
};

// Points this process's session bus at the private one for the object's life.
class SessionBusSwitch {
public:
    explicit SessionBusSwitch(const std::string& address);
    ~SessionBusSwitch();
    SessionBusSwitch(const SessionBusSwitch&) = delete;
    SessionBusSwitch& operator=(const SessionBusSwitch&) = delete;

    // Only true when the session bus this process uses is the private one: a process that
    // already talked to another session bus keeps it, and the test must then skip.
    [[nodiscard]] bool isPrivate(const std::string& guid) const;

private:
    std::optional<std::string> old_;
    void* bus_ = nullptr;  // GDBusConnection
};

}  // namespace vornabel::test
