/*
 * Checks how the account model starts at launch and persists changes: the suppress-restore flag
 * and storage failures with their notice, whether a cached service snapshot is taken and marked
 * provisional, when persisting raises the session generation, and the flags derived from account
 * and status. Each model comes from the fixture's make(), which runs the main executor once, so
 * the restore has landed before any expectation. Table cases share one fixture and clear the
 * defaults and the log capture first.
 */
#include "AccountModelFixture.hpp"

#include "QuorinCore/Values/JsonSupport.hpp"

using namespace vornabel::test;
using quorin::AccountModel;
using quorin::StoredAccount;

namespace {

// The notice expected whenever the store fails a read or a write; the tests compare whole notices,
// so its text must match the model's exactly.
const AccountModel::Notice kStorageNotice{
    "Account Storage Failed",
    "The account change could not be saved on this device. Sign in again after the next launch."};

// Stores a snapshot as compact JSON bytes under the key the model reads at launch; only bundle,
// version and channel vary between cases.
void putSnapshot(FakeDefaults& defaults, const std::string& bundleID, const std::string& version,
                 const std::string& channel, std::optional<bool> isPrerelease = false) {
    quorin::ServiceStatus status;
    status.productionVersion = "1.4";
    status.isPrerelease = isPrerelease;
    status.minimumVersion = "1.0";
    const quorin::ServiceSnapshot snapshot{status, bundleID, version, {channel}, 1000};
    const std::string text = quorin::json::dumpCompact(snapshot.toJson());
    defaults.set("Vornabel.serviceSnapshot", quorin::DefaultsValue::data({text.begin(), text.end()}));
}

}  // namespace

TEST_F(AccountModelTest, RestoreAtLaunchFollowsTheSuppressFlagAndReportsStorageFailures) {
    struct Case {
        const char* name;
        bool flag;
        bool failLoad;
        bool failSave;
        bool expectAccount;
        bool expectStored;
        bool expectFlag;
        bool expectNotice;
    };
    // Columns: flag set before launch, load fails, save fails, then the expected model account,
    // stored value, flag after launch and notice. With the flag set the model erases the stored
    // account instead of restoring it.
    const Case cases[] = {
        {"restored", false, false, false, true, true, false, false},
        {"load fails", false, true, false, false, true, false, true},
        {"flag set: deleted", true, false, false, false, false, false, false},
        // The flag stays for the next launch and the user is told.
        {"flag set, delete fails", true, false, true, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.values.clear();
        capture.clear();
        // A fresh store for each case, since an earlier case's value and failure switches would
        // otherwise carry over.
        store = std::make_shared<ScriptedAccountStore>();
        store->value = sampleAccount();
        store->failLoad = c.failLoad;
        store->failSave = c.failSave;
        if (c.flag) defaults.set("Vornabel.suppressAccountRestore", quorin::DefaultsValue::boolean(true));

        auto model = make();
        EXPECT_EQ(model->account().has_value(), c.expectAccount);
        EXPECT_EQ(store->value.has_value(), c.expectStored);
        EXPECT_EQ(suppressFlag(), c.expectFlag);
        EXPECT_EQ(model->notice(), c.expectNotice ? std::optional(kStorageNotice) : std::nullopt);
        // The account screen shows it when it next appears, whatever clears `notice` first.
        EXPECT_EQ(model->pendingStorageNotice(), c.expectNotice ? std::optional(kStorageNotice) : std::nullopt);
        // No row raises the session generation, neither a restore nor a launch-time erase.
        EXPECT_EQ(model->sessionGeneration(), 0u);
        // logged compares the whole message after the line's arrow, so the status text must match
        // exactly.
        if (c.failLoad)
            EXPECT_TRUE(logged("The stored account could not be loaded Keychain OSStatus=-25291"))
                << testing::PrintToString(accountLines());
        if (c.failSave) EXPECT_TRUE(logged("The stored account could not be updated; restoration is disabled "
                                           "Keychain OSStatus=-25308"))
            << testing::PrintToString(accountLines());
    }
}

TEST_F(AccountModelTest, ThePendingStorageNoticeOutlivesOtherNoticesUntilAScreenTakesIt) {
    store->failLoad = true;
    // The authorizer reports a failure as soon as it is asked, so the sign-in ends within the next
    // runDue.
    authorizer = [](const quorin::AppleIDRequest&, auto done) {
        done({std::nullopt, std::make_exception_ptr(quorin::AppleAuthorizationError(
                                quorin::AppleAuthorizationError::Code::failed))});
    };
    auto model = make();
    model->clearNotice();  // a screen showed the storage notice: nothing is pending any more
    EXPECT_EQ(model->pendingStorageNotice(), std::nullopt);

    // The store still fails every load, so each new model starts with the storage notice pending
    // again.
    auto again = make();
    // A failed sign-in replaces the model's notice; the storage failure is still to be shown.
    again->signInWithAppleNatively();
    main.runDue();
    ASSERT_TRUE(again->notice());
    EXPECT_EQ(again->notice()->title, "Sign In Failed");
    EXPECT_EQ(again->takePendingStorageNotice(), kStorageNotice);
    EXPECT_EQ(again->pendingStorageNotice(), std::nullopt);

    // Once a save succeeds the failure no longer holds.
    auto third = make();
    ASSERT_TRUE(third->pendingStorageNotice());
    // The store only fails loads, so this save succeeds, and that success clears the pending
    // notice.
    EXPECT_EQ(persisted(*third, sampleAccount()), true);
    EXPECT_EQ(third->pendingStorageNotice(), std::nullopt);
}

TEST_F(AccountModelTest, TheCachedStatusIsProvisionalOnlyWhenAnotherVersionWroteIt) {
    struct Case {
        const char* name;
        std::optional<std::string> bundle;  // none: no snapshot
        std::string version;
        std::string channel;
        bool expectStatus;
        bool expectProvisional;
        const char* launchTail;
    };
    // A snapshot counts only when its bundle and channel match the running app; a different
    // version keeps the status but marks it provisional. launchTail is the expected end of the
    // launch log line.
    const Case cases[] = {
        {"no snapshot", std::nullopt, "", "", false, false, "prerelease = unknown"},
        {"this version", "com.zelto.Vornabel", "1.4", "direct", true, false, "prerelease = false"},
        // 1.5 against production 1.4 resolves to a prerelease, marked provisional.
        {"another version", "com.zelto.Vornabel", "1.3", "direct", true, true, "prerelease = true (provisional)"},
        {"another bundle", "com.zelto.Other", "1.4", "direct", false, false, "prerelease = unknown"},
        {"another channel", "com.zelto.Vornabel", "1.4", "app-store", false, false, "prerelease = unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.values.clear();
        capture.clear();
        if (c.bundle) putSnapshot(defaults, *c.bundle, c.version, c.channel);
        // Only the 1.3 row changes the running identity; every other row runs as 1.4 on direct, so
        // its difference comes from the snapshot alone.
        auto model = make(c.version == "1.3" ? accountIdentity("1.5") : accountIdentity());
        EXPECT_EQ(model->status().has_value(), c.expectStatus);
        EXPECT_EQ(model->statusIsProvisional(), c.expectProvisional);
        const std::string line = "Account state at launch: device DEVICE01, signed in = false, session expired = "
                                 "false, " + std::string(c.launchTail);
        EXPECT_TRUE(logged(line)) << testing::PrintToString(accountLines());
    }
}

TEST_F(AccountModelTest, AnUnreadableSnapshotIsIgnoredAndLeftInPlace) {
    defaults.set("Vornabel.serviceSnapshot", quorin::DefaultsValue::data({'{', 'x'}));
    auto model = make();
    EXPECT_EQ(model->status(), std::nullopt);
    // The model must leave an entry it cannot read in place, unchanged.
    EXPECT_EQ(defaults.data("Vornabel.serviceSnapshot"), (std::vector<std::uint8_t>{'{', 'x'}));
}

TEST_F(AccountModelTest, PersistRaisesTheGenerationOnlyWhenTheTokenOrIdentifierChanges) {
    auto model = make();
    StoredAccount a = sampleAccount();
    StoredAccount newEmail = a;
    newEmail.email = "other@example.com";
    StoredAccount newToken = newEmail;
    newToken.token = "tok-B";
    StoredAccount newID = newToken;
    newID.accountID = "ACCT9999";
    // Steps run in order on one model, so generations accumulate: a new e-mail keeps 1, a new
    // token or identifier adds one each, forgetting adds one, and nothing again adds none.
    const struct {
        const char* name;
        std::optional<StoredAccount> value;
        std::uint64_t generation;
    } steps[] = {
        {"nothing to nothing", std::nullopt, 0},
        {"an account", a, 1},
        {"the same account with another e-mail", newEmail, 1},
        {"a new token", newToken, 2},
        {"a new identifier", newID, 3},
        {"forgotten", std::nullopt, 4},
        {"nothing again", std::nullopt, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The store never fails in this test, so every save reports true and the flag stays clear.
        EXPECT_EQ(persisted(*model, step.value), true);
        EXPECT_EQ(model->sessionGeneration(), step.generation);
        EXPECT_EQ(model->account(), step.value);
        EXPECT_EQ(store->value, step.value);
        EXPECT_FALSE(suppressFlag());
    }
}

TEST_F(AccountModelTest, AFailedSaveKeepsTheNewAccountAndTheFlagUntilASaveSucceeds) {
    auto model = make();
    store->failSave = true;
    // The failed save reports false, yet the model keeps the account, sets the flag for the next
    // launch and shows the storage notice.
    EXPECT_EQ(persisted(*model, sampleAccount()), false);
    EXPECT_EQ(model->account(), sampleAccount());  // the running process works with it
    EXPECT_TRUE(suppressFlag());
    EXPECT_EQ(model->notice(), kStorageNotice);

    store->failSave = false;
    // One good save clears the flag, the notice and the pending storage notice together.
    EXPECT_EQ(persisted(*model, sampleAccount("tok-B")), true);
    EXPECT_FALSE(suppressFlag());
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_EQ(model->pendingStorageNotice(), std::nullopt);

    // A successful save leaves any other notice alone.
    model->expireSession("tok-B");
    // This leaves a notice titled T, which the next good save must not clear.
    model->fail(std::make_exception_ptr(quorin::QuorinError::status(503)), "tok-B", "T", "step");
    ASSERT_TRUE(model->notice());
    EXPECT_EQ(persisted(*model, sampleAccount("tok-C")), true);
    EXPECT_EQ(model->notice()->title, "T");
}

TEST_F(AccountModelTest, DerivedFlagsFollowTheAccountAndStatus) {
    auto model = make();
    EXPECT_TRUE(model->isOnline());  // no monitor: online from the start
    EXPECT_FALSE(model->isSignedIn());
    EXPECT_FALSE(model->isSessionExpired());
    // No status is known yet, so this does not count as a production release.
    EXPECT_FALSE(model->isProductionRelease());
    EXPECT_TRUE(model->isDirectDistribution());
    EXPECT_TRUE(model->diagnosticsAllowed());
    model->persist(sampleAccount());
    EXPECT_TRUE(model->isSignedIn());
    // An empty token marks the session expired rather than signed in.
    model->persist(sampleAccount(""));
    EXPECT_TRUE(model->isSessionExpired());
    EXPECT_FALSE(model->isSignedIn());

    auto watched = make({}, std::make_shared<quorin::NetworkConnectivity>([] {
                            return std::make_shared<FakePathMonitor>();
                        }));
    EXPECT_FALSE(watched->isOnline());  // the monitor reports the first state
}

TEST(InMemoryAccountStore, KeepsWhatItWasGivenUntilASaveReplacesIt) {
    quorin::InMemoryAccountStore empty;
    EXPECT_EQ(empty.load(), std::nullopt);
    empty.save(std::nullopt);
    EXPECT_EQ(empty.load(), std::nullopt);

    // An account given at construction is handed back until a save replaces or clears it.
    quorin::InMemoryAccountStore held(sampleAccount());
    EXPECT_EQ(held.load(), sampleAccount());
    held.save(sampleAccount("tok-B"));
    EXPECT_EQ(held.load(), sampleAccount("tok-B"));
    held.save(std::nullopt);
    EXPECT_EQ(held.load(), std::nullopt);
}
