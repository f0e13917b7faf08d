// The support screen as the grown-ups area shows it in the real game, signed
// out, filled in with mouse and keys in each of its states at every window side.
#include <gtest/gtest.h>

#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

void choosePeriod(WindowReader& w, const QString& label) {
    clickOn(w, inArea(w, "support.period"));
    ASSERT_TRUE(waitUntil([&] { return w.text(label) != nullptr; }));
    w.shoot("support-window", "period-list");
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.click(w.text(label));
    ASSERT_TRUE(waitUntil([&] { return inArea(w, "support.period")->property("displayText").toString() == label; }));
}

TEST(SupportPageWindow, EveryStateFitsEveryWindowSideAndIsFilledInByMouseAndKeys) {
    for (const double side : {400.0, 558.0, 870.0, 1024.0}) {
        SCOPED_TRACE(side);
        const QString prefix = QString::number(side) + "-";
        PlayedGame played(side);
        auto& w = played.w();
        openArea(w);
        openPage(w, "support");
        EXPECT_EQ(problemsWhileScrolling(w, "support-window", prefix + "form"), "");

        // Logging on, custom dates, a description and an address, going from
        // the description to the address with Tab.
        auto* logging = inArea(w, "support.logging");
        clickOn(w, logging);
        EXPECT_TRUE(logging->property("checked").toBool());
        EXPECT_TRUE(w.textStarting("Logging turns off on "));
        choosePeriod(w, "Custom dates");
        EXPECT_TRUE(w.scrollTo(inArea(w, "support.from")));
        EXPECT_TRUE(w.scrollTo(inArea(w, "support.through")));
        auto* description = inArea(w, "support.description");
        clickOn(w, description);
        w.type("The rocket froze");
        w.press(Qt::Key_Tab);
        EXPECT_EQ(shownText(description), "The rocket froze");
        auto* email = inArea(w, "support.email");
        EXPECT_TRUE(email->hasActiveFocus());
        w.type("ada@example.com");
        EXPECT_EQ(shownText(email), "ada@example.com");
        EXPECT_TRUE(w.anyText("16 of 4000 characters"));
        EXPECT_EQ(problemsWhileScrolling(w, "support-window", prefix + "filled"), "");

        // The delete question lies over the whole window; Escape answers Cancel.
        clickOn(w, inArea(w, "support.deleteLogs"));
        ASSERT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") != nullptr; }));
        EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
        w.shoot("support-window", prefix + "delete-question");
        w.press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") == nullptr; }));
        EXPECT_EQ(areaTitle(w), "Support");

        // The form belongs to the whole run: leave it as it was found.
        clickOn(w, description);
        w.press(Qt::Key_A, Qt::ControlModifier);
        w.press(Qt::Key_Backspace);
        clickOn(w, email);
        w.press(Qt::Key_A, Qt::ControlModifier);
        w.press(Qt::Key_Backspace);
        choosePeriod(w, "Last hour");
        clickOn(w, logging);
        EXPECT_FALSE(logging->property("checked").toBool());
        EXPECT_EQ(shownText(description), "");
    }
}

}  // namespace
}  // namespace vornabel::test
