// The game's account configuration: the carry-over of an earlier sign-in, the
// device record, and a service client that asks the connectivity monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"
#include "Vornabel/Model/Account/VLQuorin.hpp"
#include "support/core/FakeKeychain.hpp"
#include "support/core/FakeSecretStore.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using quorin::DefaultsValue;
using quorin::StoredAccount;
using Level = quorin::QuorinLogger::Level;
namespace quorinStatus = quorin::keychain_status;

// A session store that counts its reads and can be made to fail.
class ScriptedStore final : public quorin::AccountStore {
public:
    std::optional<StoredAccount> held;
    bool failLoad = false;
    bool failSave = false;
    int loads = 0;

    std::optional<StoredAccount> load() override {
        ++loads;
        if (failLoad) throw quorin::KeychainFailure(quorinStatus::interactionNotAllowed);
        return held;
    }
    void save(const std::optional<StoredAccount>& account) override {
        if (failSave) throw quorin::KeychainFailure(quorinStatus::notAvailable);
        held = account;
    }
};

// Each test gets its own temporary defaults file, keychain, scripted store and log capture, so no
// test sees another's older data or stored session.
class CarryOverTest : public ::testing::Test {
protected:
    // Builds the older item over the fixture keychain's calls, so carryOver reads and deletes in
    // that same keychain.
    quorin::KeychainItem earlier() { return VLQuorin::earlierItem(keychain_.calls()); }
    // Writes the older text with true as the first argument; earlierGone checks both values of
    // that argument, so a copy left under either one counts as still there.
    void putEarlier(const std::string& text) { keychain_.put(true, "Vornabel", "appleUserID", text); }
    bool earlierGone() const {
        return !keychain_.item(true, "Vornabel", "appleUserID") && !keychain_.item(false, "Vornabel", "appleUserID");
    }
    bool defaultsGone() const {
        return !defaults_.object("hasSignedInWithApple") && !defaults_.object("appleUserID");
    }
    // Keeps only lines in the quorin.account category and cuts each down to the text after the "→
    // " marker; the + 4 skips the arrow's three UTF-8 bytes and the following space.
    std::vector<std::pair<Level, std::string>> lines() const {
        std::vector<std::pair<Level, std::string>> out;
        for (const auto& line : capture_.lines())
            if (line.category == "quorin.account") out.emplace_back(line.level, line.text.substr(line.text.find("→ ") + 4));
        return out;
    }

    // Members are built in declaration order, so folder_ must come before defaults_, whose file
    // path is taken from it.
    TempDir folder_;
    quorin::DefaultsStore defaults_{folder_ / "defaults.json"};
    FakeKeychain keychain_;
    ScriptedStore store_;
    LogCapture capture_;
};

TEST_F(CarryOverTest, WithNoOlderDataNothingIsReadOrDeleted) {
    // With no older keychain text and no defaults keys, carryOver does not read the store at all
    // and logs nothing.
    VLQuorin::carryOver(store_, defaults_, earlier());
    EXPECT_EQ(store_.loads, 0);
    // Only lookups are allowed here: no add, update or delete call may be recorded.
    for (const auto& call : keychain_.log()) EXPECT_EQ(call.function, "copyMatching");
    EXPECT_TRUE(lines().empty());
}

TEST_F(CarryOverTest, TheKeychainsAppleUserIDBecomesAnAccountWithoutASession) {
    putEarlier("001234.abcdef");
    defaults_.set("hasSignedInWithApple", DefaultsValue::boolean(true));
    // The flag is set but the defaults ID is empty, so the keychain's text is the one carried
    // over.
    defaults_.set("appleUserID", DefaultsValue::text(""));
    VLQuorin::carryOver(store_, defaults_, earlier());

    ASSERT_TRUE(store_.held);
    // The account ID is the SHA-256 of "apple:" followed by the user ID, in base64url: 32 digest
    // bytes give 43 characters without padding, which the size check below confirms.
    const std::string accountID = quorin::QuorinToken::sha256Base64URL("apple:001234.abcdef");
    // The carried account holds only the new ID and the user ID; the other three text fields stay
    // empty, so it has no session.
    EXPECT_EQ(*store_.held, (StoredAccount{accountID, "", "001234.abcdef", "", ""}));
    EXPECT_EQ(accountID.size(), 43u);
    EXPECT_TRUE(quorin::QuorinToken::isWellFormed(accountID));
    // A single notice line names just the first eight characters of the account ID.
    EXPECT_EQ(lines(), (std::vector<std::pair<Level, std::string>>{
                           {Level::notice, "Carried over the earlier sign-in of account " + accountID.substr(0, 8)}}));
    EXPECT_TRUE(earlierGone());
    EXPECT_TRUE(defaultsGone());
}

TEST_F(CarryOverTest, WhichAppleUserIDIsCarriedOver) {
    struct Case {
        std::string name;
        std::optional<std::string> keychain;
        std::optional<bool> flag;
        std::optional<std::string> defaultsID;
        std::optional<std::string> carried;
    };
    // Expected rule: the defaults ID wins only when the flag is true and the text is non-empty;
    // otherwise a non-empty keychain text is used; otherwise nothing is carried.
    const std::vector<Case> cases = {
        {"defaults win while their flag is set", "A", true, "B", "B"},
        {"the flag unset: the keychain's", "A", false, "B", "A"},
        {"flag set but an empty text: the keychain's", "A", true, "", "A"},
        {"the defaults ignored without the flag", std::nullopt, false, "B", std::nullopt},
        {"the flag alone gives nothing", std::nullopt, true, std::nullopt, std::nullopt},
        {"an empty keychain text gives nothing", "", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        quorin::DefaultsStore defaults(folder / "defaults.json");
        FakeKeychain keychain;
        ScriptedStore store;
        if (c.keychain) keychain.put(true, "Vornabel", "appleUserID", *c.keychain);
        if (c.flag) defaults.set("hasSignedInWithApple", DefaultsValue::boolean(*c.flag));
        if (c.defaultsID) defaults.set("appleUserID", DefaultsValue::text(*c.defaultsID));

        // earlierAccount is given the keychain text directly and must agree with carryOver on
        // whether anything is found.
        EXPECT_EQ(VLQuorin::earlierAccount(defaults, c.keychain).has_value(), c.carried.has_value());
        VLQuorin::carryOver(store, defaults, VLQuorin::earlierItem(keychain.calls()));
        // Every case has some older data, even the ones that carry nothing, so the store is read
        // exactly once each time.
        EXPECT_EQ(store.loads, 1);
        // Compares only the carried user ID; an empty store must match an expected nullopt.
        EXPECT_EQ(store.held ? std::optional(store.held->appleUserID) : std::nullopt, c.carried);
        // Whatever was found, the older places are cleared.
        EXPECT_FALSE(keychain.item(true, "Vornabel", "appleUserID"));
        EXPECT_FALSE(defaults.object("hasSignedInWithApple"));
        EXPECT_FALSE(defaults.object("appleUserID"));
    }
}

// A session already in the store is left exactly as it was; the older data is still deleted, and
// no notice is logged because nothing was carried.
TEST_F(CarryOverTest, AStoredSessionWinsAndTheOlderDataGoes) {
    const StoredAccount signedIn{"acc-1", "tok", "001.x", "a@b.c", "Ann"};
    store_.held = signedIn;
    putEarlier("001234.abcdef");
    VLQuorin::carryOver(store_, defaults_, earlier());
    EXPECT_EQ(store_.held, signedIn);
    EXPECT_TRUE(earlierGone());
    EXPECT_TRUE(lines().empty());
}

TEST_F(CarryOverTest, AStoreThatFailsKeepsTheOlderDataAndEachLaunchTriesAgain) {
    // The first pass fails on load and the second on save; the store, keychain and defaults from
    // the first pass carry into the second.
    for (const bool failLoad : {true, false}) {
        SCOPED_TRACE(failLoad ? "load fails" : "save fails");
        store_.failLoad = failLoad;
        store_.failSave = !failLoad;
        putEarlier("001234.abcdef");
        defaults_.set("hasSignedInWithApple", DefaultsValue::boolean(true));
        // Two runs stand for two launches: because the failure leaves the older data in place, the
        // next launch finds it and tries again.
        for (int launch = 0; launch < 2; ++launch) {
            // Cleared first so each launch's lines are checked on their own; the error line ends
            // with the numeric status thrown by the store.
            capture_.clear();
            VLQuorin::carryOver(store_, defaults_, earlier());
            EXPECT_EQ(lines(), (std::vector<std::pair<Level, std::string>>{
                                   {Level::error,
                                    "The earlier sign-in could not be carried over yet Keychain OSStatus=" +
                                        std::to_string(failLoad ? quorinStatus::interactionNotAllowed : quorinStatus::notAvailable)}}));
            EXPECT_FALSE(earlierGone());
            EXPECT_TRUE(defaults_.object("hasSignedInWithApple"));
        }
        // Neither failure writes a session: load throws before anything is saved, and save throws
        // before held is assigned.
        EXPECT_FALSE(store_.held);
    }
}

TEST_F(CarryOverTest, UnreadableOrBrokenOlderItemsCountAsNoText) {
    // Bytes that are not UTF-8, and no defaults: nothing happens and the item stays.
    keychain_.put(true, "Vornabel", "appleUserID", "\xff\xfe");
    VLQuorin::carryOver(store_, defaults_, earlier());
    // With no usable text and no defaults there is nothing to carry, so the store is not even read
    // and the item is not deleted.
    EXPECT_EQ(store_.loads, 0);
    EXPECT_TRUE(keychain_.item(true, "Vornabel", "appleUserID"));

    // An item that cannot be read, with the defaults' flag: the defaults alone decide.
    keychain_.forcedCall[{"copyMatching", true}] = quorinStatus::interactionNotAllowed;
    defaults_.set("hasSignedInWithApple", DefaultsValue::boolean(true));
    defaults_.set("appleUserID", DefaultsValue::text("B"));
    // The failed read counts as no text, so the defaults' "B" is carried.
    VLQuorin::carryOver(store_, defaults_, earlier());
    ASSERT_TRUE(store_.held);
    EXPECT_EQ(store_.held->appleUserID, "B");
    EXPECT_TRUE(defaultsGone());

    // An item that cannot be deleted: the defaults keys still go.
    keychain_.forcedCall.clear();
    keychain_.forcedCall[{"delete", true}] = quorinStatus::interactionNotAllowed;
    // Emptied so this run does not see the session stored by the previous one and skip the
    // carry-over.
    store_.held.reset();
    putEarlier("A");
    // The earlier run removed the flag, so this defaults ID has no flag and the keychain's "A"
    // wins.
    defaults_.set("appleUserID", DefaultsValue::text("B"));
    VLQuorin::carryOver(store_, defaults_, earlier());
    EXPECT_EQ(store_.held->appleUserID, "A");
    EXPECT_TRUE(defaultsGone());
    // The forced delete failure leaves the keychain item in place, while the defaults keys are
    // still removed.
    EXPECT_TRUE(keychain_.item(true, "Vornabel", "appleUserID"));
}

// ---- the service client and the connectivity monitor ----

class QuorinManualMonitor final : public quorin::PathMonitor {
public:
    // start only keeps the callback; deliver calls it at once on the caller's thread, so deliver
    // works only after start has stored one.
    void start(std::function<void(bool)> onUpdate) override { onUpdate_ = std::move(onUpdate); }
    void cancel() override {}
    void deliver(bool usable) const { onUpdate_(usable); }

private:
    std::function<void(bool)> onUpdate_;
};

TEST(ServiceClientOnline, TheClientRefusesWhileTheMonitorReportsOffline) {
    LogCapture capture;
    auto monitor = std::make_shared<QuorinManualMonitor>();
    // The connectivity object gets a factory that always returns this same monitor, so the test's
    // deliver calls reach it.
    auto connectivity = std::make_shared<quorin::NetworkConnectivity>([monitor] { return monitor; });
    auto transport = std::make_shared<FakeServiceTransport>();
    const auto client = VLQuorin::makeClient(
        {"vornabel", *quorin::Url::parse("https://service.test"), "com.zelto.vornabel.auth"},
        {"com.zelto.Vornabel", "1.4", "77", {"direct"}, quorin::ClientPlatform::macos}, transport, connectivity);
    const quorin::DeviceDescription device{"DEVICE-1", "ThinkPad", "macOS 12.4", "de_CH"};

    // True only when checkIn throws exactly transport("offline"); success or any other error
    // counts as not refused.
    const auto refused = [&] {
        try {
            (void)client.checkIn(device, std::nullopt);
        } catch (const quorin::QuorinError& error) {
            return error == quorin::QuorinError::transport("offline");
        }
        return false;
    };
    struct Step {
        std::string name;
        std::function<void()> act;
        bool offline;
    };
    // Expected states: offline before any report, then each delivered value rules, and stopping
    // keeps the last reported state.
    const std::vector<Step> steps = {
        {"a new monitor, not started", [] {}, true},
        {"started, no report yet", [&] { connectivity->start([](bool) {}); }, true},
        {"the path becomes usable", [&] { monitor->deliver(true); }, false},
        {"the path goes away", [&] { monitor->deliver(false); }, true},
        {"the path returns", [&] { monitor->deliver(true); }, false},
        {"stopped: the last state holds", [&] { connectivity->stop(); }, false},
    };
    std::size_t sent = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // A reply is queued every step so that an allowed request gets a 200 answer.
        transport->reply(200, R"({"session":"none"})");
        EXPECT_EQ(refused(), step.offline);
        // Only allowed steps add a request, so the transport's count grows by one on each of them.
        if (!step.offline) ++sent;
        EXPECT_EQ(transport->sent().size(), sent);  // a refused request never reaches the transport
    }
    int notSent = 0;
    // Each of the three offline steps should log one line ending with the request and "not sent:
    // offline".
    for (const auto& line : capture.lines()) notSent += line.text.ends_with("POST /vornabel/v1/devices/check-in not sent: offline");
    EXPECT_EQ(notSent, 3);
}

// ---- the device record and the parts of the account model ----

quorin::DeviceIdentity::Sources identitySources(std::string locale = "de_CH") {
    // Every source returns a fixed value; keychainCalls comes from a new, empty keychain, so the
    // identity finds nothing of its own there.
    quorin::DeviceIdentity::Sources s;
    s.platformUUID = [] { return std::optional<std::string>("4c4c4544-0042-3510-8051-b4c04f4e4d32"); };
    s.hardwareModel = [] { return std::string("ThinkPad X1"); };
    s.osVersion = [] { return quorin::DeviceIdentity::osVersionText(12, 4, 0); };
    // The locale is captured by value, so the returned sources still hold it after this function
    // returns.
    s.localeIdentifier = [locale] { return locale; };
    s.keychainCalls = [] { return FakeKeychain().calls(); };
    return s;
}

TEST(CurrentDevice, TheKeychainRecordGivesTheIdentifierElseThePlatformGivesTheWholeRecord) {
    VLQuorin::DeviceSources sources;
    sources.bundleID = std::nullopt;
    // A 45-character locale is given; the record keeps only the first 40, as checked below.
    sources.identity = identitySources(std::string(45, 'x'));
    sources.storedDeviceID = [] { return std::string("0A1B2C3D-0000-4000-8000-00000000000F"); };
    const auto device = VLQuorin::currentDevice(sources);
    EXPECT_EQ(device.id, "0A1B2C3D-0000-4000-8000-00000000000F");
    EXPECT_EQ(device.model, "ThinkPad X1");
    EXPECT_EQ(device.osVersion, quorin::DeviceIdentity::osVersionText(12, 4, 0));
    EXPECT_EQ(device.locale, std::string(40, 'x'));

    // When reading the stored ID throws, the identifier falls back to one derived from the
    // platform UUID and the bundle string, while the model still comes from the platform.
    sources.storedDeviceID = []() -> std::string { throw SACrypto::Error("Keychain read failed: 1"); };
    const auto fallback = VLQuorin::currentDevice(sources);
    EXPECT_EQ(fallback.id,
              quorin::DeviceIdentity::identifier("4c4c4544-0042-3510-8051-b4c04f4e4d32", "com.zelto.Vornabel"));
    EXPECT_EQ(fallback.model, "ThinkPad X1");
}

// Counts every keychain call that reaches the store underneath.
quorin::KeychainCalls countedCalls(quorin::KeychainCalls calls, std::shared_ptr<std::atomic<int>> count) {
    // Each wrapper raises the shared counter and then forwards to the wrapped call; the counter is
    // shared through a pointer so the test can still read it after the wrappers are copied.
    quorin::KeychainCalls counted;
    counted.copyMatching = [calls, count](const auto& query, auto* result) {
        ++*count;
        return calls.copyMatching(query, result);
    };
    counted.add = [calls, count](const auto& item, auto* result) {
        ++*count;
        return calls.add(item, result);
    };
    counted.update = [calls, count](const auto& query, const auto& changes) {
        ++*count;
        return calls.update(query, changes);
    };
    counted.remove = [calls, count](const auto& query) {
        ++*count;
        return calls.remove(query);
    };
    return counted;
}

TEST(AccountParts, MakingThemLeavesTheKeychainAloneTheirJobsCarryOverThenReadTheDevice) {
    TempDir folder;
    quorin::DefaultsStore defaults(folder / "defaults.json");
    auto secrets = std::make_shared<FakeSecretStore>();
    const auto calls = quorin::secretStoreCalls(secrets, "com.zelto.Vornabel");
    // Writes the older appleUserID item as the two bytes "A1" before the parts are made, so the
    // carry-over has something to find.
    quorin::KeychainItem("Vornabel", "appleUserID", "Vornabel", calls).store(quorin::KeychainBytes{'A', '1'});
    auto monitor = std::make_shared<QuorinManualMonitor>();
    auto transport = std::make_shared<FakeServiceTransport>();
    const quorin::InfoTable bundle("com.zelto.Vornabel", {{"CFBundleShortVersionString", std::string("2.1")}});
    auto keychainCalls = std::make_shared<std::atomic<int>>(0);

    VLQuorin::Environment environment;
    environment.keychain = countedCalls(calls, keychainCalls);
    environment.makeMonitor = [monitor] { return monitor; };
    environment.transport = transport;
    environment.bundle = &bundle;
    environment.device.bundleID = "com.zelto.Vornabel";
    environment.device.identity = identitySources();
    // Making the parts runs on the GUI thread, so it must not touch the keychain; the expectations
    // below check that.
    auto parts = VLQuorin::makeAccountParts(defaults, environment);

    // Made on the GUI thread: not one keychain call, and a device record from the platform alone.
    EXPECT_EQ(*keychainCalls, 0);
    EXPECT_EQ(parts.device.id,
              quorin::DeviceIdentity::identifier("4c4c4544-0042-3510-8051-b4c04f4e4d32", "com.zelto.Vornabel"));
    EXPECT_EQ(parts.device.model, "ThinkPad X1");
    // load returns nothing yet because the carry-over only runs in prepareStore.
    EXPECT_EQ(parts.store->load(), std::nullopt) << "the carry-over waits for the store worker";
    EXPECT_EQ(parts.store->item().service(), "com.zelto.Vornabel.account");
    EXPECT_EQ(parts.store->item().account(), "session");
    EXPECT_EQ(parts.store->item().label(), "Account");
    EXPECT_EQ(parts.client.configuration().projectID, "vornabel");
    EXPECT_EQ(parts.client.configuration().authCallbackScheme, "com.zelto.vornabel.auth");
    EXPECT_EQ(parts.client.identity().version, "2.1");

    // The store worker's jobs, in the model's order.
    parts.prepareStore();
    const auto stored = parts.store->load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->appleUserID, "A1");
    // readDevice makes the device record in the keychain on this first call.
    const auto device = parts.readDevice();
    ASSERT_TRUE(device);
    // The device identifier is our keychain record's, made now and found again.
    EXPECT_EQ(device->id.size(), 36u);
    // A new SACrypto over the same calls reads back the ID that readDevice wrote.
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), device->id);

    // The connectivity has not been started, so the client still counts as offline and health
    // throws.
    EXPECT_THROW((void)parts.client.health(), quorin::QuorinError);
    parts.connectivity->start([](bool) {});
    monitor->deliver(true);
    transport->reply(200, "{}");
    (void)parts.client.health();
    EXPECT_EQ(transport->sent().size(), 1u);
}

// Whenever the keyring cannot give our record (locked at start, none yet, no Secret
// Service, or the read of a listed record failing), each launch sends the platform's
// identifier, which the machine id keeps the same, and the keyring gets no record.
TEST(AccountParts, AKeyringThatCannotGiveTheRecordLeavesEachLaunchThePlatformsStableIdentifier) {
    using Outcome = quorin::SecretStore::Outcome;
    // The identifier a record written by an earlier launch would hold; every case instead expects
    // platformID.
    const std::string recordID = "0A1B2C3D-0000-4000-8000-00000000000F";
    const std::string platformID =
        quorin::DeviceIdentity::identifier("4c4c4544-0042-3510-8051-b4c04f4e4d32", "com.zelto.Vornabel");
    struct Case {
        const char* name;
        bool record;  // our record, written by an earlier launch
        std::function<void(FakeSecretStore&)> state;
    };
    const Case cases[] = {
        {"locked, holding our record", true, [](FakeSecretStore& s) { s.locked = true; }},
        {"locked, no record", false, [](FakeSecretStore& s) { s.locked = true; }},
        {"no keyring yet", false, [](FakeSecretStore& s) { s.noKeyring = true; }},
        {"no Secret Service", false, [](FakeSecretStore& s) { s.unavailable = true; }},
        {"the record's read times out", true, [](FakeSecretStore& s) { s.readsOfItemsThere = Outcome::failed; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        quorin::DefaultsStore defaults(folder / "defaults.json");
        auto secrets = std::make_shared<FakeSecretStore>();
        const auto calls = quorin::secretStoreCalls(secrets, "com.zelto.Vornabel");
        // The record is written before the case's state is applied, so a locked keyring can still
        // hold it.
        if (c.record) SACrypto(calls).write({recordID, SACrypto::keyFor(recordID)});
        // Snapshots every item's attributes and secret bytes, so any record made or changed by a
        // launch shows up as a difference.
        const auto held = [&] {
            std::vector<std::pair<quorin::SecretStore::Attributes, quorin::KeychainBytes>> out;
            for (const auto& [attributes, item] : secrets->items) out.emplace_back(attributes, item.secret);
            return out;
        };
        const auto itemsBefore = held();
        c.state(*secrets);
        // Each launch makes new parts over the same defaults and keychain calls, just as a restart
        // would.
        for (int launch = 1; launch <= 2; ++launch) {
            VLQuorin::Environment environment;
            environment.keychain = calls;
            environment.makeMonitor = [] { return std::make_shared<QuorinManualMonitor>(); };
            environment.transport = std::make_shared<FakeServiceTransport>();
            environment.device.bundleID = "com.zelto.Vornabel";
            environment.device.identity = identitySources();
            const auto device = VLQuorin::makeAccountParts(defaults, environment).readDevice();
            ASSERT_TRUE(device);
            EXPECT_EQ(device->id, platformID) << "launch " << launch;
        }
        // Both launches fall back to the platform identifier without writing a record and without
        // asking the user for anything.
        EXPECT_EQ(held(), itemsBefore) << "nothing made or changed in the keyring";
        EXPECT_EQ(secrets->prompts, 0);
    }
}

}  // namespace
}  // namespace vornabel::test
