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
    int warnings(const std::string& message) const {
        int count = 0;
        for (const auto& line : capture_.lines())
            count += line.category == "quorin.account" && line.level == Level::warning &&
                     line.text.ends_with("→ " + message);
        return count;
    }

    std::shared_ptr<FakeSecretStore> secrets_ = std::make_shared<FakeSecretStore>();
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
