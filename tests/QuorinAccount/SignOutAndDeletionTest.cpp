/*
 * Checks account deletion and sign-out. Deletion sends an authenticated DELETE and maps its
 * status, the suppress-restore flag and store failures to exact notices and account outcomes. It
 * is refused unless signed in with a live token, and a confirmation that arrives after the session
 * changed is ignored. Sign-out forgets the account immediately and tells the service only when
 * online with a live token. An expired token stays current until the account is forgotten.
 */
#include "AccountModelFixture.hpp"

using namespace vornabel::test;
using quorin::AccountModel;

TEST_F(AccountModelTest, DeletionOutcomesLeaveTheExactNotices) {
    // Appended to a failure message when the suppress-restore flag shows an earlier account write
    // failed.
    const std::string suffix =
        "\n\nThe account change could not be saved on this device. Sign in again after the next launch.";
    struct Case {
        const char* name;
        int status;            // of the DELETE
        bool flagSet;          // an earlier write failed
        bool storeFailsAfter;  // the store cannot forget the account
        std::optional<AccountModel::Notice> notice;
        std::optional<quorin::StoredAccount> account;
    };
    // 401 expires the session (token blanked), 503 and 500 keep the account, and 204 forgets it.
    // The 204 notice gains an extra sentence when the store cannot remove the saved sign-in.
    const Case cases[] = {
        {"refused 401", 401, false, false,
         AccountModel::Notice{"Could Not Delete Account", "Your sign-in expired. Sign in with Apple again."},
         sampleAccount("")},
        {"unavailable", 503, false, false,
         AccountModel::Notice{"Could Not Delete Account", "The service is not available right now. Try again later."},
         sampleAccount()},
        {"refused with the flag set", 500, true, false,
         AccountModel::Notice{"Could Not Delete Account",
                              "The service could not complete the request (HTTP 500)." + suffix},
         sampleAccount()},
        {"deleted", 204, false, false,
         AccountModel::Notice{"Account Deleted", "Your Vornabel account has been deleted."}, std::nullopt},
        {"deleted, store fails", 204, false, true,
         AccountModel::Notice{"Account Deleted",
                              "Your Vornabel account has been deleted. The saved sign-in could not be removed from "
                              "this device. Vornabel will ignore it at launch."},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<ScriptedAccountStore>();
        signedIn();
        // Defaults are cleared so the restore flag is present only in the case that sets it below.
        defaults.values.clear();
        capture.clear();
        transport->reply(c.status, "{}");
        auto model = make();
        // Set after `make()`, so the flag counts only if it is read while the deletion runs.
        if (c.flagSet) defaults.set("Vornabel.suppressAccountRestore", quorin::DefaultsValue::boolean(true));
        // Set after `make()`, so the restore at construction still succeeds and only later saves
        // fail.
        store->failSave = c.storeFailsAfter;
        bool finished = false;
        model->deleteAccount([&] { finished = true; });
        EXPECT_EQ(model->activity(), AccountModel::Activity::deleting);
        main.runDue();
        EXPECT_TRUE(finished);
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
        EXPECT_EQ(model->notice(), c.notice);
        EXPECT_EQ(model->account(), c.account);
        EXPECT_EQ(transport->last().httpMethod(), "DELETE");
        EXPECT_EQ(bearer(transport->last()), "tok-A");
        EXPECT_TRUE(logged("Deleting account ACCT1234 at the user's request"));
        // Only refused deletions, status 400 and above, log a failure line with their status.
        if (c.status >= 400)
            EXPECT_TRUE(logged("The account deletion failed QuorinError.status(" + std::to_string(c.status) + ")"));
        // The deletion's own notice already says the sign-in stays; nothing else is pending.
        if (c.storeFailsAfter) EXPECT_EQ(model->pendingStorageNotice(), std::nullopt);
    }
}

// Neither a missing account nor an expired one (empty token) starts a deletion: the model stays
// idle and sends nothing.
TEST_F(AccountModelTest, DeletionIsRefusedWhileBusySignedOutOrExpired) {
    for (const auto& held : {std::optional<quorin::StoredAccount>(), std::optional(sampleAccount(""))}) {
        store->value = held;
        auto model = make();
        model->deleteAccount();
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
        EXPECT_TRUE(transport->sent().empty());
    }
}

// A new session persisted while the DELETE was held makes the 204 confirmation stale, so it
// neither shows a notice nor forgets the new account.
TEST_F(AccountModelTest, ADeletionConfirmedAfterTheSessionWasLostShowsNothing) {
    signedIn();
    transport->reply(204, "{}");
    auto model = make();
    holdJobs = true;
    model->deleteAccount();
    model->persist(sampleAccount("tok-NEW"));  // a new session meanwhile
    runJobs();
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_EQ(model->account(), sampleAccount("tok-NEW"));
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
}

// The account is gone before any held job runs. The DELETE to the service runs as a counted
// sign-out task, and its failure changes nothing for the user.
TEST_F(AccountModelTest, SignOutForgetsAtOnceAndTellsTheServiceOnlyWhenItCan) {
    signedIn();
    auto model = make();
    holdJobs = true;
    bool finished = false;
    model->signOut([&] { finished = true; });
    EXPECT_EQ(model->account(), std::nullopt);  // at once, before the keyring answered
    EXPECT_EQ(model->signOutTaskCount(), 1u);
    // Queued after `signOut` but before the held jobs run, so this reply answers the pending
    // DELETE.
    transport->reply(500, "");  // a failed DELETE changes nothing
    runJobs();
    EXPECT_EQ(store->value, std::nullopt);
    EXPECT_TRUE(finished);
    EXPECT_EQ(model->signOutTaskCount(), 0u);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->last().httpMethod(), "DELETE");
    EXPECT_EQ(bearer(transport->last()), "tok-A");
    EXPECT_EQ(model->notice(), std::nullopt);

    model->signOut();  // nothing left to sign out
    EXPECT_EQ(model->signOutTaskCount(), 0u);

    // Offline, or with an expired session, the service is not told.
    for (const auto& held : {sampleAccount(""), sampleAccount()}) {
        store->value = held;
        auto other = make();
        // Only the live-token model goes offline; the expired one is skipped because of its empty
        // token.
        if (!held.token.empty()) other->applyConnectivity(false);
        other->signOut();
        EXPECT_EQ(other->account(), std::nullopt);
        EXPECT_EQ(other->signOutTaskCount(), 0u);
    }
    // Still only the first DELETE reached the transport.
    EXPECT_EQ(transport->sent().size(), 1u);
}

// An expired session keeps its token for comparison, so late answers for it still count as
// current. Signing out forgets it, and an empty token never matches.
TEST_F(AccountModelTest, TheTokenOfAnExpiredSessionStaysCurrentUntilTheAccountIsForgotten) {
    signedIn();
    auto model = make();
    model->expireSession("tok-A");
    EXPECT_TRUE(model->isCurrentSession("tok-A"));
    EXPECT_FALSE(model->isCurrentSession("tok-B"));
    model->signOut();
    EXPECT_FALSE(model->isCurrentSession("tok-A"));
    EXPECT_FALSE(model->isCurrentSession(""));
}
