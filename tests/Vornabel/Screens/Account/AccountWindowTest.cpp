// The account page as the grown-ups area opens it in the real game, over an
// account the test sets by hand: the card's three shapes and the offline note
// at every window side, the sign-in with its Cancel, the sign-out question,
// the failure alerts, the storage notice on appear and the support mail link.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "Vornabel/App/Account/AppAccountSource.hpp"
#include "support/quick/FakeLaunchers.hpp"
#include "support/quick/LayoutSweep.hpp"
#include "tests/Vornabel/Screens/Account/FakeAccountSource.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {

namespace {

// The fake in place of the game's account for the screens made from now on.
// Declared before the game, so it outlives every screen made over it.
struct InstalledSource {
    FakeAccountSource account;
    void use() { installAppAccountSource(&account); }
};

// From the launch pad: Grown-ups, then "Account and access".
void openAccount(WindowReader& w) {
    openArea(w);
    clickOn(w, inArea(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
    pump(400);
    EXPECT_TRUE(w.waitStill());
}

// Visible on the page, now or after scrolling.
bool shown(WindowReader& w, const char* name) {
    auto* item = w.anyNamed(name);
    return item && item->isVisible();
}

std::string sweep(WindowReader& w, const QString& shot) {
    const QStringList problems =
        layoutProblemsWhileScrolling(w, scrollingAreaOf(w.anyNamed("account.card")), "account-window", shot);
    return problems.join('\n').toStdString();
}

TEST(AccountWindow, TheCardsThreeShapesAndTheOfflineNoteFitEveryWindowSide) {
    for (const double side : {400.0, 558.0, 870.0, 1024.0}) {
        SCOPED_TRACE(side);
        const QString prefix = QString::number(side) + "-";
        InstalledSource source;
        auto& account = source.account;
        PlayedGame played(side);
        source.use();
        auto& w = played.w();
        openAccount(w);
        EXPECT_EQ(account.checkIns, 1);
        EXPECT_EQ(account.lastMinimumInterval, 60);
        EXPECT_EQ(account.credentialChecks, 1);

        // Signed out and online.
        EXPECT_TRUE(w.text("Account and access"));
        EXPECT_FALSE(shown(w, "account.signOut"));
        EXPECT_FALSE(shown(w, "account.verify"));
        EXPECT_TRUE(w.anyNamed("account.signIn")->isEnabled());
        EXPECT_FALSE(w.anyText("Connect to the internet to sign in."));
        EXPECT_EQ(sweep(w, prefix + "signed-out"), "");

        // Signed out and offline.
        account.online = false;
        account.changed();
        EXPECT_TRUE(w.waitStill());
        EXPECT_FALSE(w.anyNamed("account.signIn")->isEnabled());
        EXPECT_TRUE(w.anyText("Connect to the internet to sign in."));
        EXPECT_EQ(sweep(w, prefix + "signed-out-offline"), "");

        // The session expired: the verification text above the sign-in button.
        account.online = true;
        account.expired = true;
        account.changed();
        EXPECT_TRUE(w.waitStill());
        auto* verify = w.anyNamed("account.verify");
        ASSERT_TRUE(verify);
        EXPECT_EQ(shownText(verify),
                  "Vornabel now confirms your Apple Account with Apple. Verify once to keep this sign-in.");
        EXPECT_LT(WindowReader::windowRect(verify).bottom(),
                  WindowReader::windowRect(w.anyNamed("account.signIn")).top());
        EXPECT_FALSE(shown(w, "account.signOut"));
        EXPECT_EQ(sweep(w, prefix + "expired"), "");

        // Signed in, then signed in and offline: "Sign Out", no sign-in area, the note still shows.
        account.expired = false;
        account.signedIn = true;
        account.changed();
        EXPECT_TRUE(w.waitStill());
        EXPECT_TRUE(shown(w, "account.signOut"));
        EXPECT_FALSE(shown(w, "account.signIn"));
        EXPECT_EQ(sweep(w, prefix + "signed-in"), "");
        account.online = false;
        account.changed();
        EXPECT_TRUE(w.waitStill());
        EXPECT_TRUE(w.anyText("Connect to the internet to sign in."));
        EXPECT_TRUE(shown(w, "account.signOut"));
        EXPECT_EQ(sweep(w, prefix + "signed-in-offline"), "");

        // "Done" goes back to the grown-ups area.
        clickOn(w, w.anyNamed("account.done"));
        EXPECT_TRUE(waitUntil([&] { return w.named("account.card") == nullptr && areaTitle(w) == "Grown-ups"; }));
    }
}

TEST(AccountWindow, ABrowserSignInWaitsWithCancelAndItsFailuresShowOnce) {
    InstalledSource source;
    auto& account = source.account;
    PlayedGame played(558);
    source.use();
    auto& w = played.w();
    openAccount(w);

    // The page waits in the browser: the button is off, Cancel gives the page up without a word.
    w.click(w.anyNamed("account.signIn"));
    EXPECT_EQ(account.signIns, 1);
    ASSERT_TRUE(waitUntil([&] { return shown(w, "account.cancelSignIn"); }));
    EXPECT_FALSE(w.anyNamed("account.signIn")->isEnabled());
    EXPECT_TRUE(w.anyText("Finish signing in with Apple in your browser."));
    w.shoot("account-window", "waiting-for-browser");
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.click(w.anyNamed("account.cancelSignIn"));
    EXPECT_EQ(account.cancels, 1);
    EXPECT_TRUE(waitUntil([&] { return !shown(w, "account.cancelSignIn"); }));
    // Nothing is to come: once the window stands still, no alert has.
    EXPECT_TRUE(w.waitStill());
    EXPECT_FALSE(w.text("Sign In Failed"));
    EXPECT_TRUE(w.anyNamed("account.signIn")->isEnabled());

    // A failure: its text under "Sign In Failed", taken from the model. The same text twice shows twice.
    for (int round = 0; round < 2; ++round) {
        w.click(w.anyNamed("account.signIn"));
        account.endSignIn(false, FakeAccountSource::Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."});
        ASSERT_TRUE(waitUntil([&] { return w.text("Sign In Failed") != nullptr; }));
        EXPECT_TRUE(w.text("Apple sign-in could not be completed. Try again."));
        EXPECT_FALSE(account.currentNotice);
        if (round == 0) {
            w.shoot("account-window", "sign-in-failed");
            w.clickText("OK");
        } else {
            w.press(Qt::Key_Return);
        }
        EXPECT_TRUE(waitUntil([&] { return w.text("Sign In Failed") == nullptr; }));
    }

    // Success: the card turns signed in; a notice left meanwhile stays in the model.
    w.click(w.anyNamed("account.signIn"));
    account.endSignIn(true, FakeAccountSource::Notice{"Other", "Something else"});
    EXPECT_TRUE(waitUntil([&] { return shown(w, "account.signOut"); }));
    EXPECT_TRUE(w.waitStill());
    EXPECT_FALSE(w.text("Sign In Failed"));
    EXPECT_TRUE(account.currentNotice);
}

TEST(AccountWindow, SignOutAsksFirstAndAFailedOneSaysSo) {
    InstalledSource source;
    auto& account = source.account;
    account.signedIn = true;
    PlayedGame played(400);
    source.use();
    auto& w = played.w();
    openAccount(w);

    // Cancel changes nothing; so does Escape.
    clickOn(w, w.anyNamed("account.signOut"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
    EXPECT_TRUE(w.text("This clears your sign-in on this device. Student profiles and progress stay saved."));
    w.shoot("account-window", "sign-out-question");
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.clickText("Cancel");
    EXPECT_TRUE(waitUntil([&] { return w.text("Sign Out?") == nullptr; }));
    clickOn(w, w.anyNamed("account.signOut"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Sign Out?") == nullptr; }));
    EXPECT_EQ(account.signOuts, 0);
    EXPECT_TRUE(w.named("account.card")) << "Escape answered the question, not the page";

    // A sign-out that leaves a notice: "Sign Out Failed" with its text, and the notice is taken.
    // The keyring answers later (its prompt was up): the card turns at once, the alert once it answered.
    account.currentNotice = FakeAccountSource::Notice{"Older", "An older message"};
    account.signOutNotice = FakeAccountSource::Notice{
        "Account Storage Failed",
        "The account change could not be saved on this device. Sign in again after the next launch."};
    account.holdSignOut = true;
    clickOn(w, w.anyNamed("account.signOut"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
    w.clickText("Sign Out");
    EXPECT_EQ(account.signOuts, 1);
    ASSERT_TRUE(waitUntil([&] { return shown(w, "account.signIn") && w.text("Sign Out?") == nullptr; }));
    EXPECT_FALSE(w.text("Sign Out Failed"));
    ASSERT_TRUE(account.signOutDone);
    std::exchange(account.signOutDone, {})();
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out Failed") != nullptr; }));
    EXPECT_TRUE(w.text("The account change could not be saved on this device. Sign in again after the next launch."));
    EXPECT_FALSE(account.currentNotice);
    w.shoot("account-window", "sign-out-failed");
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.clickText("OK");
    EXPECT_TRUE(waitUntil([&] { return w.text("Sign Out Failed") == nullptr; }));
    EXPECT_TRUE(shown(w, "account.signIn")) << "the card turned to its signed-out shape";

    // Without a notice no alert follows.
    account.signedIn = true;
    account.signOutNotice.reset();
    account.changed();
    clickOn(w, w.anyNamed("account.signOut"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
    w.clickText("Sign Out");
    EXPECT_TRUE(w.waitStill());
    EXPECT_FALSE(w.text("Sign Out Failed"));
    EXPECT_FALSE(w.text("OK"));
}

TEST(AccountWindow, AStorageFailureNobodySawIsShownWhenThePageAppears) {
    InstalledSource source;
    source.account.pendingStorage = FakeAccountSource::Notice{
        "Account Storage Failed",
        "The account change could not be saved on this device. Sign in again after the next launch."};
    PlayedGame played(870);
    source.use();
    auto& w = played.w();
    openAccount(w);
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") != nullptr; }));
    w.clickText("OK");
    EXPECT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") == nullptr; }));
    // Shown once: leaving and coming back shows nothing.
    clickOn(w, w.anyNamed("account.done"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") == nullptr; }));
    clickOn(w, inArea(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
    EXPECT_TRUE(w.waitStill());
    EXPECT_FALSE(w.text("Account Storage Failed"));
    EXPECT_EQ(source.account.checkIns, 2);
    EXPECT_EQ(source.account.credentialChecks, 2);
}

// The keyring could not be read at launch: the card says so until a sign-in replaces
// it, and the storage notice that arrives while the page is shown shows at once.
TEST(AccountWindow, AnUnreadableSignInIsOnTheCardAndALateStorageNoticeShowsAtOnce) {
    InstalledSource source;
    auto& account = source.account;
    PlayedGame played(558);
    source.use();
    auto& w = played.w();
    openAccount(w);
    EXPECT_FALSE(shown(w, "account.unreadable"));

    account.unreadable = true;
    account.pendingStorage = FakeAccountSource::Notice{
        "Account Storage Failed",
        "The account change could not be saved on this device. Sign in again after the next launch."};
    account.changed();
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") != nullptr; }));
    EXPECT_FALSE(account.pendingStorage) << "taken, so no other screen shows it again";
    w.clickText("OK");
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") == nullptr; }));
    EXPECT_TRUE(w.anyText("The saved sign-in could not be read on this device."));
    EXPECT_TRUE(w.anyNamed("account.signIn")->isEnabled()) << "a grown-up can sign in again";
    w.shoot("account-window", "sign-in-unreadable");
    EXPECT_EQ(sweep(w, "sign-in-unreadable"), "");

    account.signedIn = true;
    account.changed();
    EXPECT_TRUE(waitUntil([&] { return !shown(w, "account.unreadable"); }));
}

TEST(AccountWindow, EmailSupportOpensTheMailLinkWithTheSubjectAndNothingElse) {
    InstalledSource source;
    FakeLaunchers launchers;
    PlayedGame played(1024);
    source.use();
    auto& w = played.w();
    openAccount(w);
    clickOn(w, w.anyNamed("account.emailSupport"));
    ASSERT_TRUE(launchers.waitForLaunches(1));
    const auto launches = launchers.launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches.front().text(), "xdg-open [mailto:support@zelto.com?subject=Vornabel%20Support%20Inquiry]");
    ASSERT_EQ(launches.front().arguments.size(), 1);
    const QString link = launches.front().arguments.first();
    EXPECT_TRUE(link.endsWith("?subject=Vornabel%20Support%20Inquiry"));
    const QUrl mail(link, QUrl::StrictMode);
    EXPECT_EQ(QUrlQuery(mail).queryItems().size(), 1);
    EXPECT_FALSE(mail.hasFragment());
    EXPECT_TRUE(w.waitStill());
    EXPECT_FALSE(w.text("OK")) << "opening mail says nothing";
}

}  // namespace
}  // namespace vornabel::test

