// The account page and the sign-in card by keyboard, at a narrow and a wide window,
// over an account the test sets by hand: in each shape Tab reaches every control
// once, in reading order, with its ring for the keys only; the alerts take the keys
// and give them back; a sign-in started with the keys leaves them on Cancel, and
// its end puts them back on the sign-in button.
#include <gtest/gtest.h>

#include "Vornabel/App/Account/AppAccountSource.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Screens/Account/AccountScreens.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/Screens/Account/FakeAccountSource.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

class AccountKeyboard : public ::testing::TestWithParam<double> {};

// The fake in place of the game's account while it lives; made before the game, so
// it outlives every screen made over it.
struct KeyboardAccount {
    FakeAccountSource fake;
    void use() { installAppAccountSource(&fake); }
    ~KeyboardAccount() { installAppAccountSource(nullptr); }
};

TEST_P(AccountKeyboard, ThePageInEachShapeAndItsAlerts) {
    const double side = GetParam();
    KeyboardAccount installed;
    auto& account = installed.fake;
    PlayedGame played(side);
    installed.use();
    auto& w = played.w();
    openArea(w);
    clickOn(w, inArea(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
    const auto shot = [&](const char* name) { return QStringLiteral("account-%1-%2").arg(name).arg(side); };
    const auto set = [&](const std::function<void()>& change) {
        change();
        account.changed();
        ASSERT_TRUE(w.waitStill());
    };

    EXPECT_EQ(walkProblems(w, {"account.done", "account.signIn", "account.emailSupport"}, shot("signed-out")), "");

    // Started with the keys: the button turns off and keeps them, so a second Return
    // cancels nothing; Tab goes on to Cancel.
    ASSERT_TRUE(tabTo(w, "account.signIn")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return account.signIns == 1 && w.named("account.cancelSignIn") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signIn"; })) << keysOn(w);
    w.press(Qt::Key_Return);
    EXPECT_EQ(account.cancels, 0);
    w.press(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.cancelSignIn"; })) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"account.done", "account.cancelSignIn", "account.emailSupport"}, shot("waiting")), "");

    // A failure: the alert takes the keys on its one button and gives them to the sign-in button.
    ASSERT_TRUE(tabTo(w, "account.cancelSignIn")) << keysOn(w);
    account.endSignIn(false, FakeAccountSource::Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."});
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign In Failed") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "OK"; })) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"OK"}, shot("sign-in-failed")), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign In Failed") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signIn"; })) << keysOn(w);

    // Signed in: "Sign Out" asks first; Escape answers Cancel and the keys come back.
    set([&] { account.signedIn = true; });
    EXPECT_EQ(walkProblems(w, {"account.done", "account.signOut", "account.emailSupport"}, shot("signed-in")), "");
    ASSERT_TRUE(tabTo(w, "account.signOut")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "Sign Out"; })) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"Sign Out", "Cancel"}, shot("sign-out-question")), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") == nullptr; }));
    EXPECT_EQ(account.signOuts, 0);
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "account.signOut"; })) << keysOn(w);
}

// The sign-in card alone: its close button over the card's corner comes first.
TEST_P(AccountKeyboard, TheSignInCard) {
    const int side = static_cast<int>(GetParam());
    FakeAccountSource account;
    AppRouter router;
    router.setPath({AppRoute::profileChooser(), AppRoute::signin()});
    SignInViewModel viewModel{account, &router};
    QmlHarness harness;
    ASSERT_TRUE(harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/Account/qml/SignInPage.qml"), QSize(side, side),
                                {{"viewModel", QVariant::fromValue<QObject*>(&viewModel)}}))
        << harness.errors().toStdString();
    WindowReader w(harness.window());
    const auto shot = [&](const char* name) { return QStringLiteral("sign-in-card-%1-%2").arg(name).arg(side); };

    EXPECT_EQ(walkProblems(w, {"signIn.close", "signIn.button"}, shot("ready")), "");
    ASSERT_TRUE(tabTo(w, "signIn.button")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return account.signIns == 1; }));
    // The button turned off keeps the keys; the walk goes on from it to Cancel.
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "signIn.button"; })) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"signIn.cancelSignIn"}, shot("waiting")), "");
    w.press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return account.cancels == 1; }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "signIn.button"; })) << keysOn(w);
}

INSTANTIATE_TEST_SUITE_P(Sides, AccountKeyboard, ::testing::Values(400.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
