// The mission family by keyboard, at a narrow and a wide window: the mission's two
// controls and its abort question, each walked by Tab in reading order with its ring;
// the question gives the keys back to the control that asked; the mission review and
// the fact review take the keys on their first control and close on Escape.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/TestEnvironment.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

QString answerText(const WindowReader& w) {
    const QQuickItem* field = w.named("mission.answer");
    return field ? field->property("text").toString() : QString();
}

bool abortAsked(const WindowReader& w) { return w.text(QStringLiteral("Abort Mission?")) != nullptr; }

class MissionKeys : public ::testing::TestWithParam<double> {};

TEST_P(MissionKeys, TheMissionAndItsAbortQuestion) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    storeKeysExplorer(game.app().store().mainContext(), "Ada");
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabTo(w, "launchPad.launch")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    // The mission opens typing.
    EXPECT_TRUE(keysReach(w, "mission.answer")) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"mission.abort", "mission.answer"}, shotAt("mission", GetParam())), "");

    // The question, asked by Escape from the field: its two buttons; Escape keeps the
    // mission with the keys back in the field, typing on.
    ASSERT_TRUE(tabTo(w, "mission.answer")) << keysOn(w);
    w.type(QStringLiteral("4"));
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return abortAsked(w); }));
    EXPECT_TRUE(keysReach(w, "Abort")) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"Abort", "Cancel"}, shotAt("abort-question", GetParam())), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !abortAsked(w); }));
    EXPECT_TRUE(keysReach(w, "mission.answer")) << keysOn(w);
    w.type(QStringLiteral("2"));
    EXPECT_TRUE(eventually([&] { return answerText(w).toStdString(); }, "42"));

    // Asked from the abort button with Return: "Cancel" pressed by the keys gives them
    // back to the button, and nothing of the mission changed.
    const QString question = w.named("mission.question")->property("text").toString();
    ASSERT_TRUE(tabTo(w, "mission.abort")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return abortAsked(w); }));
    ASSERT_TRUE(tabTo(w, "Cancel")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !abortAsked(w); }));
    EXPECT_TRUE(keysReach(w, "mission.abort")) << keysOn(w);
    EXPECT_EQ(w.named("mission.question")->property("text").toString(), question);
    EXPECT_EQ(answerText(w).toStdString(), "42");
}

// The two reviews, reached from the grown-ups' lists of missions and of facts being
// learned: the keys start on the first control, Tab goes round in reading order with
// the rings, "Share" opens its menu for the arrows and Escape closes the menu with the
// keys back on "Share"; Escape closes each review.
TEST_P(MissionKeys, TheReviewsTakeTheKeysAndCloseOnEscape) {
    PlayedGame played(GetParam());
    auto& w = played.w();
    openArea(w);

    openPage(w, "missions");
    ASSERT_TRUE(waitUntil([&] { return inArea(w, "grownUps.missionRow") != nullptr; }));
    clickOn(w, inArea(w, "grownUps.missionRow"));
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Mission Complete") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(keysReach(w, "missionReview.close")) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"missionReview.close", "shareButton"}, shotAt("mission-review", GetParam())), "");
    ASSERT_TRUE(tabTo(w, "shareButton")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Copy image")) != nullptr; }));
    for (int i = 0; i < 3 && keysOn(w) != "Copy image"; ++i) w.press(Qt::Key_Down);
    EXPECT_EQ(keysOn(w), "Copy image");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Copy image")) == nullptr; }));
    EXPECT_TRUE(keysReach(w, "shareButton")) << keysOn(w);
    EXPECT_NE(w.anyText("Mission Complete"), nullptr) << "Escape on the menu closed the review";
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Mission Complete") == nullptr && inArea(w, "grownUps.missionRow"); }))
        << w.texts().join(" | ").toStdString();

    clickOn(w, inArea(w, "grownUps.back"));
    ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups"; })) << areaTitle(w);
    openPage(w, "learning");
    ASSERT_TRUE(waitUntil([&] { return inArea(w, "grownUps.learningRow") != nullptr; }));
    clickOn(w, inArea(w, "grownUps.learningRow"));
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Notes") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(keysReach(w, "factReview.close")) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"factReview.close"}, shotAt("fact-review", GetParam())), "");
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Notes") == nullptr && inArea(w, "grownUps.learningRow"); }))
        << w.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sides, MissionKeys, ::testing::Values(400.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
