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

// Answers each of the mission's questions by typing its product and Return until the award shows.
void answerEveryQuestionByKeys(WindowReader& w, int questions) {
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    for (int answered = 1; answered <= questions; ++answered) {
        ASSERT_TRUE(keysReach(w, "mission.answer")) << "the keys are not in the answer field but on " << keysOn(w);
        const QString question = w.named("mission.question")->property("text").toString();
        const auto factors = factorsOf(question);
        ASSERT_TRUE(factors) << question.toStdString();
        w.type(QString::number(factors->first * factors->second));
        w.press(Qt::Key_Return);
        // Counted: the next question, or the award after the last.
        ASSERT_TRUE(waitUntil([&] {
            return !w.named("mission.question") || w.textStarting(QStringLiteral("%1 of %2").arg(answered).arg(questions));
        })) << w.texts().join(" | ").toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return w.named("award.finish") != nullptr; })) << w.texts().join(" | ").toStdString();
}

TEST(RealInput, MissionsWithTheKeysAlone) {
    constexpr int kQuestions = 3;
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    WindowMouseCount mouse(game.window());
    storeKeysExplorer(game.app().store().mainContext(), "Ada", kQuestions);
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabToControl(w, "launchPad.launch")) << keysOn(w);

    // A mission by keys; the award opens on "Finish", which goes back to the launch pad.
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, kQuestions);
    EXPECT_TRUE(keysReach(w, "award.finish")) << keysOn(w);
    EXPECT_FALSE(countedAwardTotal(w).isEmpty()) << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr && !w.named("award.finish"); }));
    EXPECT_TRUE(keysReach(w, "launchPad.launch")) << keysOn(w);

    // The next award's mission review, on its "Close"; Escape closes it.
    w.press(Qt::Key_Return);
    answerEveryQuestionByKeys(w, kQuestions);
    ASSERT_TRUE(tabToControl(w, "award.missionReview")) << keysOn(w);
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
    ASSERT_TRUE(tabToControl(w, "Cancel")) << keysOn(w);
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

}  // namespace
}  // namespace vornabel::test
