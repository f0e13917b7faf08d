// The trophy case in the real game, by mouse and keyboard: opened from the launch
// pad, left by its close button and by Escape.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The launch pad is on top (perhaps scrolled, so its close button may be out of sight).
bool onLaunchPad(const WindowReader& w) {
    const QQuickItem* close = w.anyNamed(QStringLiteral("launchPad.close"));
    return close && close->isVisible() && !w.text(QStringLiteral("Trophy Case"));
}

void openTrophies(WindowReader& w) {
    w.click(w.anyNamed(QStringLiteral("launchPad.trophies")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Trophy Case")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

TEST(TrophyCaseRealInput, OpensFromTheLaunchPadAndLeavesByCloseAndEscape) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    openTrophies(w);
    EXPECT_NE(w.text(QStringLiteral("Level 0 \u00B7 Recruit")), nullptr);
    EXPECT_NE(w.text(QStringLiteral("0 trophies")), nullptr);
    // No network in the game under test: the theater says so.
    const QString offline = QStringLiteral("The theater needs the internet to open. Try again when you\u2019re online.");
    ASSERT_TRUE(waitUntil([&] { return w.anyText(offline) != nullptr; }, 5000));
    w.scrollTo(w.anyText(offline));
    EXPECT_NE(w.text(offline), nullptr);
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-real", "theater-offline");

    w.click(w.named(QStringLiteral("trophyCase.close")));
    EXPECT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    openTrophies(w);
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return onLaunchPad(w); }));
    EXPECT_EQ(game.window()->title(), "Ada");
}

}  // namespace
}  // namespace vornabel::test
