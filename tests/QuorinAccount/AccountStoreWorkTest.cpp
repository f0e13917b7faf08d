// The store's calls run on the store worker with a time limit: the model starts
// with its account not known yet, waits with what needs the account, and ends a
// store that never answers as a storage failure. Only a grown-up's own change
// lets the store prompt.
#include "AccountModelFixture.hpp"

using namespace vornabel::test;
using quorin::AccountModel;
using quorin::StorePrompt;

namespace {

const AccountModel::Notice kStoreNotice{
    "Account Storage Failed",
    "The account change could not be saved on this device. Sign in again after the next launch."};

}  // namespace

TEST_F(AccountModelTest, TheAccountIsNotKnownUntilTheStoreAnswersAndCheckInsWaitForIt) {
    signedIn();
    transport->reply(200, checkInBody("valid"));
    holdJobs = true;
    auto model = make();
    EXPECT_TRUE(model->isRestoring());
    EXPECT_EQ(model->account(), std::nullopt);
    EXPECT_EQ(store->loads, 0) << "nothing is read on the main executor";
    EXPECT_FALSE(logged("Account state at launch: device DEVICE01, signed in = true, session expired = false, "
                        "prerelease = unknown"));

    // A check-in asked for meanwhile, and a sign-in, wait: neither knows the session yet.
    model->startCheckIns();
    bool checkedIn = false;
    model->checkIn(0, [&](bool) { checkedIn = true; });
    model->signInWithAppleNatively();
    main.runDue();
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);

    runJobs();  // the store answers
    EXPECT_FALSE(model->isRestoring());
    EXPECT_FALSE(model->accountUnreadable());
    EXPECT_EQ(model->account(), sampleAccount());
    EXPECT_TRUE(logged("Account state at launch: device DEVICE01, signed in = true, session expired = false, "
                       "prerelease = unknown"));
    runJobs();  // the check-ins that waited
    EXPECT_TRUE(checkedIn);
    ASSERT_FALSE(transport->sent().empty());
    EXPECT_EQ(bearer(transport->sent().front().request), "tok-A") << "the first check-in carries the stored session";
}

TEST_F(AccountModelTest, AStoreThatNeverAnswersEndsAsAStorageFailureAndTheGameGoesOn) {
    signedIn();
    storeLimit = 10;
    transport->reply(200, checkInBody("none"));
    holdJobs = true;
    auto model = make();
    model->startCheckIns();
    main.advance(9.9);
    EXPECT_TRUE(model->isRestoring());
    EXPECT_EQ(model->notice(), std::nullopt);

    main.advance(0.2);
    EXPECT_FALSE(model->isRestoring());
    EXPECT_TRUE(model->accountUnreadable());
    EXPECT_EQ(model->account(), std::nullopt);
    EXPECT_EQ(model->notice(), kStoreNotice);
    EXPECT_EQ(model->pendingStorageNotice(), kStoreNotice);
    EXPECT_TRUE(logged("The stored account could not be loaded The keychain did not answer within 10 s"))
        << testing::PrintToString(accountLines());
    EXPECT_TRUE(logged("Account state at launch: device DEVICE01, signed in = false, session expired = false, "
                       "prerelease = unknown"));

    // The check-in goes on without a session; its service call is not the store's.
    const auto held = jobs.size();
    EXPECT_GE(held, 2u);
    jobs.back()();
    main.runDue();
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(bearer(transport->last()), std::nullopt);

    // A change while the store still hangs: held in memory, reported once its own limit passed.
    jobs.pop_back();
    model->clearNotice();
    std::optional<bool> saved;
    model->persist(sampleAccount("tok-B"), StorePrompt::never, [&](bool ok) { saved = ok; });
    EXPECT_EQ(model->account(), sampleAccount("tok-B"));
    main.advance(10.1);
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(suppressFlag());
    EXPECT_EQ(model->notice(), kStoreNotice);

    // The store comes back: jobs that were given up are skipped, nothing late is written or applied.
    runJobs();
    EXPECT_EQ(store->loads, 0);
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(model->account(), sampleAccount("tok-B"));
    EXPECT_TRUE(model->accountUnreadable());
}

// The device record read at launch replaces the one the model starts with, unless
// the restore was given up first: a late answer never changes this launch's identifier.
TEST_F(AccountModelTest, ADeviceRecordThatComesAfterTheRestoresLimitIsNotTaken) {
    const quorin::DeviceDescription fromKeyring{"RECORD01-CCCC-DDDD", "Test Model", "macOS 12.1", "en_GB"};
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late" : "in time");
        int reads = 0;
        readDevice = [&]() -> std::optional<quorin::DeviceDescription> {
            ++reads;
            if (late) main.advance(storeLimit + 1);  // the keyring answers only after the limit
            return fromKeyring;
        };
        holdJobs = true;
        auto model = make();
        EXPECT_EQ(model->device().id, "DEVICE01-AAAA-BBBB") << "until the keyring has answered";
        runJobs();
        EXPECT_EQ(reads, 1);
        EXPECT_FALSE(model->isRestoring());
        main.advance(60);
        runJobs();
        EXPECT_EQ(model->device().id, late ? "DEVICE01-AAAA-BBBB" : fromKeyring.id);
        EXPECT_TRUE(logged(std::string("Account state at launch: device ") + (late ? "DEVICE01" : "RECORD01") +
                           ", signed in = false, session expired = false, prerelease = unknown"))
            << testing::PrintToString(accountLines());
        capture.clear();
    }
}

TEST_F(AccountModelTest, OnlyAGrownUpsOwnChangeLetsTheStorePrompt) {
    struct Case {
        const char* name;
        std::function<void(AccountModel&)> act;
        StorePrompt expected;
    };
    const std::vector<Case> cases = {
        {"sign-in adopted",
         [](AccountModel& m) { m.adoptSignIn({"ACCT1234-5678", "ada@example.com", "Ada"}, "tok-N", "apple.user.1"); },
         StorePrompt::allowed},
        {"sign-out", [](AccountModel& m) { m.signOut(); }, StorePrompt::allowed},
        {"session expired by the service", [](AccountModel& m) { m.expireSession("tok-A"); }, StorePrompt::never},
        {"account summary from a check-in",
         [](AccountModel& m) { m.applyAccountSummary({"ACCT1234-5678", "new@example.com", "Ada"}, "tok-A"); },
         StorePrompt::never},
        {"forgotten after a revoked credential", [](AccountModel& m) { m.forgetAccount(); }, StorePrompt::never},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<ScriptedAccountStore>();
        signedIn();
        auto model = make();
        model->applyConnectivity(false);  // nothing goes to the service
        c.act(*model);
        main.runDue();
        ASSERT_EQ(store->prompts.size(), 1u);
        EXPECT_EQ(store->prompts[0], c.expected);
    }
}

TEST_F(AccountModelTest, ARefusedPromptEndsOnTheStorageNotice) {
    auto model = make();
    store->failSave = true;  // the person dismissed the keyring's prompt
    bool adopted = false;
    model->adoptSignIn({"ACCT1234-5678", "ada@example.com", "Ada"}, "tok-N", "apple.user.1", [&] { adopted = true; });
    main.runDue();
    EXPECT_TRUE(adopted);
    EXPECT_TRUE(model->isSignedIn()) << "the running game keeps the new session";
    EXPECT_EQ(model->notice(), kStoreNotice);
    EXPECT_TRUE(suppressFlag());
}

TEST_F(AccountModelTest, OnlyTheNewestSaveConfirmsWhatTheStoreHolds) {
    auto model = make();
    holdJobs = true;
    std::vector<std::optional<bool>> results(2);
    model->persist(sampleAccount("tok-1"), StorePrompt::never, [&](bool ok) { results[0] = ok; });
    model->persist(sampleAccount("tok-2"), StorePrompt::never, [&](bool ok) { results[1] = ok; });
    // The first lands; the second is still on its way, so the flag stays.
    jobs.front()();
    jobs.pop_front();
    main.runDue();
    EXPECT_EQ(results[0], true);
    EXPECT_TRUE(suppressFlag());
    // The second fails: the flag stays for the next launch and the notice shows.
    store->failSave = true;
    runJobs();
    EXPECT_EQ(results[1], false);
    EXPECT_TRUE(suppressFlag());
    EXPECT_EQ(model->notice(), kStoreNotice);
    EXPECT_EQ(store->value, sampleAccount("tok-1"));
    // A later good save clears both.
    store->failSave = false;
    EXPECT_EQ(persisted(*model, sampleAccount("tok-3")), std::nullopt);
    runJobs();
    EXPECT_FALSE(suppressFlag());
    EXPECT_EQ(model->notice(), std::nullopt);
}

TEST_F(AccountModelTest, DeletionWaitsForTheKeyringAndAJobBehindASlowOneGetsItsLimitToo) {
    signedIn();
    transport->reply(204, "{}");
    storeLimit = 10;
    promptLimit = 300;
    auto model = make();
    holdJobs = true;
    bool finished = false;
    model->deleteAccount([&] { finished = true; });
    jobs.front()();  // the service confirms
    jobs.pop_front();
    main.runDue();
    // The keyring's prompt is up: still deleting, and a quiet change queued behind it waits its turn.
    EXPECT_EQ(model->activity(), AccountModel::Activity::deleting);
    EXPECT_FALSE(finished);
    std::optional<bool> behind;
    model->persist(std::nullopt, StorePrompt::never, [&](bool ok) { behind = ok; });
    main.advance(299);
    EXPECT_FALSE(finished);
    EXPECT_EQ(behind, std::nullopt) << "its limit counts the prompt's ahead of it";
    main.advance(2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
    ASSERT_TRUE(model->notice());
    EXPECT_EQ(model->notice()->title, "Account Deleted");
    EXPECT_NE(model->notice()->text.find("could not be removed from this device"), std::string::npos);
    main.advance(10);
    EXPECT_EQ(behind, false);
}
