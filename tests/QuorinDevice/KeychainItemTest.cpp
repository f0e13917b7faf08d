/*
 * Checks KeychainItem over a fake keychain, and the Secret Service back end that secretStoreCalls
 * builds over an in-memory FakeSecretStore. A KeychainItem names a service, account and label, and
 * works through an injected call table. Save prefers the data-protection store, falls back to the
 * login store when that store reports it is missing, and removes a leftover login copy after a
 * protected save. Failures surface as KeychainFailure with a status code, a description without
 * the secret, and a message. The Secret Service tests check how GLib, D-Bus and libsecret errors
 * map to outcomes, how each outcome becomes a status per store, and that only calls allowed to
 * prompt ask the person.
 */
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <libsecret/secret.h>

#include "QuorinDevice/KeychainItem.hpp"
#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "support/core/FakeKeychain.hpp"
#include "support/core/FakeSecretStore.hpp"
#include "support/core/LogCapture.hpp"

namespace vornabel::test {
namespace {

using quorin::KeychainBytes;
using quorin::KeychainFailure;
using quorin::KeychainItem;
using Level = quorin::QuorinLogger::Level;
using Location = KeychainItem::Location;
namespace keychainItemStatus = quorin::keychain_status;

// Copies the string's characters into the byte vector that an item stores.
KeychainBytes keychainItemBytes(const std::string& text) { return KeychainBytes(text.begin(), text.end()); }

// Keeps whole quorin.keychain lines with their level, so tests can search the text.
std::vector<std::pair<Level, std::string>> keychainLines(const LogCapture& capture) {
    std::vector<std::pair<Level, std::string>> out;
    for (const auto& line : capture.lines())
        if (line.category == "quorin.keychain") out.emplace_back(line.level, line.text);
    return out;
}

class KeychainItemTest : public ::testing::Test {
protected:
    // Makes a fresh KeychainItem on each call, always over fake_'s calls. All state lives in
    // fake_, so separate item() calls see each other's writes.
    KeychainItem item() { return KeychainItem("com.zelto.Vornabel.account", "session", "Vornabel session", fake_.calls()); }
    FakeKeychain fake_;
    LogCapture capture_;
};

TEST_F(KeychainItemTest, WithoutTheProtectedStoreItemsLiveInTheLoginStore) {
    // Forcing missingEntitlement on every protected-store call makes save fall back to the login
    // store (false), where load and locate then find the item.
    fake_.forced[true] = keychainItemStatus::missingEntitlement;
    EXPECT_EQ(item().save(keychainItemBytes("one")), Location::login);
    EXPECT_EQ(fake_.text(false, "com.zelto.Vornabel.account", "session"), "one");
    EXPECT_EQ(item().load(), keychainItemBytes("one"));
    EXPECT_EQ(item().locate(), std::make_pair(keychainItemBytes("one"), Location::login));
    // Save, load and locate all meet the missing protected store, yet exactly one notice is
    // expected, and it names save.
    int notices = 0;
    for (const auto& [level, text] : keychainLines(capture_)) {
        if (level != Level::notice) continue;
        ++notices;
        EXPECT_NE(text.find("save(_:) → Data-protection keychain unavailable to this build; using the login keychain "
                            "for com.zelto.Vornabel.account"),
                  std::string::npos)
            << text;
    }
    EXPECT_EQ(notices, 1);
}

TEST_F(KeychainItemTest, TheProtectedCopyWinsAndAGoodSaveRemovesTheLoginCopy) {
    // With copies in both stores, load returns the protected one. A save then writes the protected
    // store and deletes the login copy.
    fake_.put(true, "com.zelto.Vornabel.account", "session", "protected");
    fake_.put(false, "com.zelto.Vornabel.account", "session", "login");
    EXPECT_EQ(item().load(), keychainItemBytes("protected"));
    EXPECT_EQ(item().save(keychainItemBytes("new")), Location::dataProtection);
    EXPECT_EQ(fake_.text(true, "com.zelto.Vornabel.account", "session"), "new");
    EXPECT_FALSE(fake_.item(false, "com.zelto.Vornabel.account", "session"));
}

TEST_F(KeychainItemTest, AFirstWriteAddsLabelAndAccessibilityASecondChangesOnlyTheBytes) {
    // The first write to each store adds the item with its label. Only the protected item gets the
    // after-first-unlock, this-device-only accessibility; the login item gets none.
    item().write(keychainItemBytes("a"), true);
    item().write(keychainItemBytes("b"), false);
    const auto protectedItem = fake_.item(true, "com.zelto.Vornabel.account", "session");
    EXPECT_EQ(protectedItem->label, "Vornabel session");
    EXPECT_EQ(protectedItem->accessible, quorin::KeychainAttributes::Accessible::afterFirstUnlockThisDeviceOnly);
    EXPECT_EQ(fake_.item(false, "com.zelto.Vornabel.account", "session")->accessible, std::nullopt);

    // Clearing the log isolates the next protected write. It must be a single update call, keyed
    // by the protected query, whose changes hold only the new bytes.
    fake_.clearLog();
    item().write(keychainItemBytes("c"), true);
    const auto calls = fake_.log();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "update");
    EXPECT_EQ(calls[0].attributes, item().query(true));
    quorin::KeychainAttributes onlyBytes;
    // Clearing itemClass leaves valueData as the only member set, the form the expected changes
    // take.
    onlyBytes.itemClass.clear();
    onlyBytes.valueData = keychainItemBytes("c");
    EXPECT_EQ(calls[0].changes, onlyBytes);
    // The label from the first add survives the update.
    EXPECT_EQ(fake_.item(true, "com.zelto.Vornabel.account", "session")->label, "Vornabel session");
}

// Deleting when nothing is stored neither throws nor logs. With copies in both stores, both are
// removed.
TEST_F(KeychainItemTest, DeletingWhatIsNowhereSucceedsSilently) {
    EXPECT_NO_THROW(item().store(std::nullopt));
    EXPECT_TRUE(keychainLines(capture_).empty());
    fake_.put(true, "com.zelto.Vornabel.account", "session", "x");
    fake_.put(false, "com.zelto.Vornabel.account", "session", "y");
    item().store(std::nullopt);
    EXPECT_FALSE(fake_.item(true, "com.zelto.Vornabel.account", "session"));
    EXPECT_FALSE(fake_.item(false, "com.zelto.Vornabel.account", "session"));
}

// Each case forces interactionNotAllowed on one call in one store. The run must then throw a
// KeychainFailure whose status, safe description and message all come from that code.
TEST_F(KeychainItemTest, OtherStatusesFailWithTheirCodeAndNeverLogTheBytes) {
    struct Case {
        const char* name;
        std::pair<std::string, bool> call;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"update", {"update", true}, [&] { (void)item().save(keychainItemBytes("s3cret")); }},
        {"read", {"copyMatching", true}, [&] { (void)item().load(); }},
        {"login read", {"copyMatching", false}, [&] { (void)item().load(); }},
        {"delete", {"delete", true}, [&] { item().store(std::nullopt); }},
    };
    for (const auto& c : cases) {
        // Clearing forcedCall per case leaves only that case's call failing.
        fake_.forcedCall.clear();
        fake_.forcedCall[c.call] = keychainItemStatus::interactionNotAllowed;
        try {
            c.run();
            // Reached only when the run did not throw.
            ADD_FAILURE() << c.name;
        } catch (const KeychainFailure& failure) {
            EXPECT_EQ(failure.status(), -25308) << c.name;
            EXPECT_EQ(failure.safeDescription(), "Keychain OSStatus=-25308");
            EXPECT_STREQ(failure.what(), "Keychain: User interaction is not allowed. (-25308)");
        }
    }
    // A status with no known text falls back to "unknown error" plus the code.
    EXPECT_STREQ(KeychainFailure(-1).what(), "Keychain: unknown error (-1)");
    // The bytes "s3cret" passed to save appear in no keychain log line.
    for (const auto& [level, text] : keychainLines(capture_)) EXPECT_EQ(text.find("s3cret"), std::string::npos);
    bool named = false;
    // The failed protected write is logged as an error naming the service and the safe
    // description.
    for (const auto& [level, text] : keychainLines(capture_))
        named |= level == Level::error &&
                 text.find("] write(_:dataProtection:) → Writing com.zelto.Vornabel.account to the data-protection "
                           "keychain failed Keychain OSStatus=-25308") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(KeychainItemTest, ACleanUpFailureAfterAGoodSaveIsOnlyAWarning) {
    // The delete of the login copy fails after the protected save has succeeded. Save still
    // reports the protected store, and only a warning is logged.
    fake_.forcedCall[{"delete", false}] = keychainItemStatus::interactionNotAllowed;
    EXPECT_EQ(item().save(keychainItemBytes("x")), Location::dataProtection);
    bool warned = false;
    for (const auto& [level, text] : keychainLines(capture_))
        warned |= level == Level::warning &&
                  text.find("A stale login-keychain copy of com.zelto.Vornabel.account remains; the saved item is "
                            "unaffected") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(KeychainItemTest, AResultThatIsNotBytesReadsAsNothing) {
    fake_.put(true, "com.zelto.Vornabel.account", "session", "x");
    // answerOtherObject makes the fake return a result that is not bytes, and read treats it as
    // absent.
    fake_.answerOtherObject = true;
    EXPECT_EQ(item().read(true), std::nullopt);
}

TEST(KeychainLocation, RawValuesNameTheStores) {
    // Raw names round-trip, and parsing is case-sensitive, so "Login" gives nullopt.
    EXPECT_EQ(quorin::rawValue(Location::dataProtection), "data-protection");
    EXPECT_EQ(quorin::keychainLocation("login"), Location::login);
    EXPECT_EQ(quorin::keychainLocation("Login"), std::nullopt);
}

// ---- the Secret Service back end, over an in-memory secret store ----

TEST(SecretServiceKeychain, ItemsCarryOurApplicationAndSearchesSeeOnlyOurs) {
    // Two items share service and account but differ in application. The application attribute
    // keeps them apart in one store.
    auto store = std::make_shared<FakeSecretStore>();
    const KeychainItem ours("com.zelto.Vornabel.account", "session", "Vornabel session",
                            quorin::secretStoreCalls(store, "com.zelto.Vornabel"));
    const KeychainItem theirs("com.zelto.Vornabel.account", "session", "Other",
                              quorin::secretStoreCalls(store, "org.example.Other"));
    EXPECT_EQ(ours.save(keychainItemBytes("token")), Location::dataProtection);
    // The attribute key of the saved item: application, service, account, and the store's raw name
    // as the keychain attribute.
    const quorin::SecretStore::Attributes key{{"application", "com.zelto.Vornabel"},
                                              {"service", "com.zelto.Vornabel.account"},
                                              {"account", "session"},
                                              {"keychain", "data-protection"}};
    ASSERT_EQ(store->items.count(key), 1u);
    EXPECT_EQ(store->items[key].label, "Vornabel session");
    // The other application's item finds nothing, though its service and account match.
    EXPECT_EQ(theirs.load(), std::nullopt);

    // An update replaces the secret and keeps the label; nothing deletes everything.
    store->items[key].label = "Renamed by the person";
    (void)ours.save(keychainItemBytes("token2"));
    // The update replaced only the secret, so a label changed outside the item is kept.
    EXPECT_EQ(store->items[key].secret, keychainItemBytes("token2"));
    EXPECT_EQ(store->items[key].label, "Renamed by the person");
    EXPECT_EQ(ours.load(), keychainItemBytes("token2"));
    ours.store(std::nullopt);
    // Deleting ours removed the only item, leaving the store empty.
    EXPECT_TRUE(store->items.empty());
}

// Without a Secret Service, save, load and delete each throw with notAvailable.
TEST(SecretServiceKeychain, WithoutASecretServiceTheKeychainAnswersUnavailable) {
    LogCapture capture;
    auto store = std::make_shared<FakeSecretStore>();
    store->unavailable = true;
    const KeychainItem item("com.zelto.Vornabel.account", "session", "Vornabel session",
                            quorin::secretStoreCalls(store, "com.zelto.Vornabel"));
    for (const auto& run : std::vector<std::function<void()>>{[&] { (void)item.save(keychainItemBytes("t")); },
                                                             [&] { (void)item.load(); },
                                                             [&] { item.store(std::nullopt); }}) {
        try {
            run();
            ADD_FAILURE();
        } catch (const KeychainFailure& failure) {
            EXPECT_EQ(failure.status(), keychainItemStatus::notAvailable);
        }
    }
    // The protected store's absence took the login path first.
    bool notice = false;
    for (const auto& [level, text] : keychainLines(capture)) notice |= level == Level::notice;
    EXPECT_TRUE(notice);
}

// Only no session bus at all, or nobody offering the Secret Service on it, means
// "no keyring"; a call that times out (the bus's 25 s limit too) or fails otherwise
// is a failure, which nothing takes for "nothing stored" or "nothing to delete".
TEST(SecretServiceKeychain, OnlyANoServiceErrorMeansNoKeyringAndATimeOutIsAFailure) {
    using Outcome = quorin::SecretStore::Outcome;
    using Stage = quorin::SecretCallStage;
    // Each case gives an error domain and code, whether it arose while reaching the bus or on it,
    // and the expected outcome. For some codes the stage decides: G_DBUS_ERROR_NO_SERVER is failed
    // on the bus but unavailable while connecting.
    const struct {
        const char* name;
        GQuark domain;
        int code;
        Stage stage;
        Outcome outcome;
    } cases[] = {
        {"the bus's own reply limit", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Stage::onTheBus, Outcome::failed},
        {"a call cut short", G_IO_ERROR, G_IO_ERROR_CANCELLED, Stage::onTheBus, Outcome::failed},
        {"the connection lost midway", G_IO_ERROR, G_IO_ERROR_CLOSED, Stage::onTheBus, Outcome::failed},
        {"another domain's error", G_FILE_ERROR, G_FILE_ERROR_NOENT, Stage::onTheBus, Outcome::failed},
        {"no bus at that address", G_IO_ERROR, G_IO_ERROR_NOT_FOUND, Stage::reachingTheBus, Outcome::unavailable},
        {"no bus to start without a display", G_IO_ERROR, G_IO_ERROR_FAILED, Stage::reachingTheBus,
         Outcome::unavailable},
        {"the bus timed out while connecting", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Stage::reachingTheBus,
         Outcome::failed},
        {"nobody offers the service", G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN, Stage::onTheBus,
         Outcome::unavailable},
        {"the bus's time-out, as a bus error", G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT, Stage::onTheBus, Outcome::failed},
        {"the bus gone midway", G_DBUS_ERROR, G_DBUS_ERROR_DISCONNECTED, Stage::onTheBus, Outcome::failed},
        {"no bus server midway", G_DBUS_ERROR, G_DBUS_ERROR_NO_SERVER, Stage::onTheBus, Outcome::failed},
        {"no bus server to connect to", G_DBUS_ERROR, G_DBUS_ERROR_NO_SERVER, Stage::reachingTheBus,
         Outcome::unavailable},
        {"a locked keyring", SECRET_ERROR, SECRET_ERROR_IS_LOCKED, Stage::onTheBus, Outcome::locked},
        {"the service's protocol error", SECRET_ERROR, SECRET_ERROR_PROTOCOL, Stage::onTheBus, Outcome::failed},
        {"no such object", SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT, Stage::onTheBus, Outcome::failed},
    };
    // Another example: G_IO_ERROR_TIMED_OUT is failed at both stages, while G_IO_ERROR_FAILED
    // while reaching the bus counts as unavailable.
    for (const auto& c : cases) EXPECT_EQ(quorin::outcomeOfError(c.domain, c.code, c.stage), c.outcome) << c.name;
}

// Each outcome keeps its own status, so a caller can tell a keyring that refused with nothing
// done (locked, or no Secret Service) from a call whose outcome is unknown (it failed).
TEST(SecretServiceKeychain, EachOutcomeAnswersItsOwnStatusInEachStore) {
    using Outcome = quorin::SecretStore::Outcome;
    // The expected status per store for each outcome. Only unavailable differs between stores:
    // missingEntitlement for the protected store, the status that makes save fall back to login,
    // and notAvailable for the login store.
    const struct {
        Outcome outcome;
        quorin::OSStatus protectedStatus;
        quorin::OSStatus loginStatus;
    } cases[] = {
        {Outcome::locked, keychainItemStatus::interactionNotAllowed, keychainItemStatus::interactionNotAllowed},
        {Outcome::unavailable, keychainItemStatus::missingEntitlement, keychainItemStatus::notAvailable},
        {Outcome::failed, keychainItemStatus::ioError, keychainItemStatus::ioError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        auto store = std::make_shared<FakeSecretStore>();
        store->everyCall = c.outcome;
        const auto calls = quorin::secretStoreCalls(store, "com.zelto.Vornabel");
        // Each store gets all four calls, with every call forced to the case's outcome.
        for (const bool protectedStore : {true, false}) {
            quorin::KeychainAttributes query;
            query.itemClass = "genericPassword";
            query.service = "com.zelto.Vornabel.account";
            query.account = "session";
            query.useDataProtectionKeychain = protectedStore;
            query.returnData = true;
            quorin::KeychainAttributes changes;
            changes.valueData = keychainItemBytes("t");
            quorin::KeychainAttributes item = query;
            item.valueData = keychainItemBytes("t");
            std::optional<quorin::KeychainResult> result;
            const quorin::OSStatus expected = protectedStore ? c.protectedStatus : c.loginStatus;
            // For a given outcome and store, copyMatching, add, update and remove must each answer
            // the same status.
            EXPECT_EQ(calls.copyMatching(query, &result), expected) << protectedStore;
            EXPECT_EQ(calls.add(item, nullptr), expected) << protectedStore;
            EXPECT_EQ(calls.update(query, changes), expected) << protectedStore;
            EXPECT_EQ(calls.remove(query), expected) << protectedStore;
        }
    }
    // Through a KeychainItem, a locked store throws -25308 and a failed one -36, with the messages
    // shown.
    auto store = std::make_shared<FakeSecretStore>();
    store->everyCall = Outcome::locked;
    const KeychainItem item("com.zelto.Vornabel.account", "session", "Vornabel session",
                            quorin::secretStoreCalls(store, "com.zelto.Vornabel"));
    try {
        (void)item.load();
        ADD_FAILURE();
    } catch (const KeychainFailure& failure) {
        EXPECT_EQ(failure.status(), -25308);
        EXPECT_EQ(failure.safeDescription(), "Keychain OSStatus=-25308");
    }
    store->everyCall = Outcome::failed;
    try {
        (void)item.load();
        ADD_FAILURE();
    } catch (const KeychainFailure& failure) {
        EXPECT_EQ(failure.status(), -36);
        EXPECT_STREQ(failure.what(), "Keychain: An I/O error occurred. (-36)");
    }
}

TEST(SecretServiceKeychain, BusErrorsTellANoServiceFromOneThatFailed) {
    using Outcome = quorin::SecretStore::Outcome;
    const struct {
        int code;
        Outcome outcome;
    } cases[] = {
        {G_DBUS_ERROR_SERVICE_UNKNOWN, Outcome::unavailable},      // nothing to start for the name
        {G_DBUS_ERROR_NAME_HAS_NO_OWNER, Outcome::unavailable},
        {G_DBUS_ERROR_SPAWN_CHILD_EXITED, Outcome::unavailable},   // the daemon could not be started
        {G_DBUS_ERROR_NO_REPLY, Outcome::failed},                  // there, but it did not answer
        {G_DBUS_ERROR_UNKNOWN_METHOD, Outcome::failed},            // a keyring that is gone (a refused prompt)
        {G_DBUS_ERROR_ACCESS_DENIED, Outcome::failed},
    };
    // Calls outcomeOfBusError directly. A name with no owner, or a daemon that could not be
    // started, counts as unavailable. No reply, an unknown method or denied access counts as
    // failed.
    for (const auto& c : cases) EXPECT_EQ(quorin::outcomeOfBusError(c.code), c.outcome) << c.code;
}

// Items never ask by themselves; a copy allowed to prompt asks once, and what the person
// answers decides. The same for the session store: only its prompted save may ask.
TEST(SecretServiceKeychain, OnlyACallAllowedToPromptAsksThePerson) {
    // The item is saved while the store is unlocked, and the store is then locked.
    auto store = std::make_shared<FakeSecretStore>();
    const auto calls = quorin::secretStoreCalls(store, "com.zelto.Vornabel");
    const KeychainItem item("com.zelto.Vornabel.account", "session", "Vornabel session", calls);
    (void)item.save(keychainItemBytes("token"));
    store->locked = true;

    // Returns the status of the KeychainFailure a call threw, or nullopt if the call succeeded.
    const auto status = [](const std::function<void()>& call) -> std::optional<quorin::OSStatus> {
        try {
            call();
        } catch (const KeychainFailure& failure) {
            return failure.status();
        }
        return std::nullopt;
    };
    // Quiet load and save on the locked store fail without any prompt.
    EXPECT_EQ(status([&] { (void)item.load(); }), keychainItemStatus::interactionNotAllowed);
    EXPECT_EQ(status([&] { (void)item.save(keychainItemBytes("t2")); }), keychainItemStatus::interactionNotAllowed);
    EXPECT_EQ(store->prompts, 0);

    store->personAccepts = false;
    // Each use of allowingPrompts() asks once. A refusal keeps the failure status; an acceptance
    // returns the stored bytes.
    EXPECT_EQ(status([&] { (void)item.allowingPrompts().load(); }), keychainItemStatus::interactionNotAllowed);
    EXPECT_EQ(store->prompts, 1);
    store->personAccepts = true;
    EXPECT_EQ(item.allowingPrompts().load(), keychainItemBytes("token"));
    EXPECT_EQ(store->prompts, 2);
    EXPECT_FALSE(item.allowsPrompts()) << "the item itself still never asks";

    // No keyring yet: a quiet save fails, a prompted one makes the keyring.
    auto fresh = std::make_shared<FakeSecretStore>();
    // With no keyring yet, a plain save fails with interactionNotAllowed without asking.
    // saveAllowingPrompt asks once, creates the keyring and stores the account.
    fresh->noKeyring = true;
    quorin::KeychainAccountStore sessions("com.zelto.Vornabel.account", "Account",
                                          quorin::secretStoreCalls(fresh, "com.zelto.Vornabel"));
    const quorin::StoredAccount account{"A1", "tok", "apple", "e@example.com", "E"};
    EXPECT_EQ(status([&] { sessions.save(account); }), keychainItemStatus::interactionNotAllowed);
    EXPECT_EQ(fresh->prompts, 0);
    sessions.saveAllowingPrompt(account);
    EXPECT_EQ(fresh->prompts, 1);
    // The account reads back equal to the one saved.
    EXPECT_EQ(sessions.load(), account);
}

}  // namespace
}  // namespace vornabel::test
