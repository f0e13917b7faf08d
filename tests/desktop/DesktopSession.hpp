// The real game binary on a desktop of the test's own, as families run it: a display of
// a chosen size with a real window manager (X11) or a Wayland compositor, a private
// session bus with its accessibility bus, and a fresh account. Nothing of the user's
// display, bus or folders is reached; everything started is stopped when the session
// goes away.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AtSpiReader.hpp"
#include "support/core/PrivateSecretService.hpp"

namespace vornabel::test {

// What the session's stand-in for xdg-open was given when the game opened a link.
struct OpenedLink {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;  // as the program was started with it
};

enum class Desktop {
    mutter,   // GNOME's window manager in its X11 mode
    openbox,  // a plain X11 window manager
    weston,   // a Wayland compositor; the game is a native Wayland client
};

[[nodiscard]] std::string desktopName(Desktop desktop);

class DesktopSession {
public:
    explicit DesktopSession(Desktop desktop);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts the desktop on a screen of this size, then the game. `why` says what did not
    // start; a program the desktop needs that is not installed is named with its package.
    // The game's splash stays up until releaseSplash(), so a test can read it however slowly.
    bool start(const std::filesystem::path& root, int screenWidth, int screenHeight);
    std::string why;
    // Variables ("NAME=value") the game is started with besides the session's; set before start().
    std::vector<std::string> gameVariables;
    // The environment the game is started with. Its PATH finds the session's xdg-open first,
    // which notes what it was given and opens nothing, and its site is an address where
    // nothing answers: no test opens a real browser or reaches the real site.
    [[nodiscard]] std::vector<std::string> gameEnvironment() const;
    // Each link the game has opened so far, in no particular order.
    [[nodiscard]] std::vector<OpenedLink> openedLinks() const;
    // Lets the splash end once its own end has come: the game goes on. False when the game
    // ended first, or the splash never came to its end.
    bool releaseSplash();

    [[nodiscard]] bool isX11() const { return desktop_ != Desktop::weston; }
    [[nodiscard]] const AtSpiReader& reader() const { return reader_; }
    [[nodiscard]] bool gameRunning() const { return game_.running(); }
    // What the game wrote to its standard error, for failure messages.
    [[nodiscard]] std::string gameLog() const;

    // Starts the game a second time, as a person does to bring its closed window back; true
    // once that second start has handed over to the running game and ended.
    bool startAgain();

    // The screen takes another size, as when a monitor is changed (X11).
    bool changeScreen(int width, int height);
    // A click in the middle of the control: the pointer through the window manager (X11), or
    // the control's press action where no test may move the pointer (Wayland).
    bool click(const AtSpiNode& window, const AtSpiNode& control);
    // Types into the focused window, or presses a key combination there ("ctrl+a") (X11).
    bool type(const std::string& text);
    bool key(const std::string& combination);

private:
    bool fail(const std::string& reason);
    bool startDisplay();
    bool startWindowManagerOrCompositor();
    bool makeLinkOpener();
    bool startGame();
    [[nodiscard]] std::vector<std::string> environment() const;
    [[nodiscard]] std::vector<std::string> displayEnvironment() const;
    // Runs a tool of the display to its end; its standard output, or none when it failed.
    [[nodiscard]] std::optional<std::string> tool(const std::vector<std::string>& argv) const;
    [[nodiscard]] std::optional<std::string> gameWindowId() const;

    Desktop desktop_;
    std::filesystem::path root_;
    PrivateSecretService bus_{PrivateSecretService::Desktop::noKeyring};
    ChildProcess display_;
    ChildProcess manager_;
    ChildProcess accessibility_;
    ChildProcess game_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::string displayName_;  // ":N": the X11 desktop's, or the one weston shows its output on
    std::string waylandSocket_;
    AtSpiReader reader_;
};

// Waits until `done` is true or `limit` passes, looking again every 100 ms.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit);

}  // namespace vornabel::test
