/*
 * Exercises the account model's check-in loop and single check-ins through the shared fixture.
 * Replies are queued on a scripted transport and consumed one per request in order, and the `main`
 * executor is run or advanced by hand so that timed waits fire on demand. Each test then checks
 * what was sent, the bearer token used, the resulting account, status and session state, and the
 * log lines. Together they cover the retry schedule, sleep time counting towards the day, waiting
 * for connectivity, joining a running check-in, the minimum interval, answers tied to the session
 * that asked, expiry, the Apple credential check, and stopping the loop.
 */
#include "AccountModelFixture.hpp"

#include "QuorinTransport/URLError.hpp"

using namespace vornabel::test;
using quorin::AccountModel;

namespace {

// Sleep durations are in seconds, so the expected schedule below is written as multiples of this.
constexpr double kMinute = 60;

}  // namespace

TEST_F(AccountModelTest, TheLoopSleepsADayAfterASuccessAndBacksOffAfterFailures) {
    // Successes and failures in the order the service gives them.
    const bool outcomes[] = {true, false, false, false, false, false, false, true, false};
    for (bool ok : outcomes) {
        if (ok) transport->reply(200, checkInBody("none"));
        else transport->reply(503, "");
    }
    auto model = make();
    std::vector<double> sleeps;
    // The loop's sleep is replaced so every requested duration is recorded and its completion is
    // posted on `main` after that many seconds; the middle callback is ignored, so only
    // `main.advance` wakes the loop.
    model->setLoopSleep([&](double seconds, std::function<bool()>, std::function<void()> done) {
        sleeps.push_back(seconds);
        main.postAfter(seconds, std::move(done));
    });
    model->startCheckIns();
    // Runs the immediate first check-in, which consumes the first outcome.
    main.runDue();
    // Advancing by the most recent sleep wakes the loop exactly once per step, so the eight
    // advances consume the remaining eight outcomes.
    for (std::size_t i = 1; i < std::size(outcomes); ++i) main.advance(sleeps.back());

    // A success sleeps a day (86,400 s). Failures start at 5 minutes and double: 5, 10, 20, 40,
    // then 80 is capped at 60, and 60 again. The next success resets to a day, and the following
    // failure starts again at 5 minutes.
    const std::vector<double> expected = {86'400,      5 * kMinute,  10 * kMinute, 20 * kMinute, 40 * kMinute,
                                          60 * kMinute, 60 * kMinute, 86'400,       5 * kMinute};
    EXPECT_EQ(sleeps, expected);
    // One request per outcome shows that no retry is sent outside the schedule.
    EXPECT_EQ(transport->sent().size(), std::size(outcomes));
    EXPECT_TRUE(logged("Check-in failed; cached account state retained. QuorinError.status(503)"));
}

// Due time is judged by a clock that includes time spent asleep, not by the executor's timers
// alone.
TEST_F(AccountModelTest, TimeAsleepCountsTowardsTheDailyCheckIn) {
    transport->reply(200, checkInBody("none"));
    transport->reply(200, checkInBody("none"));
    auto model = make();
    model->startCheckIns();
    main.runDue();
    ASSERT_EQ(transport->sent().size(), 1u);

    main.advance(3600);  // an hour awake: nothing due
    EXPECT_EQ(transport->sent().size(), 1u);
    // The laptop sleeps through the rest of the day; the executor's timers stood still meanwhile.
    boot.asleep += 86'400 - 3600;
    // 3,600 s awake plus 82,800 s asleep plus these 30 s gives 86,430 s, which passes the 86,400 s
    // day, so the second check-in goes out.
    main.advance(30);
    EXPECT_EQ(transport->sent().size(), 2u);
}

// With a connectivity monitor, the loop exists but sends nothing until the monitor first reports
// the network as online.
TEST_F(AccountModelTest, WithAMonitorTheFirstLoopWaitsForTheFirstOnlineReport) {
    auto monitor = std::make_shared<FakePathMonitor>();
    auto connectivity = std::make_shared<quorin::NetworkConnectivity>([monitor] { return monitor; });
    transport->reply(200, checkInBody("none"));
    auto model = make(accountIdentity(), connectivity);
    model->startCheckIns();
    main.runDue();
    // Nothing is sent while no online report has arrived, even after `runDue`.
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_TRUE(model->hasCheckInLoop());

    ASSERT_TRUE(monitor->onUpdate);
    // The first online report starts the pending check-in.
    monitor->onUpdate(true);
    main.runDue();
    EXPECT_TRUE(model->isOnline());
    EXPECT_EQ(transport->sent().size(), 1u);
    ASSERT_TRUE(model->status());

    // Going offline cancels the running check-in; nothing is logged for it.
    holdJobs = true;
    model->checkIn(0);
    monitor->onUpdate(false);
    main.runDue();
    EXPECT_FALSE(model->isOnline());
    // The log is cleared so that only lines written by the cancelled check-in are checked.
    capture.clear();
    runJobs();
    EXPECT_FALSE(model->isCheckingIn());
    EXPECT_TRUE(accountLines(quorin::QuorinLogger::Level::warning).empty());
}

// A second caller for the same session joins the running check-in. A caller after a sign-in starts
// its own request, because the running one belongs to the old session.
TEST_F(AccountModelTest, CallersJoinTheRunningCheckInAndOneForAnotherSessionStartsAnew) {
    transport->reply(200, checkInBody("none"));
    transport->reply(200, checkInBody("none"));
    transport->reply(200, checkInBody("valid"));
    auto model = make();
    holdJobs = true;
    std::vector<bool> results;
    // Both callers arrive while the first request is held, so they share it: two `true` results,
    // one request.
    model->checkIn(0, [&](bool ok) { results.push_back(ok); });
    model->checkIn(0, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(model->isCheckingIn());
    runJobs();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(transport->sent().size(), 1u);

    // A check-in started signed out; the user signs in; a caller joins it.
    results.clear();
    // This check-in begins signed out, and the sign-in below changes the session before the next
    // caller arrives.
    model->checkIn(0, [&](bool ok) { results.push_back(ok); });
    model->adoptSignIn({"ACCT1234-5678", "ada@example.com", "Ada"}, "tok-A", "apple.user.1");
    model->checkIn(0, [&](bool ok) { results.push_back(ok); });
    // Held jobs are run twice so that both the signed-out request and the new session's request
    // reach their answers.
    runJobs();
    runJobs();
    // The first answer belongs to the signed-out session and is dropped; the joiner checked in anew.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    const auto sent = transport->sent();
    ASSERT_EQ(sent.size(), 3u);
    // The first queued reply went to the first pair of callers, so the second and third requests
    // are the signed-out one (no bearer) and the new session's one (`tok-A`).
    EXPECT_EQ(bearer(sent[1].request), std::nullopt);
    EXPECT_EQ(bearer(sent[2].request), "tok-A");
}

// A failed check-in still records when it ended. A call whose minimum interval (60 s) has not
// passed since then (10 s) is refused at once.
TEST_F(AccountModelTest, ACheckInWithinTheMinimumIntervalIsSkippedWithADebugLine) {
    transport->fail(quorin::URLError(quorin::URLError::cannotConnectToHost));
    auto model = make();
    model->checkIn(0);
    main.runDue();
    main.advance(10);
    bool result = true;
    // The result is read without running `main`: the callback is called synchronously with
    // `false`.
    model->checkIn(60, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_EQ(transport->sent().size(), 1u);
    EXPECT_TRUE(logged("Check-in skipped: the last one ended 10s ago")) << testing::PrintToString(accountLines());
}

// A check-in answer is applied to the session it was sent for. `none` keeps the account as is.
// `valid` updates e-mail and name only when the accountID matches. `expired` and `revoked` blank
// the token and keep it as the expired session token.
TEST_F(AccountModelTest, CheckInAnswersActOnTheSessionTheyWereAskedFor) {
    struct Case {
        const char* name;
        std::string body;
        quorin::StoredAccount expected;
        bool expectExpiredToken;
    };
    auto renamed = sampleAccount();
    renamed.email = "new@example.com";
    renamed.name = "Ada L";
    auto expired = sampleAccount("");
    const Case cases[] = {
        {"none: only the status", checkInBody("none"), sampleAccount(), false},
        {"valid with a new e-mail", checkInBody("valid", R"("account":{"accountID":"ACCT1234-5678","email":"new@example.com","name":"Ada L"})"),
         renamed, false},
        {"valid for another account", checkInBody("valid", R"("account":{"accountID":"OTHER","email":"x@y","name":"X"})"),
         sampleAccount(), false},
        {"expired", checkInBody("expired"), expired, true},
        {"revoked", checkInBody("revoked"), expired, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case keeps the writes of one case out of the next.
        store = std::make_shared<ScriptedAccountStore>();
        signedIn();
        transport->reply(200, c.body);
        auto model = make();
        bool applied = false;
        model->checkIn(0, [&](bool ok) { applied = ok; });
        main.runDue();
        EXPECT_TRUE(applied);
        EXPECT_EQ(model->account(), c.expected);
        EXPECT_EQ(store->value, c.expected);
        // Every case also applies the status carried in the body, whatever the account outcome.
        EXPECT_EQ(model->status()->productionVersion, "1.5");
        EXPECT_EQ(bearer(transport->last()), "tok-A");
        EXPECT_EQ(model->expiredSessionToken(), c.expectExpiredToken ? std::optional<std::string>("tok-A")
                                                                     : std::nullopt);
        if (c.expectExpiredToken) EXPECT_TRUE(logged("The session for account ACCT1234 expired"));
        EXPECT_EQ(model->notice(), std::nullopt);  // an expiry shows nothing by itself
    }
}

// Only the currently held token can be expired. Each real expiry bumps the session generation,
// which later answers use to tell stale sessions apart.
TEST_F(AccountModelTest, ExpiryTouchesOnlyTheHeldToken) {
    signedIn();
    auto model = make();
    // A token other than the held one changes neither the account nor the generation.
    model->expireSession("tok-OTHER");
    EXPECT_EQ(model->account(), sampleAccount());
    EXPECT_EQ(model->sessionGeneration(), 0u);

    // The matching token is blanked (`sampleAccount("")`) and the generation moves from 0 to 1.
    model->expireSession("tok-A");
    auto expected = sampleAccount("");
    EXPECT_EQ(model->account(), expected);  // identity, Apple user, e-mail and name stay
    EXPECT_TRUE(model->isSessionExpired());
    EXPECT_EQ(model->sessionGeneration(), 1u);

    model->expireSession("");  // an empty token is never a session
    EXPECT_EQ(model->sessionGeneration(), 1u);
}

// Signing out between request and answer raises the session, so the late answer is discarded
// entirely: no status, no account and no snapshot in the defaults.
TEST_F(AccountModelTest, AnAnswerForAnOlderSessionIsDropped) {
    transport->reply(200, checkInBody("expired"));
    signedIn();
    auto model = make();
    model->checkIn(0);
    model->signOut();  // between request and answer
    main.runDue();
    EXPECT_EQ(model->status(), std::nullopt);
    EXPECT_EQ(model->account(), std::nullopt);
    EXPECT_FALSE(defaults.data("Vornabel.serviceSnapshot"));
}

// Signed out (no account) and expired (empty token) both check in without a bearer. A `revoked`
// answer then leaves the held account untouched, while the status is still confirmed and cached.
TEST_F(AccountModelTest, SignedOutAndExpiredCheckInsSendNoTokenAndIgnoreTheSession) {
    for (const auto& held : {std::optional<quorin::StoredAccount>(), std::optional(sampleAccount(""))}) {
        store->value = held;
        transport->reply(200, checkInBody("revoked"));
        auto model = make();
        model->checkIn(0);
        main.runDue();
        EXPECT_EQ(bearer(transport->last()), std::nullopt);
        EXPECT_EQ(model->account(), held);
        ASSERT_TRUE(model->status());
        EXPECT_FALSE(model->statusIsProvisional());
        // The confirmed status is cached for the next launch.
        auto next = make();
        EXPECT_EQ(next->status(), model->status());
    }
}

// The hook captures each completion so the test decides when Apple answers. Only builds made with
// the app-store identity ask at all, and a `revoked` answer forgets the account only if the
// asked-about session is still the current one.
TEST_F(AccountModelTest, TheAppleCredentialCheckForgetsOnlyARevokedCurrentSession) {
    int asked = 0;
    std::function<void(std::optional<quorin::AppleCredentialState>, std::exception_ptr)> answer;
    credentialState = [&](const std::string& user, auto done) {
        ++asked;
        EXPECT_EQ(user, "apple.user.1");
        answer = done;
    };
    signedIn();
    // A direct build never asks Apple.
    auto direct = make();
    direct->checkAppleCredential();
    EXPECT_EQ(asked, 0);

    auto model = make(accountIdentity("1.4", "app-store"));
    model->checkAppleCredential();
    ASSERT_EQ(asked, 1);
    answer(quorin::AppleCredentialState::authorized, nullptr);
    main.runDue();
    EXPECT_TRUE(model->isSignedIn());

    // Revoked after the user signed in again with another token: nothing is forgotten.
    model->checkAppleCredential();
    // A new token is persisted before the answer arrives, so the `revoked` answer belongs to an
    // older session and is ignored.
    model->persist(sampleAccount("tok-B"));
    answer(quorin::AppleCredentialState::revoked, nullptr);
    main.runDue();
    EXPECT_EQ(model->account(), sampleAccount("tok-B"));

    model->checkAppleCredential();
    answer(quorin::AppleCredentialState::revoked, nullptr);
    main.runDue();
    EXPECT_EQ(model->account(), std::nullopt);
    EXPECT_TRUE(logged("Apple reports the credential revoked; forgetting the account"));

    // Signed out: nothing to ask.
    model->checkAppleCredential();
    EXPECT_EQ(asked, 3);
}

// Stopping removes the loop, cancels the in-flight check-in and drops pending sign-out tasks. A
// later start checks in immediately rather than waiting out the day.
TEST_F(AccountModelTest, StoppingCheckInsCancelsTheLoopTheCheckInAndTheSignOutRequests) {
    signedIn();
    transport->reply(200, checkInBody("none"));
    auto model = make();
    model->startCheckIns();
    main.runDue();
    ASSERT_EQ(transport->sent().size(), 1u);
    holdJobs = true;
    // Held jobs keep this check-in and the sign-out request pending so that stopping has something
    // to cancel.
    model->checkInNow();
    model->signOut();
    EXPECT_EQ(model->signOutTaskCount(), 1u);
    model->stopCheckIns();
    EXPECT_FALSE(model->hasCheckInLoop());
    EXPECT_EQ(model->signOutTaskCount(), 0u);
    // Released after the stop, the held check-in does not leave the model checking in.
    runJobs();
    EXPECT_FALSE(model->isCheckingIn());
    // No loop is left to wake: a day later nothing more was sent.
    holdJobs = false;
    // Two days pass with no further request, so no timer of the stopped loop survived.
    main.advance(2 * 86'400);
    EXPECT_EQ(transport->sent().size(), 1u);

    // Started again, it checks in at once.
    model->startCheckIns();
    main.runDue();
    EXPECT_EQ(transport->sent().size(), 2u);
}
