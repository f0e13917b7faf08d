// The game binary on the desktops families have: a window manager or a compositor holds
// a window to what it last agreed, unlike a bare display. The splash shows in its portrait
// window; after it the window has the game's square size, and every control of the chooser
// and of the new-explorer form lies whole inside it; after the screen changes, the same at
// the new size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "DesktopSession.hpp"
#include "Vornabel/Model/Shell/WindowSizes.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* chooserTitle = "Vornabel Student Profiles";
constexpr const char* formTitle = "New Player";

// What a person must be able to see and reach on each screen.
const std::vector<std::string> chooserControls = {"Who's flying today?", "New explorer", "Grown-ups"};
const std::vector<std::string> formControls = {"Choose avatar", "Player Name", "Questions", "Table",
                                               "Head start", "Cancel", "Save"};

int whole(double side) { return static_cast<int>(std::ceil(side - 1e-6)); }

int squareSide(int screenWidth, int screenHeight) {
    return whole(mainWindowSize(WindowSize{double(screenWidth), double(screenHeight)}).width);
}

// One look at the game's window.
struct Look {
    std::optional<AtSpiNode> window;
    std::vector<AtSpiNode> tree;
    int menuBarHeight = 0;
    std::vector<std::string> problems;
    [[nodiscard]] std::string report() const {
        std::ostringstream out;
        for (const auto& problem : problems) out << "  " << problem << "\n";
        out << "what the window showed:\n";
        for (const auto& node : tree) out << std::string(static_cast<std::size_t>(node.depth) * 2, ' ') << node.describe() << "\n";
        return out.str();
    }
};

const AtSpiNode* findNode(const std::vector<AtSpiNode>& tree, const std::string& name) {
    for (const auto& node : tree)
        if (node.name == name && !node.box.empty()) return &node;
    return nullptr;
}

// Reads the window and says what is wrong with it: not the title or square size asked,
// a control missing, or anything shown that is not whole inside the window.
Look lookAt(const DesktopSession& session, const std::string& title, int side,
            const std::vector<std::string>& controls) {
    Look look;
    const auto app = session.reader().application("Vornabel");
    if (app) look.window = session.reader().window(*app);
    if (!look.window) {
        std::string held = app                    ? ""
                           : session.gameRunning() ? " (the game is not on the accessibility bus)"
                                                   : " (the game has ended)";
        if (app)
            for (const auto& node : session.reader().topLevel(*app))
                held += "\n    holds " + node.describe() + (node.visible ? "" : ", hidden");
        look.problems.push_back("no window shows" + held);
        return look;
    }
    const AtSpiNode& window = *look.window;
    look.tree = session.reader().visibleTree(window);
    for (const auto& node : look.tree)
        if (node.depth == window.depth + 1 && node.role == "menu bar") look.menuBarHeight = node.box.height;
    if (window.name != title) look.problems.push_back("the window is \"" + window.name + "\", not \"" + title + "\"");
    if (window.box.width != side || window.box.height - look.menuBarHeight != side)
        look.problems.push_back("the window is " + window.box.text() + " with a menu bar of " +
                                std::to_string(look.menuBarHeight) + ", not a square of " + std::to_string(side));
    for (const auto& name : controls)
        if (!findNode(look.tree, name)) look.problems.push_back("\"" + name + "\" does not show");
    for (const auto& node : look.tree)
        if (&node != &look.tree.front() && !node.box.empty() && !window.box.contains(node.box))
            look.problems.push_back("cut by the window: " + node.describe());
    return look;
}

// Waits for the screen to settle as asked (pages slide in), then says what is still wrong.
Look waitForWhole(const DesktopSession& session, const std::string& title, int side,
                  const std::vector<std::string>& controls) {
    Look look;
    waitFor(
        [&] {
            look = lookAt(session, title, side, controls);
            return look.problems.empty() || !session.gameRunning();
        },
        60s);
    return look;
}

class OnADesktop : public ::testing::TestWithParam<Desktop> {
protected:
    static constexpr int screenWidth = 1600;
    static constexpr int screenHeight = 1200;

    void SetUp() override {
        ASSERT_TRUE(session_.start(dir_.path(), screenWidth, screenHeight)) << session_.why;
        // The splash opens in its portrait window, untitled; the game holds it until it is read.
        const auto portrait = initialWindowSize(WindowSize{double(screenWidth), double(screenHeight)});
        const Box expected{0, 0, whole(portrait.width), whole(portrait.height)};
        std::optional<AtSpiNode> splash;
        const bool sized = waitFor(
            [&] {
                const auto app = session_.reader().application("Vornabel");
                splash = app ? session_.reader().window(*app) : std::nullopt;
                return splash && splash->name.empty() && splash->box.width == expected.width &&
                       splash->box.height == expected.height;
            },
            60s);
        EXPECT_TRUE(sized) << "the splash on " << desktopName(GetParam()) << " is "
                           << (!splash ? "not shown" : "\"" + splash->name + "\" " + splash->box.text())
                           << ", not an untitled window of " << expected.width << "x" << expected.height << "\n"
                           << session_.gameLog();
        ASSERT_TRUE(session_.releaseSplash()) << "the splash never came to its end\n" << session_.gameLog();
    }

    // Clicks the shown control of this name (the pointer on X11, its action on Wayland).
    bool click(const Look& look, const std::string& name) {
        const AtSpiNode* control = findNode(look.tree, name);
        return control && look.window && session_.click(*look.window, *control);
    }

    TempDir dir_;
    DesktopSession session_{GetParam()};
};

TEST_P(OnADesktop, TheWindowTakesTheGamesSquareAndShowsTheChooserAndTheNewExplorerFormWhole) {
    const int side = squareSide(screenWidth, screenHeight);
    Look chooser = waitForWhole(session_, chooserTitle, side, chooserControls);
    ASSERT_TRUE(chooser.problems.empty()) << "the chooser on " << desktopName(GetParam()) << ":\n"
                                          << chooser.report() << session_.gameLog();

    ASSERT_TRUE(click(chooser, "New explorer"));
    const Look form = waitForWhole(session_, formTitle, side, formControls);
    ASSERT_TRUE(form.problems.empty()) << "the new-explorer form on " << desktopName(GetParam()) << ":\n"
                                       << form.report();

    ASSERT_TRUE(click(form, "Cancel"));
    chooser = waitForWhole(session_, chooserTitle, side, chooserControls);
    EXPECT_TRUE(chooser.problems.empty()) << chooser.report();
    EXPECT_TRUE(session_.gameRunning()) << session_.gameLog();
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnADesktop,
                         ::testing::Values(Desktop::mutter, Desktop::openbox, Desktop::weston),
                         [](const auto& info) { return desktopName(info.param); });

// X11 tells a window when its screen changes size; the game takes the new square, a child
// makes an explorer there with the mouse and the keyboard, and the window closed and
// brought back has the same square.
class OnAnX11Desktop : public OnADesktop {};

TEST_P(OnAnX11Desktop, AfterTheScreenChangesTheWindowTakesTheNewSquareAndKeepsItWhenBroughtBack) {
    const int side = squareSide(screenWidth, screenHeight);
    Look chooser = waitForWhole(session_, chooserTitle, side, chooserControls);
    ASSERT_TRUE(chooser.problems.empty()) << chooser.report() << session_.gameLog();

    ASSERT_TRUE(session_.changeScreen(1280, 900));
    const int smaller = squareSide(1280, 900);
    ASSERT_LT(smaller, side);
    chooser = waitForWhole(session_, chooserTitle, smaller, chooserControls);
    ASSERT_TRUE(chooser.problems.empty()) << "the chooser after the screen change on " << desktopName(GetParam())
                                          << ":\n" << chooser.report();

    ASSERT_TRUE(click(chooser, "New explorer"));
    Look form = waitForWhole(session_, formTitle, smaller, formControls);
    ASSERT_TRUE(form.problems.empty()) << "the new-explorer form after the screen change on "
                                       << desktopName(GetParam()) << ":\n" << form.report();

    // The field starts with a name of its own to type over; the window is titled with it.
    ASSERT_TRUE(click(form, "Player Name"));
    ASSERT_TRUE(session_.key("ctrl+a"));
    ASSERT_TRUE(session_.type("Ada"));
    const bool typed = waitFor(
        [&] {
            form = lookAt(session_, "Ada", smaller, formControls);
            const AtSpiNode* field = findNode(form.tree, "Player Name");
            return field && session_.reader().text(*field) == std::optional<std::string>("Ada");
        },
        30s);
    ASSERT_TRUE(typed) << form.report();
    ASSERT_TRUE(click(form, "Save"));
    // Saved: the chooser shows the new explorer's card, whole.
    Look saved;
    const bool made = waitFor(
        [&] {
            saved = lookAt(session_, chooserTitle, smaller, chooserControls);
            const bool hasCard = std::any_of(saved.tree.begin(), saved.tree.end(),
                                             [](const AtSpiNode& node) { return node.name.rfind("Ada,", 0) == 0; });
            return hasCard && saved.problems.empty();
        },
        60s);
    ASSERT_TRUE(made) << saved.report();

    // Closed by the window manager's own key, the window is gone and the game runs on; a
    // second start brings the window back at the game's size.
    ASSERT_TRUE(session_.key("alt+F4"));
    const bool closed = waitFor(
        [&] {
            const auto app = session_.reader().application("Vornabel");
            return app && !session_.reader().window(*app);
        },
        60s);
    ASSERT_TRUE(closed) << lookAt(session_, chooserTitle, smaller, chooserControls).report();
    ASSERT_TRUE(session_.startAgain()) << session_.gameLog();
    const Look back = waitForWhole(session_, chooserTitle, smaller, chooserControls);
    EXPECT_TRUE(back.problems.empty()) << "the window brought back on " << desktopName(GetParam()) << ":\n"
                                       << back.report();
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnAnX11Desktop, ::testing::Values(Desktop::mutter, Desktop::openbox),
                         [](const auto& info) { return desktopName(info.param); });

}  // namespace
}  // namespace vornabel::test
