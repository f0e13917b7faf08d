// The sign-in card in its own window over an account the test sets by hand,
// driven with the mouse: offline, waiting for the browser, a failure in red, a
// success that leaves, and the close button.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Screens/Account/AccountScreens.hpp"
#include "support/core/LogCapture.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/Screens/Account/FakeAccountSource.hpp"

namespace vornabel::test {
namespace {

const QUrl kSignInCardPage("qrc:/Vornabel/Vornabel/Screens/Account/qml/SignInPage.qml");

// Members are destroyed in reverse order, so the page goes before the view model it shows, and
// that view model goes before the router and account it holds.
struct Card {
    explicit Card(int side = 558) {
        // The sign-in route sits on top of the profile chooser, so onTop() can see the card leave.
        router.setPath({AppRoute::profileChooser(), AppRoute::signin()});
        root = harness.loadUrl(kSignInCardPage, QSize(side, side), {{"viewModel", QVariant::fromValue<QObject*>(&viewModel)}});
        EXPECT_TRUE(root) << harness.errors().toStdString();
        w.setWindow(harness.window());
        // Gives the page time to lay out before the window is waited on to stand still.
        pump(300);
        EXPECT_TRUE(w.waitStill());
    }
    bool onTop() const { return router.path().back().kind() == AppRoute::Kind::signin; }
    QQuickItem* button() const { return w.named("signIn.button"); }
    QQuickItem* close() const { return w.named("signIn.close"); }
    QString message() const {
        auto* item = w.named("signIn.message");
        return item ? item->property("text").toString() : QString();
    }

    FakeAccountSource account;
    AppRouter router;
    SignInViewModel viewModel{account, &router};
    QmlHarness harness;
    QObject* root = nullptr;
    WindowReader w;
};

TEST(SignInCard, OfflineTheButtonIsOffTheCloseButtonWorksAndTheNoteShows) {
    Card card;
    card.account.online = false;
    card.account.currentNotice = FakeAccountSource::Notice{"Sign In Failed", "A message that must not show"};
    card.account.changed();
    EXPECT_TRUE(card.w.waitStill());
    ASSERT_TRUE(card.button());
    EXPECT_FALSE(card.button()->isEnabled());
    // The click hits a disabled button, so signInInBrowser must not be reached.
    card.w.click(card.button());
    EXPECT_EQ(card.account.signIns, 0);
    EXPECT_TRUE(card.w.text("Connect to the internet to sign in."));
    ASSERT_TRUE(card.close());
    EXPECT_TRUE(card.close()->isEnabled());
    card.w.click(card.close());
    EXPECT_FALSE(card.onTop());
}

TEST(SignInCard, WhileTheBrowserPageWaitsOnlyCancelWorksAndAFailureShowsInRedOnce) {
    // Made before the card, so it captures everything the view model logs.
    LogCapture capture;
    Card card;
    card.w.click(card.button());
    EXPECT_EQ(card.account.signIns, 1);
    EXPECT_TRUE(card.w.waitStill());
    EXPECT_FALSE(card.button()->isEnabled());
    EXPECT_FALSE(card.close()->isEnabled());
    EXPECT_TRUE(card.w.named("signIn.progress"));
    EXPECT_TRUE(card.w.text("Finish signing in with Apple in your browser."));
    card.w.shoot("sign-in-card", "waiting");
    EXPECT_EQ(card.w.layoutProblems().join('\n').toStdString(), "");

    // Cancel: the page is given up, no message, nothing logged here.
    card.w.click(card.w.named("signIn.cancelSignIn"));
    // The fake ends the sign-in with no notice, so no message should follow.
    EXPECT_EQ(card.account.cancels, 1);
    EXPECT_TRUE(card.w.waitStill());
    EXPECT_TRUE(card.button()->isEnabled());
    EXPECT_TRUE(card.close()->isEnabled());
    EXPECT_FALSE(card.w.named("signIn.progress"));
    EXPECT_EQ(card.message(), "");
    EXPECT_TRUE(capture.lines().empty());

    // A failure: the notice's text in red, taken from the model, one warning line.
    card.w.click(card.button());
    // The view model takes the notice, which leaves the fake's currentNotice empty.
    card.account.endSignIn(false, FakeAccountSource::Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."});
    EXPECT_TRUE(card.w.waitStill());
    EXPECT_TRUE(card.w.text("Apple sign-in could not be completed. Try again."));
    EXPECT_FALSE(card.account.currentNotice);
    // A failed sign-in writes exactly one warning line.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, quorin::QuorinLogger::Level::warning);
    EXPECT_NE(capture.lines()[0].text.find("Sign-in did not finish"), std::string::npos);
    card.w.shoot("sign-in-card", "failed");

    // Pressing again clears the red text at once; busy with something else keeps close on.
    card.w.click(card.button());
    EXPECT_TRUE(card.w.waitStill());
    // A new sign-in resets the fake's notice, and the red text is emptied right away.
    EXPECT_EQ(card.message(), "");
    // Ends the second sign-in with nothing, then turns the account busy with other work: the
    // button goes off, close stays on and no progress shows.
    card.account.endSignIn(false);
    card.account.otherWork = true;
    card.account.changed();
    EXPECT_TRUE(card.w.waitStill());
    EXPECT_FALSE(card.button()->isEnabled());
    EXPECT_TRUE(card.close()->isEnabled());
    EXPECT_FALSE(card.w.named("signIn.progress"));
}

TEST(SignInCard, ASuccessfulSignInLeavesTheCard) {
    Card card;
    card.w.click(card.button());
    EXPECT_TRUE(card.onTop());
    card.account.endSignIn(true);
    EXPECT_TRUE(card.w.waitStill());
    EXPECT_FALSE(card.onTop());
}

TEST(SignInCard, FitsEveryWindowSideOnlineAndOffline) {
    for (const int side : {400, 558, 870, 1024}) {
        for (const bool online : {true, false}) {
            SCOPED_TRACE(side);
            SCOPED_TRACE(online);
            // Each pass builds a new card, so no state carries over between sides.
            Card card(side);
            card.account.online = online;
            card.account.changed();
            pump(300);
            EXPECT_EQ(card.w.layoutProblems().join('\n').toStdString(), "");
            card.w.shoot("sign-in-card", QString::number(side) + (online ? "-online" : "-offline"));
        }
    }
}

}  // namespace
}  // namespace vornabel::test
