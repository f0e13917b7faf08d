/*
 * Drives VLAccount with a manual executor, fake defaults and a fake service transport, and checks
 * what it does with the service's status. Confirmed check-ins are mirrored into defaults, a cached
 * snapshot stays provisional, versions are compared for updates, waiting for status polls, and the
 * support form and app list share the account. A last test starts the whole application against a
 * loopback server. The fixture's make() wires every fake into the setup. checkIn() queues the
 * transport's reply before it starts the check-in and then runs due main-thread work, so the
 * result is applied by the time it returns.
 */
#include <gtest/gtest.h>

#include <deque>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "Vornabel/App/Shell/RootViewModel.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"
#include "Vornabel/App/Account/VLOurApps.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "VornabelSupport/Screen/DiagnosticSupportViewModel.hpp"
#include "VornabelSupport/Screen/SupportShared.hpp"
#include "support/core/FakeDefaults.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/LoopbackHttpServer.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/TestAccount.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

// The executor's time is the account's continuous clock.
struct ExecutorClock final : quorin::ContinuousClock {
    // Holds a reference to the executor, so the executor must be constructed first and must
    // outlive this clock.
    explicit ExecutorClock(const quorin::ManualExecutor& main) : main(main) {}
    [[nodiscard]] double now() const override { return main.now(); }
    const quorin::ManualExecutor& main;
};

// Wraps the given members in one JSON object and appends a session of "none". For example
// "\"isAppReview\":true" becomes {"isAppReview":true,"session":"none"}. The members must be
// non-empty, since they are joined with a comma.
std::string statusBody(const std::string& members) { return "{" + members + R"(,"session":"none"})"; }

class BridgeTest : public ::testing::Test {
protected:
    // Builds a fresh account from the shared test setup, with this fixture's transport, defaults,
    // executor and clock. Only the running version can be changed per call.
    std::unique_ptr<VLAccount> make(const std::string& version = "2.9.3") {
        VLAccountSetup setup = test::testAccountSetup();
        setup.identity.version = version;
        setup.transport = transport;
        setup.defaults = &defaults;
        setup.main = &main;
        setup.clock = &clock;
        // Background work runs inline by default. With holdJobs set it is queued in jobs instead,
        // so a test chooses when a check-in's worker half finishes.
        setup.background = [this](std::function<void()> job) {
            if (holdJobs) jobs.push_back(std::move(job));
            else job();
        };
        auto bridge = VLAccount::make(std::move(setup));
        main.runDue();  // the stored account is read: check-ins may start
        return bridge;
    }
    // The reply is queued before the model checks in. runDue() then applies the posted result on
    // the main executor, so flags can be read right after.
    void checkIn(VLAccount& bridge, const std::string& members) {
        transport->reply(200, statusBody(members));
        bridge.model().checkIn(0);
        main.runDue();
    }
    // Stores a cached service snapshot under the key the account reads at start. make() then
    // begins with this status as provisional, not confirmed.
    void putSnapshot(const std::string& version, const std::string& statusMembers) {
        const std::string text = R"({"status":{)" + statusMembers +
                                 R"(},"bundleID":"com.zelto.Vornabel","appVersion":")" + version +
                                 R"(","channel":"direct","checkedAt":1})";
        defaults.set("Vornabel.serviceSnapshot", quorin::DefaultsValue::data({text.begin(), text.end()}));
    }
    // A missing or non-boolean key reads as false.
    [[nodiscard]] bool flag(const char* key) const { return defaults.boolean(key).value_or(false); }

    quorin::ManualExecutor main;
    // Declared after main on purpose: members initialise in declaration order, and this binds a
    // reference to main.
    ExecutorClock clock{main};
    test::FakeDefaults defaults;
    std::shared_ptr<test::FakeServiceTransport> transport = std::make_shared<test::FakeServiceTransport>();
    // When true, the background hook queues jobs in the deque below and does not run them.
    bool holdJobs = false;
    std::deque<std::function<void()>> jobs;
};

TEST_F(BridgeTest, TheStatusSwitchesAreMirroredOnlyWhenConfirmedAndOnlyWhenTheyChange) {
    auto bridge = make();
    EXPECT_EQ(defaults.sets, 0);  // nothing known, and the defaults already read false

    checkIn(*bridge, R"("isAppReview":true,"isPrerelease":true,"productionVersion":"2.9")");
    EXPECT_TRUE(flag("isAppReview"));
    EXPECT_TRUE(flag("isPrerelease"));
    // A second, identical check-in, to show that unchanged values cause no further writes.
    checkIn(*bridge, R"("isAppReview":true,"isPrerelease":true,"productionVersion":"2.9")");
    // The same values are not written again.
    EXPECT_EQ(defaults.writes("isAppReview"), 1);
    EXPECT_EQ(defaults.writes("isPrerelease"), 1);

    checkIn(*bridge, R"("isAppReview":false,"productionVersion":"2.9")");  // prerelease unknown
    EXPECT_FALSE(flag("isAppReview"));
    // An absent isPrerelease reads false afterwards, rather than keeping the earlier true.
    EXPECT_FALSE(flag("isPrerelease"));
}

// The preset true flag and a cached snapshot that also says true both count for nothing until a
// real check-in agrees.
TEST_F(BridgeTest, AProvisionalStatusCountsForNothingUntilACheckInConfirmsIt) {
    defaults.set("isAppReview", quorin::DefaultsValue::boolean(true));
    putSnapshot("2.0", R"("isAppReview":true,"isPrerelease":false,"productionVersion":"3.0")");
    auto bridge = make();
    ASSERT_TRUE(bridge->model().statusIsProvisional());
    // The preset true has been cleared, although the cache says true, because the cached status is
    // not confirmed.
    EXPECT_FALSE(flag("isAppReview"));
    EXPECT_FALSE(bridge->hasConfirmedStatus());
    EXPECT_FALSE(bridge->isUpdateAvailable());  // a newer version, but only from the cache

    // The same members as the cache, now confirmed, so both the flag and the newer production
    // version take effect.
    checkIn(*bridge, R"("isAppReview":true,"isPrerelease":false,"productionVersion":"3.0")");
    EXPECT_TRUE(flag("isAppReview"));
    EXPECT_TRUE(bridge->hasConfirmedStatus());
    EXPECT_TRUE(bridge->isUpdateAvailable());
}

// Versions compare part by part as numbers. "2.10" against "2.9.3" is newer, because 10 > 9 in the
// second part. "1.2.0" against "1.2" is equal, so no update. Four parts, a suffix, an empty
// string, an oversized part or a non-numeric running version give no update.
TEST_F(BridgeTest, AnUpdateIsAvailableOnlyForANewerDottedProductionVersion) {
    const struct {
        const char* production;
        const char* running;
        bool available;
    } cases[] = {
        {"2.10", "2.9.3", true},  // parts compare as numbers
        {"1.3", "1.2.9", true},
        {"1.2.0", "1.2", false},
        {"1.2", "1.2.0", false},
        {"1.2.3.4", "1.0", false},
        {"1.2-beta", "1.0", false},
        {"", "1.0", false},
        {"1.9999999999", "1.0", false},
        {"2.0", "1.2b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.production) + " against " + c.running);
        // Cleared so that flags or a snapshot left by the previous case do not carry into the next
        // account.
        defaults.values.clear();
        auto bridge = make(c.running);
        checkIn(*bridge, std::string(R"("productionVersion":")") + c.production + "\"");
        ASSERT_TRUE(bridge->hasConfirmedStatus());
        EXPECT_EQ(bridge->isUpdateAvailable(), c.available);
    }
}

TEST_F(BridgeTest, WaitingForTheStatusChecksEveryTenthOfASecond) {
    auto bridge = make();
    std::optional<double> doneAt;
    // No status ever arrives here, so the wait ends at the 30 s deadline, at most one 0.1 s check
    // late.
    bridge->waitForStatus(30, [&] { doneAt = main.now(); });
    main.advance(40);
    ASSERT_TRUE(doneAt);
    EXPECT_NEAR(*doneAt, 30, 0.11);

    // A status that arrives at 2.35 s ends the wait at the next check.
    holdJobs = true;
    const double start = main.now();
    doneAt.reset();
    bridge->waitForStatus(30, [&] { doneAt = main.now(); });
    // With jobs held, this check-in's background half waits in the deque until the loop below runs
    // it at 2.35 s. The next 0.1 s check, at 2.4 s, ends the wait.
    transport->reply(200, statusBody(R"("productionVersion":"1.0")"));
    bridge->model().checkIn(0);
    main.advance(2.35);
    while (!jobs.empty()) {
        jobs.front()();
        jobs.pop_front();
    }
    main.advance(1);
    ASSERT_TRUE(doneAt);
    EXPECT_NEAR(*doneAt - start, 2.4, 0.011);

    // Cancelled: at the next check, without waiting for the deadline.
    auto fresh = make();
    bool cancelled = false;
    doneAt.reset();
    const double begin = main.now();
    fresh->waitForStatus(30, [&] { doneAt = main.now(); }, [&] { return cancelled; });
    main.advance(0.5);
    cancelled = true;
    // Cancelled at 0.5 s. The next 0.1 s check, at 0.6 s, sees it, well before the 30 s deadline.
    main.advance(0.15);
    ASSERT_TRUE(doneAt);
    EXPECT_LT(*doneAt - begin, 0.65 + 1e-9);
}

TEST_F(BridgeTest, TheSupportFormBecomesSendableOnceSignedIn) {
    test::StoreRig rig;
    quorin::ManualExecutor executor;
    DiagnosticSupportModel draft{*rig.store, executor, rig.clock, std::string("TestOS 1")};
    auto bridge = make();
    // The form's shared support account and the bridge's are one object, so signing in through the
    // model reaches the form.
    EXPECT_EQ(&sharedSupportAccount(), &bridge->supportAccount());
    DiagnosticSupportViewModel form(draft, bridge->supportAccount(), [] {});
    form.setDescription(QStringLiteral("The rocket froze"));
    EXPECT_FALSE(form.canSend());
    EXPECT_FALSE(form.isSignedIn());

    bridge->model().adoptSignIn({"ACCT1234", "ada@example.com", "Ada"}, "tok-A", "apple.1");
    EXPECT_TRUE(form.isSignedIn());
    EXPECT_TRUE(form.canSend());
    EXPECT_EQ(bridge->supportAccount().account()->email, "ada@example.com");

    // Expiring the session that holds this token signs the form out again.
    bridge->model().expireSession("tok-A");
    EXPECT_FALSE(form.canSend());

    // The service switching diagnostics off keeps the form from sending.
    bridge->model().adoptSignIn({"ACCT1234", "ada@example.com", "Ada"}, "tok-B", "apple.1");
    // Signed in again under a new token. Only the check-in's diagnosticsEnabled false stops
    // sending.
    checkIn(*bridge, R"("diagnosticsEnabled":false)");
    EXPECT_FALSE(form.canSend());
}

// The app list's client uses the same configuration and identity as the account model's client.
TEST_F(BridgeTest, TheAppListAsksThroughTheAccountsClient) {
    auto bridge = make();
    EXPECT_EQ(bridge->ourApps()->client().configuration(), bridge->model().client().configuration());
    EXPECT_EQ(bridge->ourApps()->client().identity(), bridge->model().client().identity());
    EXPECT_FALSE(bridge->ourApps()->hidesThisProject());
}

// The whole application: it builds the bridge at start, checks in with the
// service (a loopback server here), and the root view, the support form and
// Our Apps all use that one account.
TEST(VLAccountApp, TheApplicationStartsWithTheBridgeAndChecksIn) {
    test::LoopbackHttpServer server;
    // The loopback server answers every check-in with production version 9.0, newer than the test
    // identity's version, so the root view later shows the update alert.
    server.route("/vornabel/v1/devices/check-in",
                 {200, R"({"productionVersion":"9.0","isPrerelease":false,"session":"none"})"});
    test::TempDir dir;
    AppOptions options;
    options.storeFile = dir / "default.store";
    options.splashMedia = SplashMedia{dir / "no-media"};
    options.availableArea = WindowSize{875, 875};
    options.startCrashReports = false;
    options.preloadWrongVideos = [] {};
    // The account is built from the shared test setup, pointed at the loopback server's base URL.
    options.makeAccount = test::testAccount(test::testAccountSetup(server.url("")));
    VornabelApp app(options);
    ASSERT_TRUE(app.show());

    // The check-in runs on a worker against a server thread: late on a loaded machine.
    EXPECT_TRUE(test::waitUntil([&] { return app.account().hasConfirmedStatus(); }, 30000));
    // One check-in only, and as a POST whose body carries the test device identifier.
    EXPECT_EQ(server.count("/vornabel/v1/devices/check-in"), 1);
    const auto received = server.received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().method, "POST");
    EXPECT_NE(received.front().body.find("TESTDEVICE-0000"), std::string::npos);
    // The running app's account is the one the static accessor returns, and the one shared with
    // the support form and Our Apps below.
    EXPECT_EQ(VLAccount::current(), &app.account());
    // The root view's confirmed status names a newer version.
    EXPECT_TRUE(test::waitUntil([&] { return app.rootViewModel()->showUpdateAlert(); }, 30000));
    EXPECT_EQ(&sharedSupportAccount(), &app.account().supportAccount());
    EXPECT_EQ(sharedOurApps(), app.account().ourApps());
    EXPECT_TRUE(app.account().model().hasCheckInLoop());
}

}  // namespace
}  // namespace vornabel
