// The signed-in account in one Secret Service item: the document lives in the
// secret only, unreadable documents read as no account, and without a Secret
// Service every call fails instead of keeping the account anywhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "support/core/FakeDefaults.hpp"
#include "support/core/FakeSecretStore.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/SecretScan.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using quorin::KeychainAccountStore;
using quorin::KeychainBytes;
using quorin::KeychainFailure;
using quorin::StoredAccount;
using Level = quorin::QuorinLogger::Level;
namespace secretServiceAccountStoreStatus = quorin::keychain_status;

const std::string kToken = "FaKeToKeN-d41d8cd98f00b204e9800998ecf8427e-zz";
const std::string kApplication = "com.zelto.Vornabel";

const quorin::SecretStore::Attributes kSessionItem{{"application", kApplication},
                                                   {"service", "com.zelto.Vornabel.account"},
                                                   {"account", "session"},
                                                   {"keychain", "data-protection"}};

StoredAccount account(std::string token = kToken) {
    return StoredAccount{"acc-7f3e9b21", std::move(token), "001122.apple", "grown.up@example.org", "Robin Q"};
}

KeychainBytes secretServiceAccountStoreBytes(const std::string& text) { return KeychainBytes(text.begin(), text.end()); }
std::string text(const KeychainBytes& data) { return std::string(data.begin(), data.end()); }

class AccountStoreTest : public ::testing::Test {
protected:
    KeychainAccountStore store() {
        return KeychainAccountStore("com.zelto.Vornabel.account", "Account",
                                    quorin::secretStoreCalls(secrets_, kApplication));
    }
    // The store as the game makes it: with its note of whether the keyring may hold a sign-in.
    KeychainAccountStore notedStore() {
        return KeychainAccountStore("com.zelto.Vornabel.account", "Account",
                                    quorin::secretStoreCalls(secrets_, kApplication),
                                    KeychainAccountStore::HeldNote{&defaults_, kNoteKey});
    }
    [[nodiscard]] bool noted() const { return defaults_.boolean(kNoteKey) == true; }
    int warnings(const std::string& message) const {
        int count = 0;
        for (const auto& line : capture_.lines())
            count += line.category == "quorin.account" && line.level == Level::warning &&
                     line.text.ends_with("→ " + message);
        return count;
    }

    static constexpr const char* kNoteKey = "Vornabel.keyringMayHoldSignIn";
    std::shared_ptr<FakeSecretStore> secrets_ = std::make_shared<FakeSecretStore>();
    FakeDefaults defaults_;
    LogCapture capture_;
};

TEST_F(AccountStoreTest, AnAccountRoundTripsThroughOneItemWhoseSecretIsTheCompactDocument) {
    store().save(account());
    ASSERT_EQ(secrets_->items.size(), 1u);
    ASSERT_EQ(secrets_->items.count(kSessionItem), 1u);
    EXPECT_EQ(secrets_->items[kSessionItem].label, "Account");
    EXPECT_EQ(text(secrets_->items[kSessionItem].secret),
              R"({"accountID":"acc-7f3e9b21","appleUserID":"001122.apple","email":"grown.up@example.org",)"
              R"("name":"Robin Q","token":")" + kToken + R"("})");
    // Every load reads the keychain anew: a second store over the same service sees it.
    EXPECT_EQ(store().load(), account());

    // A new account replaces the old one in the same item.
    store().save(account("second-token"));
    EXPECT_EQ(secrets_->items.size(), 1u);
    EXPECT_EQ(store().load()->token, "second-token");
}

TEST_F(AccountStoreTest, SavingNothingDeletesTheItemAndSucceedsWhenNoneExists) {
    store().save(std::nullopt);  // nothing stored yet
    EXPECT_EQ(store().load(), std::nullopt);
    store().save(account());
    store().save(std::nullopt);
    EXPECT_TRUE(secrets_->items.empty());
    EXPECT_EQ(store().load(), std::nullopt);
}

TEST_F(AccountStoreTest, UnreadableDocumentsReadAsNoAccountWithAWarningAndStayUntilTheNextSave) {
    const std::vector<std::string> documents = {
        "{}",
        R"({"accountID":"a","token":"t","appleUserID":"u","email":"e"})",
        R"({"accountID":"a","token":null,"appleUserID":"u","email":"e","name":"n"})",
        R"({"accountID":"a","token":42,"appleUserID":"u","email":"e","name":"n"})",
        R"(["a","t","u","e","n"])",
        "not json at all",
        std::string("{\"accountID\":\"\xff\"}"),
        "",
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document);
        capture_.clear();
        secrets_->items[kSessionItem] = {secretServiceAccountStoreBytes(document), "Account"};
        EXPECT_EQ(store().load(), std::nullopt);
        EXPECT_EQ(store().load(), std::nullopt);
        EXPECT_EQ(warnings("The stored account could not be decoded and is ignored"), 2);
        EXPECT_EQ(text(secrets_->items[kSessionItem].secret), document);
    }
    store().save(account());
    EXPECT_EQ(store().load(), account());
}

TEST_F(AccountStoreTest, OtherMembersAreReadPastAndGoneAfterTheNextSave) {
    secrets_->items[kSessionItem] = {
        secretServiceAccountStoreBytes(R"({"name":"Robin Q","extra":{"x":[1,2]},"email":"grown.up@example.org","appleUserID":"001122.apple",)"
              R"("token":")" + kToken + R"(","accountID":"acc-7f3e9b21"})"),
        "Account"};
    const auto loaded = store().load();
    EXPECT_EQ(loaded, account());
    store().save(loaded);
    EXPECT_FALSE(quorin::json::parseDocument(text(secrets_->items[kSessionItem].secret)).contains("extra"));
}

TEST_F(AccountStoreTest, TextThatIsNotUtf8FailsBeforeAnythingIsWritten) {
    EXPECT_THROW(store().save(account("bad\xc3(")), quorin::json::JsonEncodeError);
    EXPECT_TRUE(secrets_->items.empty());
}

TEST_F(AccountStoreTest, WithoutASecretServiceEveryCallFailsAndNothingIsKeptElsewhere) {
    secrets_->unavailable = true;
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"save", [&] { store().save(account()); }},
        {"load", [&] { (void)store().load(); }},
        {"delete", [&] { store().save(std::nullopt); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const KeychainFailure& failure) {
            EXPECT_EQ(failure.status(), secretServiceAccountStoreStatus::notAvailable);
        }
    }
    secrets_->unavailable = false;
    EXPECT_TRUE(secrets_->items.empty());
    EXPECT_EQ(store().load(), std::nullopt);
}

// The status a store call failed with, or none when it did not fail.
template <class Call>
std::optional<quorin::OSStatus> accountStoreFailureOf(Call call) {
    try {
        call();
    } catch (const KeychainFailure& failure) {
        return failure.status();
    }
    return std::nullopt;
}

// A locked keyring that shows none of its items looks the same empty or holding our sign-in:
// the note of whether we ever stored one there decides. Without it the keyring holds nothing of
// ours; with it the sign-in could not be read. A keyring that shows our item locked is read as
// locked either way, and then the note is made, as is a readable item's.
TEST_F(AccountStoreTest, ALockedKeyringThatShowsNothingIsReadByTheNote) {
    struct Case {
        const char* name;
        bool hides;       // the locked keyring shows none of its items
        bool holdsOurs;   // our session is in it
        bool notedBefore;
        std::optional<quorin::OSStatus> failure;
        bool notedAfter;
    };
    const Case cases[] = {
        {"empty, hides, never stored", true, false, false, std::nullopt, false},
        {"empty, hides, stored before", true, false, true, secretServiceAccountStoreStatus::interactionNotAllowed, true},
        {"ours, hides, stored before", true, true, true, secretServiceAccountStoreStatus::interactionNotAllowed, true},
        {"ours, shows it locked, never noted", false, true, false, secretServiceAccountStoreStatus::interactionNotAllowed, true},
        {"empty, shows it is empty, never stored", false, false, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets_->items.clear();
        defaults_.values.clear();
        if (c.holdsOurs) secrets_->items[kSessionItem] = {KeychainAccountStore::encode(account()), "Account"};
        if (c.notedBefore) defaults_.set(kNoteKey, quorin::DefaultsValue::boolean(true));
        secrets_->locked = true;
        secrets_->hidesLocked = c.hides;
        EXPECT_EQ(accountStoreFailureOf([&] { EXPECT_EQ(notedStore().load(), std::nullopt); }), c.failure);
        EXPECT_EQ(noted(), c.notedAfter);
        EXPECT_EQ(secrets_->prompts, 0);
    }

    // Open again: a readable sign-in is noted too.
    defaults_.values.clear();
    secrets_->locked = false;
    secrets_->items[kSessionItem] = {KeychainAccountStore::encode(account()), "Account"};
    EXPECT_EQ(notedStore().load(), account());
    EXPECT_TRUE(noted());
}

// A load that looked past locked collections (the note was set) and found nothing of ours
// anywhere removes the note: the sign-in went away outside the game, and a locked keyring that
// shows nothing must not read as one that could not be read from then on. A load that failed
// leaves it.
TEST_F(AccountStoreTest, ALoadThatFindsNothingOfOursAnywhereRemovesTheNote) {
    using Outcome = quorin::SecretStore::Outcome;
    struct Case {
        const char* name;
        std::function<void(FakeSecretStore&)> state;
        std::optional<quorin::OSStatus> failure;
        bool notedAfter;
    };
    const Case cases[] = {
        {"open, nothing of ours", [](FakeSecretStore&) {}, std::nullopt, false},
        {"locked, shows it holds nothing of ours", [](FakeSecretStore& s) { s.locked = true; }, std::nullopt, false},
        {"no Secret Service", [](FakeSecretStore& s) { s.unavailable = true; },
         secretServiceAccountStoreStatus::notAvailable, true},
        {"the read failed", [](FakeSecretStore& s) { s.everyCall = Outcome::failed; },
         secretServiceAccountStoreStatus::ioError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets_ = std::make_shared<FakeSecretStore>();
        defaults_.set(kNoteKey, quorin::DefaultsValue::boolean(true));
        c.state(*secrets_);
        EXPECT_EQ(accountStoreFailureOf([&] { EXPECT_EQ(notedStore().load(), std::nullopt); }), c.failure);
        EXPECT_EQ(noted(), c.notedAfter);
        EXPECT_EQ(secrets_->prompts, 0);
    }

    // Signed in, then the item deleted in the password manager: a launch with the keyring open
    // drops the note, and the next one, with the keyring locked and showing nothing, is signed out.
    secrets_ = std::make_shared<FakeSecretStore>();
    notedStore().save(account());
    secrets_->items.clear();
    EXPECT_EQ(notedStore().load(), std::nullopt);
    EXPECT_FALSE(noted());
    secrets_->locked = true;
    secrets_->hidesLocked = true;
    EXPECT_EQ(accountStoreFailureOf([&] { EXPECT_EQ(notedStore().load(), std::nullopt); }), std::nullopt);
}

// The note is made before a sign-in is written, as a write the keyring answers late may still
// land. A write the keyring refused wrote nothing and puts the note back as it was, set or not;
// one whose outcome is unknown keeps it. Only a confirmed delete removes it.
TEST_F(AccountStoreTest, AWriteLeavesTheNoteAsItWasOnlyWhenTheKeyringRefusedIt) {
    using Outcome = quorin::SecretStore::Outcome;
    struct Case {
        const char* name;
        std::function<void(FakeSecretStore&)> state;
        bool prompted;
        std::optional<quorin::OSStatus> failure;
        bool alwaysNoted;  // set after the write whatever it was before; else as it was
    };
    const Case writes[] = {
        {"written", [](FakeSecretStore&) {}, false, std::nullopt, true},
        {"failed, may have landed", [](FakeSecretStore& s) { s.everyCall = Outcome::failed; }, false,
         secretServiceAccountStoreStatus::ioError, true},
        {"refused, locked", [](FakeSecretStore& s) { s.everyCall = Outcome::locked; }, false,
         secretServiceAccountStoreStatus::interactionNotAllowed, false},
        {"refused, no Secret Service", [](FakeSecretStore& s) { s.unavailable = true; }, false,
         secretServiceAccountStoreStatus::notAvailable, false},
        {"refused, a prompt dismissed", [](FakeSecretStore& s) {
             s.locked = true;
             s.personAccepts = false;
         }, true,
         secretServiceAccountStoreStatus::interactionNotAllowed, false},
        {"refused, no keyring made", [](FakeSecretStore& s) {
             s.noKeyring = true;
             s.personAccepts = false;
         }, true,
         secretServiceAccountStoreStatus::interactionNotAllowed, false},
    };
    for (const auto& c : writes)
        for (const bool notedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (notedBefore ? ", noted before" : ", not noted before"));
            secrets_ = std::make_shared<FakeSecretStore>();
            defaults_.values.clear();
            if (notedBefore) defaults_.set(kNoteKey, quorin::DefaultsValue::boolean(true));
            c.state(*secrets_);
            EXPECT_EQ(accountStoreFailureOf([&] {
                          if (c.prompted) notedStore().saveAllowingPrompt(account());
                          else notedStore().save(account());
                      }),
                      c.failure);
            EXPECT_EQ(noted(), c.alwaysNoted || notedBefore);
            if (!c.alwaysNoted) EXPECT_TRUE(secrets_->items.empty()) << "a refused write wrote nothing";
        }

    secrets_ = std::make_shared<FakeSecretStore>();
    notedStore().save(account());
    secrets_->everyCall = Outcome::failed;
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().saveAllowingPrompt(std::nullopt); }),
              secretServiceAccountStoreStatus::ioError);
    EXPECT_TRUE(noted()) << "a delete that failed";
    secrets_->everyCall.reset();
    notedStore().saveAllowingPrompt(std::nullopt);
    EXPECT_FALSE(noted()) << "a confirmed delete";
    EXPECT_TRUE(secrets_->items.empty());
}

// Deleting the sign-in (a sign-out, or a launch finishing one) from a locked keyring that shows
// nothing: where we never stored one, nothing of ours can be there, so it is done without asking;
// where we did, it is done only once the keyring was unlocked and the item is gone.
TEST_F(AccountStoreTest, ADeleteFromAKeyringThatHidesItsItemsAsksToUnlockOnlyWhereWeStoredOne) {
    secrets_->hidesLocked = true;
    secrets_->locked = true;
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().save(std::nullopt); }), std::nullopt);
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().saveAllowingPrompt(std::nullopt); }), std::nullopt);
    EXPECT_EQ(secrets_->prompts, 0);

    secrets_->locked = false;
    notedStore().save(account());
    secrets_->locked = true;
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().save(std::nullopt); }),
              secretServiceAccountStoreStatus::interactionNotAllowed);
    secrets_->personAccepts = false;
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().saveAllowingPrompt(std::nullopt); }),
              secretServiceAccountStoreStatus::interactionNotAllowed);
    EXPECT_EQ(secrets_->items.count(kSessionItem), 1u);
    EXPECT_TRUE(noted());
    secrets_->personAccepts = true;
    EXPECT_EQ(accountStoreFailureOf([&] { notedStore().saveAllowingPrompt(std::nullopt); }), std::nullopt);
    EXPECT_EQ(secrets_->prompts, 2);
    EXPECT_TRUE(secrets_->items.empty());
    EXPECT_FALSE(noted());
}

// Every way in and out of the store, with a token that is easy to find: it may
// sit only in the item's secret.
TEST_F(AccountStoreTest, TheTokenReachesNoLogLineAttributeLabelFileOrDefault) {
    quorin::QuorinLogger::resetForTesting();
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    auto& defaults = quorin::DefaultsStore::standard();

    store().save(account());
    (void)store().load();
    store().save(account());  // an update of an existing item
    for (const auto& document : {R"({"token":")" + kToken + R"("})", "{" + kToken, R"({"token":")" + kToken + "\"}x"}) {
        secrets_->items[kSessionItem] = {secretServiceAccountStoreBytes(document), "Account"};
        (void)store().load();
    }
    store().save(std::nullopt);
    try {
        store().save(account(kToken + "\xff"));
    } catch (const std::exception& failure) {
        quorin::QuorinLogger("account").error("Saving failed", failure);
    }
    secrets_->unavailable = true;
    for (const auto& call : std::vector<std::function<void()>>{[&] { store().save(account()); },
                                                              [&] { (void)store().load(); },
                                                              [&] { store().save(std::nullopt); }}) {
        try {
            call();
        } catch (const std::exception& failure) {
            quorin::QuorinLogger("account").error("The store failed", failure);
        }
    }
    secrets_->unavailable = false;
    store().save(account());
    (void)defaults.synchronize();

    EXPECT_GT(capture_.lines().size(), 5u);  // the paths above did log
    EXPECT_EQ(placesHolding(kToken, capture_, {home}), std::vector<std::string>{});
    for (const auto& visible : secrets_->visibleTexts()) EXPECT_EQ(visible.find(kToken), std::string::npos) << visible;
    EXPECT_NE(text(secrets_->items[kSessionItem].secret).find(kToken), std::string::npos);
}

}  // namespace
}  // namespace vornabel::test
