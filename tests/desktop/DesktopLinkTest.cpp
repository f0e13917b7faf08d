// The game sets variables for its own Qt in its environment (the render loop on Wayland, the
// media backend, the glyph cache); a link it opens must start the desktop's program with the
// environment the game was started with, or a Qt browser takes the game's settings for its own.
// Only the real binary shows whether the start environment is kept before main sets anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "DesktopSession.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

// The name and value of a variable given as "NAME=value".
std::pair<std::string, std::string> variableParts(const std::string& variable) {
    const auto equals = variable.find('=');
    return {variable.substr(0, equals), equals == std::string::npos ? std::string() : variable.substr(equals + 1)};
}

// Every way the opener's environment differs from the one the game was started with.
std::vector<std::string> environmentDifferences(const std::vector<std::string>& started,
                                                const std::map<std::string, std::string>& got) {
    std::map<std::string, std::string> expected;
    for (const auto& variable : started) expected.insert(variableParts(variable));
    std::vector<std::string> differences;
    for (const auto& [name, value] : got) {
        const auto it = expected.find(name);
        if (it == expected.end())
            differences.push_back(name + "=" + value + " was added");
        else if (it->second != value)
            differences.push_back(name + "=" + value + " instead of " + it->second);
    }
    for (const auto& [name, value] : expected)
        if (!got.contains(name)) differences.push_back(name + "=" + value + " went missing");
    return differences;
}

std::string treeText(const std::vector<AtSpiNode>& tree) {
    std::ostringstream out;
    for (const auto& node : tree)
        out << std::string(static_cast<std::size_t>(node.depth) * 2, ' ') << node.describe() << "\n";
    return out.str();
}

class LinksOnADesktop : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        session_.gameVariables = {"VORNABEL_TEST_MARKER=started by the test"};
        ASSERT_TRUE(session_.start(dir_.path(), 1600, 1200)) << session_.why;
        ASSERT_TRUE(session_.releaseSplash()) << "the splash never came to its end\n" << session_.gameLog();
    }

    // Waits for a shown control of this name in the game's window to stand still (panels slide
    // in) and clicks it: the pointer on X11, its action on Wayland. What the window showed when not.
    std::optional<std::string> clickWhenShown(const std::string& name) {
        std::vector<AtSpiNode> tree;
        std::optional<AtSpiNode> window;
        std::optional<AtSpiNode> control;
        std::optional<Box> before;
        const bool shown = waitFor(
            [&] {
                const auto app = session_.reader().application("Vornabel");
                window = app ? session_.reader().window(*app) : std::nullopt;
                tree = window ? session_.reader().visibleTree(*window) : std::vector<AtSpiNode>{};
                control.reset();
                for (const auto& node : tree)
                    if (node.name == name && node.role == "push button" && node.showing && !node.box.empty())
                        control = node;
                const bool still = control && before && before->text() == control->box.text();
                before = control ? std::optional<Box>(control->box) : std::nullopt;
                return still || !session_.gameRunning();
            },
            60s);
        if (shown && control && session_.click(*window, *control)) return std::nullopt;
        return "no \"" + name + "\" to click; the window showed:\n" + treeText(tree) + session_.gameLog();
    }

    TempDir dir_;
    DesktopSession session_{GetParam()};
};

TEST_P(LinksOnADesktop, TheWebsiteOpensWithTheEnvironmentTheGameWasStartedWith) {
    // The chooser's grown-ups panel and its website tile, as a person reaches them. (The menu
    // bar's Help is no nearer: Qt 6.4 gives a menu bar's items no press action to reach it by.)
    const auto grownUps = clickWhenShown("Grown-ups");
    ASSERT_FALSE(grownUps) << *grownUps;
    const auto website = clickWhenShown("Website");
    ASSERT_FALSE(website) << *website;

    std::vector<OpenedLink> links;
    ASSERT_TRUE(waitFor(
        [&] {
            links = session_.openedLinks();
            return !links.empty();
        },
        60s))
        << "no link reached xdg-open\n" << session_.gameLog();
    ASSERT_EQ(links.size(), 1u);
    // The link alone, as one argument.
    EXPECT_EQ(links.front().arguments, std::vector<std::string>{"https://127.0.0.1:9"});

    // The game sets QSG_RENDER_LOOP (on Wayland), QT_MEDIA_BACKEND and QT_MAX_CACHED_GLYPH_SIZE
    // only where they are unset: the session must leave them unset for the opener to tell.
    const auto started = session_.gameEnvironment();
    for (const char* own : {"QSG_RENDER_LOOP", "QT_MEDIA_BACKEND", "QT_MAX_CACHED_GLYPH_SIZE"})
        ASSERT_TRUE(std::none_of(started.begin(), started.end(),
                                 [&](const std::string& v) { return variableParts(v).first == own; }))
            << own << " is set by the session";
    // What the test itself gave the game reaches the opener (not two environments that both lack it)...
    const auto& got = links.front().environment;
    EXPECT_EQ(got.contains("VORNABEL_TEST_MARKER") ? got.at("VORNABEL_TEST_MARKER") : "(none)", "started by the test");
    // ...and nothing the game set for itself, nothing lost.
    std::string differences;
    for (const auto& difference : environmentDifferences(started, got)) differences += "\n  " + difference;
    EXPECT_EQ(differences, "") << "xdg-open's environment differs from the game's start on " << desktopName(GetParam());
    EXPECT_TRUE(session_.gameRunning()) << session_.gameLog();
}

INSTANTIATE_TEST_SUITE_P(Desktops, LinksOnADesktop, ::testing::Values(Desktop::weston, Desktop::mutter),
                         [](const auto& info) { return desktopName(info.param); });

}  // namespace
}  // namespace vornabel::test
