// The award screen reached the way a child reaches it: a new explorer flies a ten-question
// mission typed from the keyboard, reads the award and finishes back to the launch pad.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

TEST(AwardInTheGame, FinishTakesTheChildBackToTheLaunchPadWithTheCoinsTheAwardShowed) {
    TempDir dir;
    GameSession game({dir.path()});  // the side a 1440 × 875 screen gives
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    ASSERT_NE(w.text("0 coins"), nullptr) << w.texts().join(" | ").toStdString();
    flyTenQuestions(w);
    ASSERT_TRUE(waitUntil([&] { return w.text("Finish") != nullptr; })) << w.texts().join(" | ").toStdString();

    // The total row once its count-up has got there: "+N coins".
    const QString total = countedAwardTotal(w);
    ASSERT_FALSE(total.isEmpty()) << w.texts().join(" | ").toStdString();
    // The news card comes in after the tally, its Trophy Case button last; the first
    // mission earns a trophy. (A new explorer has no fun items and no wish.)
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Trophy Case") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.shoot("award-window", "in-game");
    // Offline the video cannot load: its words lie after the cards, on none of them.
    QQuickItem* failure = w.anyText(QStringLiteral("Couldn’t load your award video."));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(w.scrollTo(failure));
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.shoot("award-window", "in-game-video-failure");

    ASSERT_TRUE(w.clickText("Finish"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr; }))
        << w.texts().join(" | ").toStdString();
    const QString balance = total.mid(1);  // the award's "+N coins" is the explorer's first N coins
    EXPECT_NE(w.waitForText(balance), nullptr) << balance.toStdString() << " not in " << w.texts().join(" | ").toStdString();
}

}  // namespace
}  // namespace vornabel::test
