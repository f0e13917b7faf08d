#include "support/core/PrivateSecretService.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;


// Synchronous call to the Secret Service name with a 5 s timeout and no auto-start, so asking
// never launches a daemon. Errors are dropped and show only as a null reply, which the caller
// owns.
GVariant* callSecrets(GDBusConnection* connection, const char* path, const char* interface, const char* method,
                      GVariant* arguments, const char* replyType) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.secrets", path, interface, method,
                                                  arguments, G_VARIANT_TYPE(replyType),
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, &error);
    g_clear_error(&error);
    return reply;
}

// The object path of the "default" alias, or none while it names no keyring.
std::optional<std::string> defaultKeyring(GDBusConnection* connection) {
    GVariant* reply = callSecrets(connection, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                                  "ReadAlias", g_variant_new("(s)", "default"), "(o)");
    if (!reply) return std::nullopt;
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    std::optional<std::string> found;
    // ReadAlias answers "/" when the alias is unset, so that path counts as no keyring.
    if (std::string(path) != "/") found = path;
    g_variant_unref(reply);
    return found;
}

}  // namespace

// ---- child processes ----

GDBusConnection* privateConnection(const std::string& address, std::string* why) {
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    // The message is copied out before the error is freed; why may be null.
    if (error && why) *why = error->message;
    g_clear_error(&error);
    // Keeps this connection's close from ending the test process.
    if (connection) g_dbus_connection_set_exit_on_close(connection, FALSE);
    return connection;
}

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":/usr/bin:/bin:/usr/sbin:/usr/libexec";
    std::size_t start = 0;
    // Empty segments are skipped by the end > start check: "a::b" tries a, then b.
    while (start <= folders.size()) {
        const auto end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// A line from a pipe, waiting at most `limit`.
std::optional<std::string> readLine(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polls in 50 ms steps so the deadline is rechecked. It reads one byte at a time so
        // nothing past the newline is taken from the pipe.
        if (::poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        // End of file or an error before a newline gives none, and the partial line is dropped.
        if (::read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return std::nullopt;
}

bool ChildProcess::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdinFd,
                         int stdoutFd, const std::string& errorFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A negative fd means /dev/null, so the child never shares the test's own terminal streams.
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // stderr always goes to a file, truncated on each spawn, so a failed start can be read
    // afterwards.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // A previous exit status is forgotten, so status_ only ever describes this child.
    status_.reset();
    // args[0] is taken as a path without a PATH search, so callers pass the full path findProgram
    // found. envp replaces the whole environment.
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return rc == 0;
}

bool ChildProcess::reap(bool block) const {
    // pid_ <= 0 means there is nothing to wait for: the process never started, failed to start, or
    // was already reaped.
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t got = -1;
    // Retried on EINTR so that a signal is not taken for the child being gone.
    do got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    while (got < 0 && errno == EINTR);
    // Only possible with WNOHANG: the child still runs.
    if (got == 0) return false;
    // Reaped now, or (ECHILD) by someone else: either way the id is no longer ours.
    if (got == pid_) status_ = status;
    pid_ = -1;
    return true;
}

bool ChildProcess::running() const { return !reap(false); }

void ChildProcess::stop() {
    // A child not yet reaped keeps its id, even ended, so signalling it reaches no one else.
    if (reap(false)) return;
    ::kill(pid_, SIGTERM);
    // Up to 100 waits of 20 ms, about two seconds, after SIGTERM before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (reap(false)) return;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid_, SIGKILL);
    // Blocks, since SIGKILL cannot be caught or ignored.
    reap(true);
}

// ---- a Secret Service that never answers ----

// Owns the Secret Service's name on a connection of its own and takes every call,
// but answers none: the calls wait in a main context that nothing ever runs.
struct PrivateSecretService::HungOwner {
    // Never iterated, so calls dispatched here stay queued and unanswered.
    GMainContext* silent = g_main_context_new();
    GDBusConnection* connection = nullptr;
    guint registration = 0;

    bool start(const std::string& address) {
        connection = privateConnection(address);
        if (!connection) return false;
        static const GDBusSubtreeVTable vtable = {nullptr, nullptr, nullptr, {}};
        // Registered while silent is the thread-default context, so GDBus delivers this subtree's
        // calls to silent.
        g_main_context_push_thread_default(silent);
        registration = g_dbus_connection_register_subtree(connection, "/org/freedesktop/secrets", &vtable,
                                                          G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES,
                                                          nullptr, nullptr, nullptr);
        g_main_context_pop_thread_default(silent);
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
        g_clear_error(&error);
        // A failed call fails the start; the destructor still unregisters and closes what was
        // made.
        if (!reply) return false;
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
        return registration != 0 && result == 1;  // the primary owner
    }
    ~HungOwner() {
        if (connection) {
            if (registration) g_dbus_connection_unregister_subtree(connection, registration);
            // Closed before the unref, so the bus drops this connection and the name it owned.
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_unref(silent);
    }
};

// ---- stalling the daemon as chosen calls leave ----

// A filter on this process's session bus: it sees each outgoing message on the bus's
// worker thread before it is written, so the daemon is stopped before it can read it.
// The filter may still run on that thread after it is removed, so what it reads lives
// until GLib lets go of it, and once the filter is done with nothing stops the daemon.
struct PrivateSecretService::StallFilter {
    struct Shared {
        std::mutex lock;
        bool active = true;
        pid_t daemon = -1;
        std::vector<std::pair<std::string, std::string>> methods;
        std::vector<bool> fired;
        int stalls = 0;
        bool stopped = false;
    };
    GDBusConnection* bus = nullptr;
    guint filter = 0;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    static GDBusMessage* onMessage(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) {
        // data is a heap copy of the shared_ptr, so Shared stays alive after the StallFilter is
        // gone, until GLib calls release.
        Shared& self = **static_cast<std::shared_ptr<Shared>*>(data);
        // Only outgoing method calls can stall; replies, signals and incoming messages pass
        // untouched.
        if (incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
        const char* interface = g_dbus_message_get_interface(message);
        const char* member = g_dbus_message_get_member(message);
        const std::lock_guard guard(self.lock);
        if (!self.active) return message;
        // Each listed (interface, member) pair fires once, marked in fired. The message is still
        // sent; the stopped daemon just cannot read it until resumed.
        for (std::size_t n = 0; n < self.methods.size(); ++n)
            if (interface && member && !self.fired[n] && self.methods[n].first == interface &&
                self.methods[n].second == member) {
                self.fired[n] = true;
                ::kill(self.daemon, SIGSTOP);
                self.stopped = true;
                ++self.stalls;
            }
        return message;
    }
    static void release(gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); }

    void start() {
        // GLib owns this copy and frees it through release when the filter is dropped, which may
        // be after this object's destructor.
        filter = g_dbus_connection_add_filter(bus, &onMessage, new std::shared_ptr<Shared>(shared), &release);
    }
    // Lets the daemon go on; the calls not seen yet still stall it.
    void resume() {
        const std::lock_guard guard(shared->lock);
        // exchange clears stopped and sends SIGCONT only when a stall is pending, so a second
        // resume does nothing.
        if (std::exchange(shared->stopped, false)) ::kill(shared->daemon, SIGCONT);
    }
    [[nodiscard]] int stalls() const {
        const std::lock_guard guard(shared->lock);
        return shared->stalls;
    }
    ~StallFilter() {
        {
            const std::lock_guard guard(shared->lock);
            // Cleared under the lock first, so a filter call still running on the worker thread
            // cannot stop the daemon after it has been continued.
            shared->active = false;
            if (shared->stopped) ::kill(shared->daemon, SIGCONT);
            shared->stopped = false;
        }
        if (bus) {
            // bus is the reference taken by g_bus_get_sync in stallKeyringOn.
            g_dbus_connection_remove_filter(bus, filter);
            g_object_unref(bus);
        }
    }
};

bool PrivateSecretService::stallKeyringOn(std::vector<std::pair<std::string, std::string>> methods) {
    // Only one filter at a time, and none for the hung or hidesLocked desktops.
    if (stall_ || desktop_ == Desktop::hung || desktop_ == Desktop::hidesLocked) return false;
    const auto pid = ownerOf("org.freedesktop.secrets");
    // Refused when no process owns the name, or when the owner is this process itself.
    if (!pid || *pid <= 0 || *pid == ::getpid()) return false;
    GError* error = nullptr;
    // The filter goes on this process's session bus, so only calls this process sends through it
    // can stall.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    g_clear_error(&error);
    if (!bus) return false;
    stall_ = std::make_unique<StallFilter>();
    stall_->bus = bus;
    stall_->shared->daemon = *pid;
    // fired is sized before methods is moved in; onMessage indexes both with the same n.
    stall_->shared->fired.assign(methods.size(), false);
    stall_->shared->methods = std::move(methods);
    // Added last, once every Shared field is set, because the filter can run on the worker thread
    // at once.
    stall_->start();
    return true;
}

int PrivateSecretService::stalls() const { return stall_ ? stall_->stalls() : 0; }

// ---- the private desktop ----

PrivateSecretService::PrivateSecretService(Desktop desktop)
    : desktop_(desktop), standIn_(std::make_unique<StandInSecretService>()) {}

// The stall filter goes first so a stopped daemon is continued; the bus goes last because the
// others talk over it.
PrivateSecretService::~PrivateSecretService() {
    stall_.reset();
    delete hung_;
    standIn_.reset();
    stopKeyring();
    bus_.stop();
}

bool PrivateSecretService::fail(const std::string& reason) {
    why = reason;
    return false;
}

// Children get only these variables, so their home and XDG folders all lie inside root_.
std::vector<std::string> PrivateSecretService::environment() const {
    // No display: no real prompt could show even if one were asked for.
    return {
        "HOME=" + (root_ / "home").string(),           "XDG_DATA_HOME=" + (root_ / "data").string(),
        "XDG_CONFIG_HOME=" + (root_ / "config").string(), "XDG_CACHE_HOME=" + (root_ / "cache").string(),
        "XDG_RUNTIME_DIR=" + (root_ / "run").string(),   "PATH=/usr/bin:/bin",
    };
}

bool PrivateSecretService::start(const std::filesystem::path& root) {
    root_ = root;
    // hidesLocked and noService run no gnome-keyring-daemon, so only dbus-daemon is required then.
    const bool needsKeyring = desktop_ != Desktop::hidesLocked && desktop_ != Desktop::noService;
    if (!findProgram("dbus-daemon") || (needsKeyring && !findProgram("gnome-keyring-daemon")))
        return fail("needs dbus-daemon and gnome-keyring-daemon (apt-get install dbus-daemon gnome-keyring)");
    if (!startBus()) return false;
    switch (desktop_) {
        case Desktop::noKeyring: return true;
        // Kept in keyring_, so stopKeyring can end it.
        case Desktop::unlocked: return startUnlockedDaemon(keyring_);
        case Desktop::locked: {
            // The log-in made and opened the keyring; our items were written then; the
            // daemon of this session starts later, through the bus, with the keyring locked.
            ChildProcess earlier;
            if (!startUnlockedDaemon(earlier)) return false;
            if (!writeItems(lockedItems, false)) return fail("could not write the items of the earlier session");
            earlier.stop();
            // The bus starts this session's daemon for the session items, with the login keyring locked.
            if (!openItems.empty() && !writeItems(openItems, true))
                return fail("could not write the items of the session collection");
            return true;
        }
        case Desktop::hung:
            hung_ = new HungOwner;
            // hung_ is stored before start, so the destructor frees it even when start fails.
            return hung_->start(address) || fail("could not own the Secret Service's name");
        case Desktop::hidesLocked:
            return standIn_->start(address) || fail("the stand-in could not own the Secret Service's name");
        case Desktop::noService: return true;
    }
    // Reached only by a Desktop value outside the listed cases.
    return false;
}

bool PrivateSecretService::startStandIn() {
    // Only for the noService desktop, and only after start has set address.
    if (desktop_ != Desktop::noService || address.empty()) return false;
    return standIn_->start(address) || fail("the stand-in could not own the Secret Service's name");
}

bool PrivateSecretService::startBus() {
    // run gets owner-only permissions below, as XDG_RUNTIME_DIR requires.
    for (const char* sub : {"home", "data", "config", "cache", "run", "bus", "services"})
        std::filesystem::create_directories(root_ / sub);
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // Falls back to the bare name; start has already checked that the program exists.
    const auto keyring = findProgram("gnome-keyring-daemon").value_or("gnome-keyring-daemon");
    const auto services = root_ / "services";
    // Started by the bus on the first call, as the desktop's own service file does.
    if (desktop_ == Desktop::noKeyring || desktop_ == Desktop::locked)
        std::ofstream(services / "org.freedesktop.secrets.service")
            << "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=" << keyring
            << " --start --foreground --components=secrets\n";
    // The prompter records that it was asked and shows nothing: the keyring takes that as a refusal.
    const auto recorder = root_ / "prompter";
    // The prompter appends one line to prompts per run, which promptsAsked counts.
    std::ofstream(recorder) << "#!/bin/sh\necho asked >> '" << (root_ / "prompts").string() << "'\nexit 1\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    for (const char* name : {"org.gnome.keyring.SystemPrompter", "org.gnome.keyring.PrivatePrompter"})
        std::ofstream(services / (std::string(name) + ".service"))
            << "[D-BUS Service]\nName=" << name << "\nExec=" << recorder.string() << "\n";

    const auto config = root_ / "bus.conf";
    // A session bus listening in root_/bus, activating services from root_/services, with a policy
    // that allows any call, eavesdropping and owning any name.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:dir="
                          << (root_ / "bus").string() << "</listen><auth>EXTERNAL</auth><servicedir>"
                          << services.string()
                          << "</servicedir><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    int addressPipe[2];
    // O_CLOEXEC keeps both ends out of the child; only the write end reaches it, through the dup2
    // onto stdout.
    if (::pipe2(addressPipe, O_CLOEXEC) != 0) return fail("no pipe");
    const bool started =
        bus_.spawn({*findProgram("dbus-daemon"), "--config-file=" + config.string(), "--nofork", "--print-address"},
                   environment(), -1, addressPipe[1], (root_ / "bus.err").string());
    ::close(addressPipe[1]);
    // The write end was closed first, so a daemon that dies makes readLine see end of file instead
    // of waiting the full 10 s.
    const auto line = started ? readLine(addressPipe[0], 10s) : std::nullopt;
    ::close(addressPipe[0]);
    if (!line || line->empty()) return fail("dbus-daemon did not start");
    address = *line;
    // The address ends in "guid=" and 32 hex digits; these are kept for
    // SessionBusSwitch::isPrivate.
    const auto at = address.find("guid=");
    if (at == std::string::npos) return fail("dbus-daemon gave no guid");
    guid = address.substr(at + 5, 32);
    return true;
}

bool PrivateSecretService::startUnlockedDaemon(ChildProcess& daemon) {
    int passwordPipe[2];
    if (::pipe2(passwordPipe, O_CLOEXEC) != 0) return fail("no pipe");
    auto env = environment();
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    // --unlock makes the daemon read the password from stdin, the pipe's read end; closing the
    // write end after writing ends that input.
    const bool started =
        daemon.spawn({*findProgram("gnome-keyring-daemon"), "--foreground", "--components=secrets", "--unlock"}, env,
                     passwordPipe[0], -1, (root_ / "keyring.err").string());
    ::close(passwordPipe[0]);
    const std::string password = "integration-test-password";
    (void)!::write(passwordPipe[1], password.data(), password.size());
    ::close(passwordPipe[1]);
    if (!started) return fail("gnome-keyring-daemon did not start");
    GDBusConnection* connection = privateConnection(address);
    if (!connection) return fail("the private bus refused a connection");
    bool ready = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls every 100 ms for up to 10 s until the default alias names a keyring, and stops early
    // if the daemon exits.
    while (!ready && daemon.running() && std::chrono::steady_clock::now() < deadline) {
        ready = defaultKeyring(connection).has_value();
        if (!ready) std::this_thread::sleep_for(100ms);
    }
    g_object_unref(connection);
    return ready || fail("gnome-keyring-daemon did not offer an unlocked default collection");
}

// Written over the bus in plain text (the service's "plain" session), as any client may:
// into the keyring of the "default" alias, or into the daemon's "session" collection
// (which starts the daemon through the bus if none runs).
bool PrivateSecretService::writeItems(const std::vector<Item>& items, bool toSessionCollection) {
    // Each call opens its own connection and closes it at the end.
    GDBusConnection* connection = privateConnection(address);
    if (!connection) return false;
    bool written = true;
    if (toSessionCollection) {
        GError* error = nullptr;
        // Has the bus launch the daemon from the service file startBus wrote, if none runs. The
        // reply is ignored; a missing service shows as a failed OpenSession or CreateItem.
        GVariant* started = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "StartServiceByName", g_variant_new("(su)", "org.freedesktop.secrets", 0u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
        g_clear_error(&error);
        if (started) g_variant_unref(started);
    }
    const auto keyring = toSessionCollection ? std::optional<std::string>("/org/freedesktop/secrets/collection/session")
                                             : defaultKeyring(connection);
    GVariant* session = callSecrets(connection, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                                    "OpenSession", g_variant_new("(sv)", "plain", g_variant_new_string("")), "(vo)");
    if (!keyring || !session) written = false;
    const gchar* sessionPath = nullptr;
    // Only the session's object path is needed; the output variant is skipped by passing null.
    if (session) g_variant_get(session, "(v&o)", nullptr, &sessionPath);
    for (const auto& item : items) {
        if (!written) break;
        GVariantBuilder attributes;
        g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
        for (const auto& [name, value] : item.attributes)
            g_variant_builder_add(&attributes, "{ss}", name.c_str(), value.c_str());
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Item.Label",
                              g_variant_new_string(item.label.c_str()));
        g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Item.Attributes",
                              g_variant_builder_end(&attributes));
        // The secret struct holds the session, empty parameters as plain needs, the value, and its
        // content type.
        GVariant* secret = g_variant_new(
            "(o@ay@ays)", sessionPath, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, item.secret.data(), item.secret.size(), 1),
            "application/octet-stream");
        // The final TRUE asks the service to replace an item with the same attributes rather than
        // add a second.
        GVariant* reply = callSecrets(connection, keyring->c_str(), "org.freedesktop.Secret.Collection", "CreateItem",
                                      g_variant_new("(@a{sv}@(oayays)b)", g_variant_builder_end(&properties), secret,
                                                    TRUE),
                                      "(oo)");
        // Stops at the first failure; items before it stay written.
        written = reply != nullptr;
        if (reply) g_variant_unref(reply);
    }
    if (session) g_variant_unref(session);
    g_object_unref(connection);
    return written;
}

int PrivateSecretService::promptsAsked() const {
    if (desktop_ == Desktop::hidesLocked || desktop_ == Desktop::noService) return standIn_->promptsAsked();
    std::ifstream in(root_ / "prompts");
    int count = 0;
    std::string line;
    while (std::getline(in, line)) ++count;
    return count;
}

std::optional<pid_t> PrivateSecretService::ownerOf(const char* name) const {
    GDBusConnection* connection = privateConnection(address);
    if (!connection) return std::nullopt;
    GError* error = nullptr;
    // Asks the bus daemon for the process id behind the name's current owner; fails when no one
    // owns the name.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
        nullptr, &error);
    g_clear_error(&error);
    g_object_unref(connection);
    if (!reply) return std::nullopt;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return static_cast<pid_t>(pid);
}

bool PrivateSecretService::keyringRunning() const {
    if (desktop_ == Desktop::hidesLocked || desktop_ == Desktop::noService) return standIn_->running();
    // In the hung desktop the name's owner is this process's HungOwner, not a keyring.
    return desktop_ != Desktop::hung && ownerOf("org.freedesktop.secrets").has_value();
}

bool PrivateSecretService::pauseKeyring() {
    // One pause at a time; the process id is kept so resumeKeyring continues the same process.
    if (paused_ || desktop_ == Desktop::hung || address.empty()) return false;
    const auto pid = ownerOf("org.freedesktop.secrets");
    if (!pid || *pid <= 0 || *pid == ::getpid() || ::kill(*pid, SIGSTOP) != 0) return false;
    paused_ = pid;
    return true;
}

void PrivateSecretService::resumeKeyring() {
    if (paused_) ::kill(*paused_, SIGCONT);
    paused_.reset();
    // Also continues a daemon the stall filter stopped; calls it has not yet seen can still stall
    // it.
    if (stall_) stall_->resume();
}

void PrivateSecretService::stopKeyring() {
    // A stopped process does not act on SIGTERM until continued, so it is resumed first.
    resumeKeyring();
    keyring_.stop();
    // An empty address means start never got a bus, so there is no owner to ask about.
    if (desktop_ == Desktop::hung || address.empty()) return;
    // A daemon the bus started is the bus's child: ended by its own process id, and nothing else.
    const auto pid = ownerOf("org.freedesktop.secrets");
    if (!pid || *pid <= 0 || *pid == ::getpid()) return;
    ::kill(*pid, SIGTERM);
    // Waits up to about two seconds while the process still exists and still owns the name.
    for (int i = 0; i < 100 && ::kill(*pid, 0) == 0 && ownerOf("org.freedesktop.secrets"); ++i)
        std::this_thread::sleep_for(20ms);
}

// ---- the session bus of this process ----

SessionBusSwitch::SessionBusSwitch(const std::string& address) {
    // Remembers the previous address, so the destructor restores it, or unsets it when none was
    // set.
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    GError* error = nullptr;
    // g_bus_get_sync hands back an existing session connection if there is one, which is why
    // isPrivate compares guids.
    auto* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    g_clear_error(&error);
    // The bus going away at the end must not end the test run.
    if (bus) g_dbus_connection_set_exit_on_close(bus, FALSE);
    bus_ = bus;
}

SessionBusSwitch::~SessionBusSwitch() {
    // libsecret holds the bus too; it lets go first.
    secret_service_disconnect();
    if (bus_) {
        auto* bus = static_cast<GDBusConnection*>(bus_);
        // Closed, not only unreffed, so the private bus sees this client leave.
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
    if (old_)
        setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool SessionBusSwitch::isPrivate(const std::string& guid) const {
    // True only when this process's session connection reached the bus whose guid startBus read.
    return bus_ && guid == g_dbus_connection_get_guid(static_cast<GDBusConnection*>(bus_));
}

}  // namespace vornabel::test
