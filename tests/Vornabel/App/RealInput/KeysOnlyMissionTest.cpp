// A child without a mouse flies missions with keys alone: the explorer's launch pad
// opened from the chooser, a mission launched, every answer typed and sent with
// Return, the award finished back to the launch pad; the next award's mission review
// opened and closed; the abort question answered both ways. No mouse event reaches
// the window, and after each screen the keys are back on "Launch Mission".
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

// Ada, with missions of `questions`, stored; then by keys alone her launch pad from the
// chooser, "Launch Mission" and every answer, up to the award.
void keysToTheAward(GameSession& game, int questions) {
    auto& w = game.reader();
    storeKeysExplorer(game.app().store().mainContext(), "Ada", questions);
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabTo(w, "launchPad.launch")) << keysOn(w);
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, questions);
}

TEST(RealInput, MissionsWithTheKeysAlone) {
    constexpr int kQuestions = 3;
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());

    // A mission by keys; the award opens on "Finish", which goes back to the launch pad.
    ASSERT_NO_FATAL_FAILURE(keysToTheAward(game, kQuestions));
    EXPECT_TRUE(keysReach(w, "award.finish")) << keysOn(w);
    EXPECT_FALSE(countedAwardTotal(w).isEmpty()) << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.named("award.finish"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    // The next award's mission review, on its "Close"; Escape closes it.
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, kQuestions);
    ASSERT_TRUE(tabTo(w, "award.missionReview")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Mission Complete") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(keysReach(w, "missionReview.close")) << keysOn(w);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.text("Mission Complete"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    // Escape on an award does what "Finish" does.
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, kQuestions);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.named("award.finish"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    // The abort question: "Cancel" chosen with Tab keeps the mission; Return on it
    // otherwise aborts, and the launch pad has the keys back.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    ASSERT_TRUE(keysReach(w, "mission.answer")) << keysOn(w);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Abort Mission?") != nullptr; }));
    ASSERT_TRUE(tabTo(w, "Cancel")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Abort Mission?") == nullptr; }));
    EXPECT_TRUE(keysReach(w, "mission.answer")) << keysOn(w);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Abort Mission?") != nullptr; }));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.named("mission.question"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// In the smallest window the award's summary stands above the actions: the keys that
// no control takes (Home, Page Up, End) scroll it, and leave the keys on "Finish".
TEST(RealInput, TheWholeAwardIsReadWithTheKeysInASmallWindow) {
    constexpr int kQuestions = 3;
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    ASSERT_NO_FATAL_FAILURE(keysToTheAward(game, kQuestions));
    ASSERT_TRUE(keysReach(w, "award.finish")) << keysOn(w);
    ASSERT_TRUE(w.waitStill());
    QQuickItem* summary = w.anyNamed("award.scroll");
    ASSERT_NE(summary, nullptr);
    const auto scrolled = [&] { return summary->property("contentY").toDouble(); };
    // Read each time: the cards may still settle on a loaded machine.
    const auto bottom = [&] { return summary->property("contentHeight").toDouble() - summary->height(); };
    ASSERT_GT(bottom(), 0) << "the summary fits the window: nothing to scroll";

    w.press(Qt::Key_End);
    EXPECT_TRUE(waitUntil([&] { return scrolled() >= bottom() - 1; })) << scrolled() << " of " << bottom();
    w.press(Qt::Key_Home);
    EXPECT_TRUE(waitUntil([&] { return scrolled() <= 0; })) << scrolled();
    EXPECT_NE(w.text(QStringLiteral("You\u2019ve completed your mission.")), nullptr);
    w.press(Qt::Key_PageDown);
    EXPECT_TRUE(waitUntil([&] { return scrolled() > 0; })) << scrolled();
    EXPECT_EQ(keysOn(w), "award.finish");
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

}  // namespace
}  // namespace vornabel::test
