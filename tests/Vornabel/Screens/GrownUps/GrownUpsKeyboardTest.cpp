// The launch pad's grown-ups area by keyboard: on the home grid and on every page,
// at a narrow and a wide window, Tab reaches each control once, in reading order,
// each drawing its ring for the keys only; a page takes the keys on its first control
// and gives them back to its card. Then the area with the keys alone: every card,
// a mission's details, the account page and a failed sign-in, no mouse event.
#include <gtest/gtest.h>

#include "Vornabel/App/Account/AppAccountSource.hpp"
#include "tests/Vornabel/Screens/Account/FakeAccountSource.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

// The controls each page shows (with the header's back button) for an explorer with
// one mission, signed out; a name ending in a dot stands for every row of that name.
QStringList grownUpsPageControls(WindowReader& w, const QString& page) {
    QStringList controls{"grownUps.back"};
    QQuickItem* area = w.anyNamed("grownUps.scroll");
    if (page == "") controls << shownNamedUnder(area, "grownUps.open.");
    else if (page == "profile") controls << "grownUps.nameField" << "grownUps.soundsSwitch";
    else if (page == "missions") controls << shownNamedUnder(area, "grownUps.missionRow");
    else if (page == "learning") controls << shownNamedUnder(area, "grownUps.learningRow");
    else if (page == "support")
        controls << "support.logging" << "support.deleteLogs" << "support.account" << "support.period"
                 << "support.description" << "support.email";
    return controls;
}

class GrownUpsKeyboard : public ::testing::TestWithParam<double> {};

TEST_P(GrownUpsKeyboard, TheHomeGridAndEveryPage) {
    const double side = GetParam();
    PlayedGame played(side);
    auto& w = played.w();
    openArea(w);
    const QString at = QString::number(side);

    const QStringList home = grownUpsPageControls(w, "");
    ASSERT_EQ(home.size(), 8) << home.join(", ").toStdString();
    EXPECT_EQ(walkProblems(w, home, "grownups-home-" + at), "");

    for (const char* page : kGrownUpsPages) {
        SCOPED_TRACE(page);
        const QString card = QStringLiteral("grownUps.open.") + page;
        ASSERT_TRUE(tabTo(w, card)) << keysOn(w);
        w.press(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return areaTitle(w) != "Grown-ups"; }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.back"; })) << "a page opens on its first control: " << keysOn(w);
        const QStringList controls = grownUpsPageControls(w, page);
        if (QString(page) == "missions" || QString(page) == "learning") ASSERT_GE(controls.size(), 2);
        EXPECT_EQ(walkProblems(w, controls, QStringLiteral("grownups-%1-%2").arg(page, at)), "");
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups"; }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == card.toStdString(); })) << "back on its card: " << keysOn(w);
        EXPECT_TRUE(waitUntil([&] { return w.named(card) != nullptr; })) << "the card is scrolled into view";
    }
}

// The support page's delete question and its period list: each opened by its key,
// closed by Escape, with the keys back where they were.
TEST_P(GrownUpsKeyboard, TheSupportPagesQuestionAndList) {
    const double side = GetParam();
    PlayedGame played(side);
    auto& w = played.w();
    openArea(w);
    openPage(w, "support");

    ASSERT_TRUE(tabTo(w, "support.deleteLogs")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "Delete logs"; })) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"Delete logs", "Cancel"}, QStringLiteral("support-delete-question-%1").arg(side)), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "support.deleteLogs"; })) << keysOn(w);
    EXPECT_EQ(areaTitle(w), "Support");

    ASSERT_TRUE(tabTo(w, "support.period")) << keysOn(w);
    w.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return w.text("Last 7 days") != nullptr; }));
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Last 7 days") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "support.period"; })) << keysOn(w);
    EXPECT_EQ(areaTitle(w), "Support");
}

INSTANTIATE_TEST_SUITE_P(Sides, GrownUpsKeyboard, ::testing::Values(400.0, 1024.0));

// The fake in place of the game's account for the screens made from now on;
// made before the game, so it outlives every screen made over it.
struct KeysAccount {
    FakeAccountSource account;
    void use() { installAppAccountSource(&account); }
    ~KeysAccount() { installAppAccountSource(nullptr); }
};

TEST(GrownUpsKeysOnly, EveryCardAMissionsDetailsAndTheAccountPage) {
    KeysAccount source;
    auto& account = source.account;
    PlayedGame played(558);
    source.use();
    auto& w = played.w();
    MouseEventCounter mouse(played.game.window());

    // From the launch pad, on the back button.
    ASSERT_TRUE(tabTo(w, "launchPad.grownUps")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups"; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.back"; })) << keysOn(w);

    // Every card opens its page and comes back to the card, by the back button and by Escape.
    bool byEscape = false;
    for (const char* page : kGrownUpsPages) {
        SCOPED_TRACE(page);
        const QString card = QStringLiteral("grownUps.open.") + page;
        ASSERT_TRUE(tabTo(w, card)) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return areaTitle(w) != "Grown-ups"; }));
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.back"; })) << keysOn(w);
        if (QString(page) == "missions") {
            // A mission's details, and back to its row.
            ASSERT_TRUE(tabTo(w, "grownUps.missionRow")) << keysOn(w);
            w.press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.scroll") == nullptr && keysOn(w) == "missionReview.close"; }))
                << keysOn(w);
            w.press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Missions"; }));
            EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.missionRow"; })) << keysOn(w);
            ASSERT_TRUE(tabTo(w, "grownUps.back", Qt::Key_Backtab)) << keysOn(w);
        }
        if (byEscape) w.press(Qt::Key_Escape);
        else w.press(Qt::Key_Return);
        byEscape = !byEscape;
        ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups"; }));
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == card.toStdString(); })) << keysOn(w);
    }

    // The account page: a sign-in given up with Cancel, then one that fails.
    ASSERT_TRUE(tabTo(w, "grownUps.open.account")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "account.done"; })) << keysOn(w);
    ASSERT_TRUE(tabTo(w, "account.signIn")) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return account.signIns == 1; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signIn"; })) << "the button turned off keeps them: " << keysOn(w);
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.cancelSignIn"; })) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return account.cancels == 1; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signIn"; })) << keysOn(w);

    w.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return account.signIns == 2; }));
    account.endSignIn(false, FakeAccountSource::Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."});
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign In Failed") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "OK"; })) << keysOn(w);
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Sign In Failed") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signIn"; })) << keysOn(w);
    EXPECT_TRUE(w.named("account.card")) << "Escape closed the alert, not the page";

    // Escape leaves the account page, then the area, each back on what opened it.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups" && w.named("account.card") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "grownUps.open.account"; })) << keysOn(w);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.scroll") == nullptr && w.anyText("Launch Mission"); }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "launchPad.grownUps"; })) << keysOn(w);

    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

}  // namespace
}  // namespace vornabel::test
