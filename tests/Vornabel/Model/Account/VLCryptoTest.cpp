// The device identifier's keychain records, over the real Secret Service
// mapping and an in-memory secret store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"
#include "support/core/FakeSecretStore.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {
namespace {

using Level = quorin::QuorinLogger::Level;
using Attributes = quorin::SecretStore::Attributes;

// The application value every store call here is scoped to; items under any other application must
// stay invisible to SACrypto.
const std::string kCryptoApplication = "com.zelto.Vornabel";

quorin::KeychainBytes cryptoBytes(const std::string& text) { return quorin::KeychainBytes(text.begin(), text.end()); }

// Accepts only the 36-character form with dashes at 8, 13, 18 and 23 and digits or uppercase A to
// F elsewhere, so a lowercase identifier fails.
bool isUpperUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !(std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] >= 'A' && text[i] <= 'F')))
            return false;
    }
    return true;
}

// Builds the exact attribute map a record is stored under in the fake store, so the same map can
// later look up, count or overwrite that item.
Attributes recordItem(const std::string& key, const std::string& application = kCryptoApplication) {
    return {{"application", application}, {"account", key}, {"keychain", "data-protection"}};
}

class DeviceRecordTest : public ::testing::Test {
protected:
    // Each call builds a new SACrypto over the shared fake store, so the only state carried
    // between calls is in secrets_, as across separate launches.
    SACrypto crypto() const { return SACrypto(quorin::secretStoreCalls(secrets_, kCryptoApplication)); }
    std::vector<std::pair<Level, std::string>> lines() const {
        std::vector<std::pair<Level, std::string>> out;
        for (const auto& line : capture_.lines())
            if (line.category == "quorin.account") out.emplace_back(line.level, line.text.substr(line.text.find("→ ") + 4));
        return out;
    }
    bool logged(Level level, const std::string& message) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), std::make_pair(level, message)) != all.end();
    }
    std::vector<Attributes> records() const {
        std::vector<Attributes> out;
        for (const auto& [attributes, item] : secrets_->items)
            if (attributes.at("account").starts_with(SACrypto::keyPrefix)) out.push_back(attributes);
        return out;
    }

    // Tests that swap in a new store change what crypto() and records() see, since both read this
    // pointer at each call.
    std::shared_ptr<FakeSecretStore> secrets_ = std::make_shared<FakeSecretStore>();
    LogCapture capture_;
};

TEST_F(DeviceRecordTest, AnEmptyKeychainMakesOneRecordThatTheNextStartFindsAgain) {
    const std::string id = crypto().storedDeviceID();
    EXPECT_TRUE(isUpperUuid(id)) << id;
    EXPECT_TRUE(logged(Level::debug, "No keychain matches"));
    const auto made = records();
    ASSERT_EQ(made.size(), 1u);
    const std::string key = made.front().at("account");
    // The generated key is the prefix plus exactly 44 more characters, and the stored secret
    // decodes back to the same identifier and key.
    EXPECT_EQ(key.size(), SACrypto::keyPrefix.size() + 44);
    EXPECT_EQ(made.front().count("service"), 0u);  // the record names no service
    EXPECT_EQ(SACrypto::decode(std::string(secrets_->items[made.front()].secret.begin(),
                                           secrets_->items[made.front()].secret.end())),
              (SACrypto::Account{id, key}));

    // The session item of the same application is counted and passed over.
    secrets_->items[{{"application", kCryptoApplication},
                     {"service", "com.zelto.Vornabel.account"},
                     {"account", "session"},
                     {"keychain", "data-protection"}}] = {cryptoBytes("{}"), "Account"};
    // Clearing the capture leaves only the second launch's lines for the checks below.
    capture_.clear();
    EXPECT_EQ(crypto().storedDeviceID(), id);
    EXPECT_TRUE(logged(Level::debug, "Found 2 keychain matches"));
    // The search finds both items, but only the prefixed one is read as a record, so the
    // identifier is reused and no record is added.
    EXPECT_TRUE(logged(Level::debug, "Ignoring a keychain item with an unrecognized prefix"));
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(DeviceRecordTest, AnotherApplicationsItemsAreNeverSeenEvenUnderOurPrefix) {
    const std::string theirKey = std::string(SACrypto::keyPrefix) + "theirs";
    // A record under our prefix but another application, plus an unrelated item of theirs; neither
    // may be listed, read, replaced or removed.
    secrets_->items[recordItem(theirKey, "org.example.Other")] = {
        cryptoBytes(SACrypto::encode({"11111111-2222-4333-8444-555555555555", theirKey})), ""};
    secrets_->items[{{"application", "org.example.Other"}, {"account", "x"}, {"keychain", "data-protection"}}] = {
        cryptoBytes("secret"), "theirs"};

    EXPECT_TRUE(crypto().readAll().empty());
    EXPECT_TRUE(logged(Level::debug, "No keychain matches"));
    const std::string id = crypto().storedDeviceID();
    EXPECT_NE(id, "11111111-2222-4333-8444-555555555555");
    // Theirs are untouched, even by the delete that comes before each add.
    EXPECT_EQ(secrets_->items.size(), 3u);
    EXPECT_EQ(secrets_->items[recordItem(theirKey, "org.example.Other")].secret,
              cryptoBytes(SACrypto::encode({"11111111-2222-4333-8444-555555555555", theirKey})));
}

TEST_F(DeviceRecordTest, RecordsThatDoNotReadAreSkippedAndAMismatchedOneIsRemoved) {
    const std::string prefix(SACrypto::keyPrefix);
    struct Case {
        std::string name;
        std::string data;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"names another key", SACrypto::encode({"AAAAAAAA-0000-4000-8000-000000000000", prefix + "other"}), true},
        {"not JSON", "uniqueId=AAAA", false},
        {"lacks its key", R"({"uniqueId":"AAAAAAAA-0000-4000-8000-000000000000"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets_->items.clear();
        capture_.clear();
        secrets_->items[recordItem(prefix + "bad")] = {cryptoBytes(c.data), ""};
        const std::string id = crypto().storedDeviceID();
        EXPECT_NE(id, "AAAAAAAA-0000-4000-8000-000000000000");
        EXPECT_TRUE(isUpperUuid(id));
        EXPECT_EQ(secrets_->items.count(recordItem(prefix + "bad")), c.removed ? 0u : 1u);
        EXPECT_EQ(logged(Level::warning, "Stored account does not match the keychain item"), c.removed);
        EXPECT_EQ(crypto().storedDeviceID(), id);
    }
}

TEST_F(DeviceRecordTest, WhenSeveralRecordsExistTheFirstWinsAndTheOthersStay) {
    const std::string prefix(SACrypto::keyPrefix);
    // write adds without deleting first; record a supplies the identifier and record b is kept, so
    // a lookup does not prune extra records.
    crypto().write({"AAAAAAAA-0000-4000-8000-000000000001", prefix + "a"});
    crypto().write({"BBBBBBBB-0000-4000-8000-000000000002", prefix + "b"});
    EXPECT_EQ(crypto().storedDeviceID(), "AAAAAAAA-0000-4000-8000-000000000001");
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(DeviceRecordTest, AddingARecordThatExistsFailsWithTheDuplicateStatus) {
    const SACrypto::Account account{"AAAAAAAA-0000-4000-8000-000000000001",
                                    std::string(SACrypto::keyPrefix) + "a"};
    crypto().write(account);
    try {
        crypto().write(account);
        // Reached only if the second write did not throw; ADD_FAILURE marks the failure without
        // leaving the test.
        ADD_FAILURE();
    } catch (const SACrypto::Error& error) {
        // The message carries the store's duplicate status with its description, and
        // logDescription gives the error case name used in logs.
        EXPECT_EQ(std::string(error.what()),
                  "Failed because: Unable to store item: -25299 -- The specified item already exists in the keychain.");
        EXPECT_EQ(quorin::logDescription(error), "SACrypto.Error.failed");
    }
    // save() deletes first, so it replaces.
    EXPECT_EQ(crypto().save("CCCCCCCC-0000-4000-8000-000000000003", account.uniqueKey).uniqueId,
              "CCCCCCCC-0000-4000-8000-000000000003");
    // Removing a present item logs at info and an absent one at debug, neither throwing here; read
    // then finds nothing.
    crypto().remove(account.uniqueKey);
    EXPECT_TRUE(logged(Level::info, "Deleted a keychain item"));
    crypto().remove(account.uniqueKey);
    EXPECT_TRUE(logged(Level::debug, "Keychain item was already absent"));
    EXPECT_EQ(crypto().read(account.uniqueKey), std::nullopt);
}

TEST_F(DeviceRecordTest, AKeychainThatCannotBeSearchedFailsWithItsStatus) {
    // With the store unavailable the search itself fails: the error carries the status text, the
    // error log carries the numeric status, and no record is made instead.
    secrets_->unavailable = true;
    try {
        (void)crypto().storedDeviceID();
        ADD_FAILURE();
    } catch (const SACrypto::Error& error) {
        EXPECT_EQ(std::string(error.what()), "Failed because: A required entitlement isn't present.");
    }
    EXPECT_TRUE(logged(Level::error, "Failed to read keychain accounts, status -34018"));
    secrets_->unavailable = false;
    EXPECT_TRUE(secrets_->items.empty());
}

// The keychain calls' searches: our application always, the rest only when asked.
TEST_F(DeviceRecordTest, SearchesNeverReachBeyondOurApplicationAndSingleCallsNeedAnAccount) {
    // Uses the call table directly, beneath SACrypto, to check the scoping these calls add to
    // every query.
    const auto calls = quorin::secretStoreCalls(secrets_, kCryptoApplication);
    secrets_->items[recordItem("k1")] = {cryptoBytes("a"), "one"};
    secrets_->items[recordItem("k2", "org.example.Other")] = {cryptoBytes("b"), "two"};

    quorin::KeychainAttributes everything;
    everything.useDataProtectionKeychain = true;
    everything.returnAttributes = true;
    // Even with no account and a limit of 10, the listing holds only k1 from our application, with
    // its label and data-protection flag.
    everything.matchLimit = 10;
    std::optional<quorin::KeychainResult> result;
    ASSERT_EQ(calls.copyMatching(everything, &result), quorin::keychain_status::success);
    const auto& listed = std::get<quorin::KeychainAttributeList>(*result);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].account, "k1");
    EXPECT_EQ(listed[0].label, "one");
    EXPECT_EQ(listed[0].useDataProtectionKeychain, true);

    everything.useDataProtectionKeychain = false;  // the login store holds nothing of ours
    EXPECT_EQ(calls.copyMatching(everything, &result), quorin::keychain_status::itemNotFound);

    quorin::KeychainAttributes noAccount;
    noAccount.useDataProtectionKeychain = true;
    // Removing, or copying a single item, without an account is refused with -50 and changes
    // nothing, so neither can act on every item of the application.
    EXPECT_EQ(calls.remove(noAccount), -50);
    noAccount.returnData = true;
    noAccount.matchLimitOne = true;
    EXPECT_EQ(calls.copyMatching(noAccount, &result), -50);
    EXPECT_EQ(secrets_->items.size(), 2u);
}

// A launch reads or makes the record without a prompt. A locked keyring, none to
// write to, or no Secret Service fails the call: nothing is made or kept, and a
// later launch with the keyring open finds the one record there is, or makes it.
TEST_F(DeviceRecordTest, ALaunchNeverPromptsAndMakesARecordOnlyInAnOpenKeyring) {
    const std::string olderID = "AAAAAAAA-0000-4000-8000-000000000001";
    struct Case {
        const char* name;
        bool noKeyring;
        bool locked;
        bool unavailable;
        bool olderRecord;                          // one of ours, written by an earlier launch
        std::optional<quorin::OSStatus> failure;  // how the launch fails, if it does
    };
    const Case cases[] = {
        {"open keyring, no record", false, false, false, false, std::nullopt},
        {"open keyring with a record", false, false, false, true, std::nullopt},
        {"no keyring yet", true, false, false, false, quorin::keychain_status::interactionNotAllowed},
        {"locked keyring, no record of ours", false, true, false, false, quorin::keychain_status::interactionNotAllowed},
        {"locked keyring holding our record", false, true, false, true, quorin::keychain_status::interactionNotAllowed},
        {"no Secret Service", false, false, true, true, quorin::keychain_status::missingEntitlement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets_ = std::make_shared<FakeSecretStore>();
        // The older record is written while the store is still open; only the flags set after it
        // decide how this launch's read behaves.
        if (c.olderRecord) crypto().write({olderID, SACrypto::keyFor(olderID)});
        secrets_->noKeyring = c.noKeyring;
        secrets_->locked = c.locked;
        secrets_->unavailable = c.unavailable;

        std::optional<std::string> id;
        std::optional<quorin::OSStatus> failure;
        try {
            id = crypto().storedDeviceID();
        } catch (const SACrypto::Error& error) {
            failure = error.status();
        }
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(secrets_->prompts, 0) << "a launch never asks";
        // A record exists afterwards only if there was one before or this launch succeeded; a
        // failed launch never leaves a new one.
        EXPECT_EQ(records().size(), c.olderRecord || (id && !c.failure) ? 1u : 0u);
        if (c.olderRecord && id) {
            EXPECT_EQ(*id, olderID);
        }
        if (id) {
            EXPECT_TRUE(isUpperUuid(*id)) << *id;
        }

        // The keyring is open at the next launch: one record, the older one if there was one.
        secrets_->noKeyring = false;
        secrets_->locked = false;
        secrets_->unavailable = false;
        const std::string next = crypto().storedDeviceID();
        EXPECT_EQ(records().size(), 1u);
        if (c.olderRecord) {
            EXPECT_EQ(next, olderID);
        }
        if (id) {
            EXPECT_EQ(next, *id);
        }
        EXPECT_EQ(secrets_->prompts, 0);
    }
}

// The search lists our record but reading it fails (the keyring timed out, or was
// locked meanwhile): that is a failure of the whole read, never "no record", so no
// second record is made and the identifier stays the same for later launches.
TEST_F(DeviceRecordTest, AFailedReadOfAListedRecordFailsTheWholeReadAndMakesNothing) {
    using Outcome = quorin::SecretStore::Outcome;
    const std::string id = crypto().storedDeviceID();
    // Each outcome makes reads of listed items fail while the listing itself succeeds; both
    // readAll and storedDeviceID must throw instead of treating the record as absent.
    for (const Outcome answer : {Outcome::failed, Outcome::locked, Outcome::unavailable}) {
        SCOPED_TRACE(static_cast<int>(answer));
        capture_.clear();
        secrets_->readsOfItemsThere = answer;
        EXPECT_THROW((void)crypto().readAll(), SACrypto::Error);
        EXPECT_THROW((void)crypto().storedDeviceID(), SACrypto::Error);
        const auto logLines = lines();
        EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const auto& line) {
            return line.first == Level::error && line.second.starts_with("Failed to read keychain accounts, status ");
        }));
        EXPECT_EQ(records().size(), 1u) << "no second record";
        // Once reads work again the first identifier returns, showing nothing was replaced
        // meanwhile.
        secrets_->readsOfItemsThere.reset();
        EXPECT_EQ(crypto().storedDeviceID(), id);
    }
}

// A listing that a locked keyring kept short (-25308, with the items it could read): a
// readable record of ours is used, and only a listing with none fails, so that neither a
// locked copy hides a readable record nor a readable session item passes for "no record".
TEST_F(DeviceRecordTest, AShortListingUsesAReadableRecordAndFailsWithoutOne) {
    const std::string recordID = "AAAAAAAA-0000-4000-8000-000000000001";
    const std::string recordKey = SACrypto::keyFor(recordID);
    struct Case {
        const char* name;
        std::vector<std::string> readable;  // the accounts the short listing shows
        std::optional<std::string> id;      // none: the read fails as locked
    };
    const Case cases[] = {
        {"a readable record", {recordKey}, recordID},
        {"only the session item", {"session"}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets_ = std::make_shared<FakeSecretStore>();
        crypto().write({recordID, recordKey});
        secrets_->items[{{"application", kCryptoApplication},
                         {"service", "com.zelto.Vornabel.account"},
                         {"account", "session"},
                         {"keychain", "data-protection"}}] = {cryptoBytes("{}"), "Account"};
        auto calls = quorin::secretStoreCalls(secrets_, kCryptoApplication);
        // Wraps copyMatching so attribute listings show only the readable accounts and always
        // return interactionNotAllowed, filling the result only when something is shown; data
        // reads pass through to the real call.
        calls.copyMatching = [all = calls.copyMatching, readable = c.readable](
                                 const quorin::KeychainAttributes& query, std::optional<quorin::KeychainResult>* result) {
            if (!query.returnAttributes.value_or(false)) return all(query, result);
            std::optional<quorin::KeychainResult> everything;
            (void)all(query, &everything);
            quorin::KeychainAttributeList shown;
            for (const auto& item : std::get<quorin::KeychainAttributeList>(*everything))
                if (std::find(readable.begin(), readable.end(), item.account.value_or("")) != readable.end())
                    shown.push_back(item);
            if (!shown.empty()) *result = quorin::KeychainResult(shown);
            return quorin::keychain_status::interactionNotAllowed;
        };
        std::optional<std::string> id;
        std::optional<quorin::OSStatus> failure;
        try {
            id = SACrypto(calls).storedDeviceID();
        } catch (const SACrypto::Error& error) {
            failure = error.status();
        }
        EXPECT_EQ(id, c.id);
        // The read must fail with interactionNotAllowed exactly when no readable record of ours is
        // listed; a readable session item alone does not count as one.
        EXPECT_EQ(failure, c.id ? std::nullopt : std::optional(quorin::keychain_status::interactionNotAllowed));
        EXPECT_EQ(records().size(), 1u) << "no record made";
    }
}

}  // namespace
}  // namespace vornabel::test
