#include "DesktopSession.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

// Where each program the desktops need comes from.
struct Needed {
    // Looked up with findProgram; when it is absent, start() names `package` in its failure
    // message.
    const char* program;
    const char* package;
};

// Qt's Wayland platform plugin, in the folder of whichever architecture the machine has.
bool hasQtWayland() {
    // With an error code, a missing or unreadable /usr/lib yields no entries instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec))
        if (std::filesystem::exists(entry.path() / "qt6/plugins/platforms/libqwayland-generic.so", ec)) return true;
    // A Qt installed straight under /usr/lib rather than in an architecture's folder.
    return std::filesystem::exists("/usr/lib/qt6/plugins/platforms/libqwayland-generic.so", ec);
}

// The fields of a file of NUL-ended fields.
std::vector<std::string> nulFields(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> fields;
    for (std::string field; std::getline(in, field, '\0');) fields.push_back(field);
    return fields;
}

}  // namespace

std::string desktopName(Desktop desktop) {
    switch (desktop) {
        case Desktop::mutter: return "mutter";
        case Desktop::openbox: return "openbox";
        case Desktop::weston: return "weston";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// `done` is checked before the deadline, so a limit of zero still looks once, and the last look
// can come up to 100 ms after `limit`.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
}

DesktopSession::DesktopSession(Desktop desktop) : desktop_(desktop) {}

DesktopSession::~DesktopSession() {
    // The game first, so it never sees its display or bus go.
    game_.stop();
    manager_.stop();
    display_.stop();
    accessibility_.stop();
}

// Returns false so callers can write `return fail(...)` or `ok || fail(...)`.
bool DesktopSession::fail(const std::string& reason) {
    why = reason;
    return false;
}

// Built only from root_ and the bus, so nothing from the test process's own environment is passed
// on. XDG_RUNTIME_DIR is also where weston's socket appears.
std::vector<std::string> DesktopSession::environment() const {
    return {
        "HOME=" + (root_ / "home").string(),
        "XDG_DATA_HOME=" + (root_ / "data").string(),
        "XDG_CONFIG_HOME=" + (root_ / "config").string(),
        "XDG_CACHE_HOME=" + (root_ / "cache").string(),
        "XDG_STATE_HOME=" + (root_ / "state").string(),
        "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
        "DBUS_SESSION_BUS_ADDRESS=" + bus_.address,
        "PATH=/usr/bin:/bin",
        "LANG=C.UTF-8",
        "GSETTINGS_BACKEND=memory",
    };
}

std::vector<std::string> DesktopSession::displayEnvironment() const {
    auto env = environment();
    env.push_back("DISPLAY=" + displayName_);
    return env;
}

std::optional<std::string> DesktopSession::tool(const std::vector<std::string>& argv) const {
    const auto program = findProgram(argv.front());
    if (!program) return std::nullopt;
    int out[2];
    // O_CLOEXEC keeps these ends out of other programs the session starts.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<std::string> args = argv;
    // The tool runs by its full path, since the PATH given to it is only /usr/bin:/bin.
    args.front() = *program;
    ChildProcess child;
    const bool started = child.spawn(args, displayEnvironment(), -1, out[1], "/dev/null");
    ::close(out[1]);
    if (!started) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // The 100 ms poll lets the deadline be checked even while the tool writes nothing.
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        // Zero is end of file and a negative count an error; both end the reading.
        if (got <= 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    // One still running some time after its output closed or the limit passed is ended as `child` goes.
    if (!waitFor([&] { return !child.running(); }, 5s)) return std::nullopt;
    const auto status = child.waitStatus();
    // A nonzero exit or an end by signal counts as failure, so callers get output only from a tool
    // that succeeded.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
    return output;
}

// Every needed program is checked before any is started, so a missing one fails at once with its
// package named.
bool DesktopSession::start(const std::filesystem::path& root, int screenWidth, int screenHeight) {
    root_ = root;
    std::vector<Needed> needed = {{"dbus-daemon", "dbus-daemon"},
                                  {"at-spi-bus-launcher", "at-spi2-core"},
                                  {"Xvfb", "xvfb"}};
    if (desktop_ == Desktop::mutter) needed.push_back({"mutter", "mutter"});
    if (desktop_ == Desktop::openbox) needed.push_back({"openbox", "openbox"});
    if (desktop_ == Desktop::weston) needed.push_back({"weston", "weston"});
    if (isX11()) {
        needed.push_back({"xprop", "x11-utils"});
        needed.push_back({"xdotool", "xdotool"});
        needed.push_back({"xrandr", "x11-xserver-utils"});
    }
    for (const auto& [program, package] : needed)
        if (!findProgram(program))
            return fail(std::string("needs ") + program + " (apt-get install " + package + "; scripts/setup installs it)");
    if (desktop_ == Desktop::weston && !hasQtWayland())
        return fail("needs Qt's Wayland platform (apt-get install qt6-wayland; scripts/setup installs it)");

    if (!bus_.start(root_)) return fail("the session bus did not start: " + bus_.why);
    // The state folder given as XDG_STATE_HOME; the others are not made here.
    std::filesystem::create_directories(root_ / "state");

    // The accessibility bus, as a desktop session starts it.
    if (!accessibility_.spawn({*findProgram("at-spi-bus-launcher"), "--launch-immediately", "--a11y=1"},
                              environment(), -1, -1, (root_ / "a11y.err").string()))
        return fail("at-spi-bus-launcher did not start");
    std::string why;
    // Connecting is retried because the launcher needs time to offer its bus; `why` keeps the last
    // attempt's reason.
    if (!waitFor([&] { return reader_.connect(bus_.address, &why); }, 30s))
        return fail("no accessibility bus: " + why);

    // Stored before startDisplay and weston read them.
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // The display first, because the window manager or compositor is given its DISPLAY.
    if (!startDisplay() || !startWindowManagerOrCompositor()) return false;
    // The script must exist before the game can open a link through the PATH that
    // gameEnvironment() gives it.
    if (!makeLinkOpener()) return fail("could not write the stand-in xdg-open");
    return startGame();
}

bool DesktopSession::startDisplay() {
    int numberPipe[2];
    if (::pipe2(numberPipe, O_CLOEXEC) != 0) return fail("no pipe");
    const std::string screen = std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + "x24";
    // -displayfd makes Xvfb pick a free display and write its number to the pipe; -noreset keeps
    // the server from resetting when its last client leaves.
    const bool started = display_.spawn({*findProgram("Xvfb"), "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                                         "tcp", "-noreset"},
                                        environment(), -1, numberPipe[1], (root_ / "xvfb.err").string());
    ::close(numberPipe[1]);
    // Closing the write end above lets readLine see end of file if Xvfb ends without writing. A
    // line such as "5" makes the name ":5".
    const auto number = started ? readLine(numberPipe[0], 30s) : std::nullopt;
    ::close(numberPipe[0]);
    if (!number || number->empty()) return fail("Xvfb did not start");
    displayName_ = ":" + *number;
    return true;
}

bool DesktopSession::startWindowManagerOrCompositor() {
    switch (desktop_) {
        case Desktop::mutter:
            if (!manager_.spawn({*findProgram("mutter"), "--x11", "--replace", "--sm-disable"}, displayEnvironment(),
                                -1, -1, (root_ / "manager.err").string()))
                return fail("mutter did not start");
            break;
        case Desktop::openbox:
            if (!manager_.spawn({*findProgram("openbox"), "--sm-disable"}, displayEnvironment(), -1, -1,
                                (root_ / "manager.err").string()))
                return fail("openbox did not start");
            break;
        case Desktop::weston: {
            // Its output is a window on the X display; the game talks Wayland to it alone.
            waylandSocket_ = "wayland-vornabel";
            if (!manager_.spawn({*findProgram("weston"), "--backend=x11-backend.so", "--no-config", "--idle-time=0",
                                 "--socket=" + waylandSocket_, "--width=" + std::to_string(screenWidth_),
                                 "--height=" + std::to_string(screenHeight_)},
                                displayEnvironment(), -1, -1, (root_ / "manager.err").string()))
                return fail("weston did not start");
            // The socket appears under root_/run because that is the XDG_RUNTIME_DIR weston was
            // given.
            if (!waitFor([&] { return std::filesystem::exists(root_ / "run" / waylandSocket_); }, 60s))
                return fail("weston offered no Wayland socket");
            // Weston returns here; only the X11 managers go on to the root-window check.
            return true;
        }
    }
    // A window manager announces itself on the root window once it manages windows.
    const bool managing = waitFor(
        [&] {
            const auto out = tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
            // xprop prints "window id" only once the property is set on the root window.
            return out && out->find("window id") != std::string::npos;
        },
        60s);
    return managing || fail(desktopName(desktop_) + " did not take the display");
}

bool DesktopSession::makeLinkOpener() {
    // /proc keeps the environment the script was started with; a shell's `env` would add its own.
    // The note is made whole in a folder of its own, then moved in place, so it is never read half made.
    const auto folder = root_ / "link-opener";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root_ / "opened-links");
    const auto script = folder / "xdg-open";
    {
        std::ofstream out(script);
        // $$ is the script's own process id, so each call gets its own note. The arguments go in
        // as their count, then each one, all NUL-ended; set -e stops a failed step before mv,
        // leaving only a .part folder.
        out << "#!/bin/sh\n"
               "set -e\n"
               "note='" << (root_ / "opened-links").string() << "'/$$\n"
               "mkdir \"$note.part\"\n"
               "printf '%s\\0' \"$#\" \"$@\" > \"$note.part/arguments\"\n"
               "cat /proc/$$/environ > \"$note.part/environment\"\n"
               "mv \"$note.part\" \"$note\"\n";
        if (!out) return false;
    }
    std::error_code ec;
    // Executable, readable and writable by the owner alone.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all, ec);
    return !ec;
}

std::vector<OpenedLink> DesktopSession::openedLinks() const {
    std::vector<OpenedLink> links;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "opened-links", ec)) {
        // A note still being written, or left by a failed run.
        if (entry.path().extension() == ".part") continue;
        OpenedLink link;
        auto arguments = nulFields(entry.path() / "arguments");
        // The count first, so no argument and one empty one differ.
        if (!arguments.empty() && arguments.front() == std::to_string(arguments.size() - 1))
            link.arguments.assign(std::next(arguments.begin()), arguments.end());
        else
            link.arguments = {"(unreadable: " + std::to_string(arguments.size()) + " fields)"};
        // /proc environ entries are NUL-ended "NAME=value"; a name seen twice keeps its later
        // value.
        for (const auto& variable : nulFields(entry.path() / "environment")) {
            const auto equals = variable.find('=');
            link.environment[variable.substr(0, equals)] =
                equals == std::string::npos ? std::string() : variable.substr(equals + 1);
        }
        links.push_back(std::move(link));
    }
    return links;
}

std::vector<std::string> DesktopSession::gameEnvironment() const {
    auto env = environment();
    for (auto& variable : env)
        if (variable.rfind("PATH=", 0) == 0) variable.insert(5, (root_ / "link-opener").string() + ":");
    env.push_back("VORNABEL_SITE_URL=https://127.0.0.1:9");
    env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    env.push_back("VORNABEL_HOLD_SPLASH_UNTIL=" + (root_ / "splash-released").string());
    if (isX11()) {
        env.push_back("DISPLAY=" + displayName_);
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("XDG_SESSION_TYPE=x11");
    } else {
        env.push_back("WAYLAND_DISPLAY=" + waylandSocket_);
        env.push_back("QT_QPA_PLATFORM=wayland");
        env.push_back("XDG_SESSION_TYPE=wayland");
    }
    // The test's own variables come last.
    env.insert(env.end(), gameVariables.begin(), gameVariables.end());
    return env;
}

bool DesktopSession::startGame() {
    if (!game_.spawn({VORNABEL_GAME_BINARY}, gameEnvironment(), -1, -1, (root_ / "game.err").string()))
        return fail("the game did not start");
    const bool registered =
        waitFor([&] { return !gameRunning() || reader_.application("Vornabel").has_value(); }, 120s);
    // Checked before `registered`, so an early exit is reported with the game's log.
    if (!gameRunning()) return fail("the game ended at start:\n" + gameLog());
    return registered || fail("the game's window never reached the accessibility bus");
}

bool DesktopSession::releaseSplash() {
    // From the splash's own end, as the game would have gone on: its window then shows nothing
    // new, the moment a re-shown window on Wayland is likeliest to draw before it may.
    if (!waitFor([&] { return std::filesystem::exists(root_ / "splash-released.ended") || !gameRunning(); }, 120s) ||
        !gameRunning())
        return false;
    // Making the file named in VORNABEL_HOLD_SPLASH_UNTIL lets the splash go on.
    return std::ofstream(root_ / "splash-released").good();
}

bool DesktopSession::startAgain() {
    ChildProcess second;
    // Its own error file, so game.err keeps only the first game's log.
    if (!second.spawn({VORNABEL_GAME_BINARY}, gameEnvironment(), -1, -1, (root_ / "second.err").string()))
        return false;
    if (!waitFor([&] { return !second.running(); }, 60s)) return false;
    // A second start that handed over ends with success; the game it handed over to runs on.
    const auto status = second.waitStatus();
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && gameRunning();
}

std::string DesktopSession::gameLog() const {
    std::ifstream in(root_ / "game.err");
    std::stringstream text;
    text << in.rdbuf();
    // The end says what happened last.
    std::string all = text.str();
    // Missing file gives an empty string; a 10000-byte log is cut to its last 4000 bytes.
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

bool DesktopSession::changeScreen(int width, int height) {
    if (!isX11()) return false;
    const std::string mode = "vornabel-" + std::to_string(width) + "x" + std::to_string(height);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // The mode's timings other than width and height are zero. For 1024x768 the mode is
    // "vornabel-1024x768"; && stops at the first xrandr step that fails.
    return tool({"xrandr", "--newmode", mode, "0", w, "0", "0", "0", h, "0", "0", "0"}) &&
           tool({"xrandr", "--addmode", "screen", mode}) && tool({"xrandr", "--output", "screen", "--mode", mode});
}

std::optional<std::string> DesktopSession::gameWindowId() const {
    const auto out = tool({"xdotool", "search", "--onlyvisible", "--classname", "vornabel"});
    if (!out) return std::nullopt;
    std::istringstream lines(*out);
    std::string id;
    // Only the first line: the first window xdotool found.
    if (std::getline(lines, id) && !id.empty()) return id;
    return std::nullopt;
}

bool DesktopSession::click(const AtSpiNode& window, const AtSpiNode& control) {
    if (!isX11()) return reader_.press(control);
    const auto id = gameWindowId();
    if (!id) return false;
    // Where the control stands in the window; the window manager decides where the window is.
    const int x = control.box.x - window.box.x + control.box.width / 2;
    const int y = control.box.y - window.box.y + control.box.height / 2;
    return tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y), "click", "1"})
        .has_value();
}

bool DesktopSession::type(const std::string& text) {
    // 80 ms between keystrokes.
    return isX11() && tool({"xdotool", "type", "--delay", "80", text}).has_value();
}

bool DesktopSession::key(const std::string& combination) {
    // --clearmodifiers keeps modifiers already held from being added to the combination.
    return isX11() && tool({"xdotool", "key", "--clearmodifiers", combination}).has_value();
}

}  // namespace vornabel::test
