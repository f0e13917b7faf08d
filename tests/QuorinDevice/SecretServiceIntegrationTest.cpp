// The session item and the device record against a real Secret Service: a
// private D-Bus session bus with its own keyring daemon in a temporary home,
// both started and stopped here, as each of three desktops finds it, and one
// that never answers. The user's own bus and keyring are never reached: a test
// skips unless this process's session bus is the private one.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"
#include "support/core/FakeDefaults.hpp"
#include "support/core/LiveGObjects.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/PrivateSecretService.hpp"
#include "support/core/SecretScan.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using Desktop = PrivateSecretService::Desktop;
namespace status = quorin::keychain_status;

// Starts the desktop and switches this process's session bus to it, or says why the test skips.
#define START_DESKTOP(service, bus, root)                                                                        \
    if (!(service).start((root).path())) GTEST_SKIP() << "No Secret Service could be started: " << (service).why; \
    SessionBusSwitch bus((service).address);                                                                     \
    if (!(bus).isPrivate((service).guid))                                                                        \
    GTEST_SKIP() << "This process already uses another session bus; run this test on its own "                 \
                    "(--gtest_filter=SecretServiceIntegration.*) so the user's keyring is never reached"

// Patient limits: the bus starts the daemon on the first call, and a loaded machine or a
// sanitizer build slows every call. The tests about limits set their own.
quorin::SecretStoreLimits patientLimits() {
    quorin::SecretStoreLimits limits;
    limits.quiet = std::chrono::seconds(30);
    return limits;
}

quorin::KeychainCalls gameCalls(quorin::SecretStoreLimits limits = patientLimits()) {
    return quorin::secretStoreCalls(quorin::makeLibsecretStore(limits), "com.zelto.Vornabel");
}

const quorin::StoredAccount kIntegrationAccount{"acc-int-1", "InTeGrAtIoN-tOkEn-5d41402abc4b2a76b9719d911017c592",
                                     "000111.apple", "grown.up@example.org", "Robin Q"};

// The status a keychain call failed with, or none when it did not fail.
template <class Call>
std::optional<quorin::OSStatus> keychainFailureOf(Call call) {
    try {
        call();
    } catch (const quorin::KeychainFailure& failure) {
        return failure.status();
    }
    return std::nullopt;
}

// The game's session store, with its note of whether the keyring may hold a sign-in.
quorin::KeychainAccountStore notedStore(FakeDefaults& defaults, quorin::KeychainCalls calls = gameCalls()) {
    return quorin::KeychainAccountStore("com.zelto.Vornabel.account", "Account", std::move(calls),
                                        quorin::KeychainAccountStore::HeldNote{&defaults, "Vornabel.keyringMayHoldSignIn"});
}
bool notesASignIn(const FakeDefaults& defaults) { return defaults.boolean("Vornabel.keyringMayHoldSignIn") == true; }

// The status a launch's search for the device record failed with, or none when it gave one.
std::optional<quorin::OSStatus> deviceRecordFailureOf(const quorin::KeychainCalls& calls) {
    try {
        (void)SACrypto(calls).storedDeviceID();
    } catch (const SACrypto::Error& failure) {
        return failure.status();
    }
    return std::nullopt;
}

TEST(SecretServiceIntegration, StoresReadsAndDeletesTheSessionItemAndTheDeviceRecord) {
    TempDir root;
    PrivateSecretService service(Desktop::unlocked);
    START_DESKTOP(service, bus, root);

    LogCapture capture;
    const std::string token = kIntegrationAccount.token;
    const quorin::StoredAccount account = kIntegrationAccount;
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    // The session item: stored in the protected store, read back, replaced, deleted.
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(account);
    EXPECT_EQ(store.load(), account);
    EXPECT_EQ(store.item().locate()->second, quorin::KeychainItem::Location::dataProtection);
    auto renamed = account;
    renamed.email = "other@example.org";
    store.save(renamed);
    EXPECT_EQ(store.load(), renamed);

    // The device record: made once, found again, and the session item is only counted.
    const SACrypto crypto(calls);
    const std::string id = crypto.storedDeviceID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), id);
    const auto records = crypto.readAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].uniqueId, id);

    // Nothing outside the secret names the token: not the items' attributes or labels.
    quorin::KeychainAttributes everything;
    everything.useDataProtectionKeychain = true;
    everything.returnAttributes = true;
    everything.matchLimit = SACrypto::searchLimit;
    std::optional<quorin::KeychainResult> listed;
    ASSERT_EQ(calls.copyMatching(everything, &listed), quorin::keychain_status::success);
    const auto& items = std::get<quorin::KeychainAttributeList>(*listed);
    EXPECT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.label->find(token), std::string::npos);
        EXPECT_EQ(item.account->find(token), std::string::npos);
    }
    // Neither in a log line nor in plain text in any file (the keyring's files included).
    EXPECT_EQ(placesHolding(token, capture, {root.path()}), std::vector<std::string>{});

    crypto.remove(records[0].uniqueKey);
    EXPECT_TRUE(crypto.readAll().empty());
    store.save(std::nullopt);
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(std::nullopt);  // nothing left to delete

    // With the keyring daemon gone, every call fails; nothing is kept elsewhere.
    service.stopKeyring();
    EXPECT_THROW(store.save(account), quorin::KeychainFailure);
    EXPECT_THROW((void)store.load(), quorin::KeychainFailure);
    EXPECT_THROW((void)crypto.storedDeviceID(), SACrypto::Error);
    EXPECT_EQ(placesHolding(token, capture, {root.path()}), std::vector<std::string>{});
    EXPECT_EQ(service.promptsAsked(), 0);
}

// A new user: no daemon runs until the bus starts one, and it has no keyring. A
// launch reads nothing, makes nothing (not even a device record) and asks nothing; only a grown-up's change
// may ask to make the keyring, and a refused prompt is asked once and fails as
// "interaction not allowed".
TEST(SecretServiceIntegration, WithoutAKeyringALaunchMakesNothingAndAsksNothing) {
    TempDir root;
    PrivateSecretService service(Desktop::noKeyring);
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(service.keyringRunning()) << "the bus started the daemon for the first call";
    EXPECT_EQ(keychainFailureOf([&] { store.save(kIntegrationAccount); }), status::interactionNotAllowed);
    EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed) << "no record made or kept";
    EXPECT_EQ(service.promptsAsked(), 0);

    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(kIntegrationAccount); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 1) << "one prompt, refused; the login store is not tried after it";
    EXPECT_EQ(store.load(), std::nullopt);
}

// An automatic log-in: the login keyring holds our session and device record but
// stayed locked. A launch sees the items and reads them as "interaction not
// allowed", without a prompt and without making a record in their place; a
// sign-out may ask, and a refusal fails the same way.
TEST(SecretServiceIntegration, ALockedKeyringAnswersInteractionNotAllowedAndAsksOnlyWhenAllowed) {
    TempDir root;
    PrivateSecretService service(Desktop::locked);
    const std::string recordID = "0A1B2C3D-0000-4000-8000-00000000000F";
    const auto ours = [](const std::string& serviceName, const std::string& account) {
        std::vector<std::pair<std::string, std::string>> attributes{
            {"application", "com.zelto.Vornabel"}, {"account", account}, {"keychain", "data-protection"},
            {"xdg:schema", "com.zelto.Quorin.GenericPassword"}};
        if (!serviceName.empty()) attributes.emplace_back("service", serviceName);
        return attributes;
    };
    const auto session = quorin::KeychainAccountStore::encode(kIntegrationAccount);
    service.lockedItems = {
        {ours("com.zelto.Vornabel.account", "session"), "Account", std::string(session.begin(), session.end())},
        {ours("", SACrypto::keyFor(recordID)), "", SACrypto::encode({recordID, SACrypto::keyFor(recordID)})},
    };
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed);
    EXPECT_EQ(keychainFailureOf([&] { store.save(kIntegrationAccount); }), status::interactionNotAllowed);
    for (int launch = 1; launch <= 2; ++launch)
        EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed) << "launch " << launch;
    EXPECT_EQ(service.promptsAsked(), 0);

    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 1);
    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed) << "still there, still locked";
}

// An automatic log-in left the login keyring locked, and it holds nothing: GNOME's keyring then
// shows no items, as it would hide none. Where the game never stored a sign-in, that is no
// sign-in (a launch reads none, a delete is done) and nothing asks; where it did store one
// (removed since by other means), the launch cannot tell and reads it as locked.
TEST(SecretServiceIntegration, AnEmptyLockedKeyringHoldsNoSignInWhereTheGameNeverStoredOne) {
    TempDir root;
    PrivateSecretService service(Desktop::locked);
    START_DESKTOP(service, bus, root);
    FakeDefaults defaults;
    auto store = notedStore(defaults);

    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(keychainFailureOf([&] { store.save(std::nullopt); }), std::nullopt);
    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), std::nullopt);
    EXPECT_FALSE(notesASignIn(defaults));
    EXPECT_EQ(service.promptsAsked(), 0);

    defaults.set("Vornabel.keyringMayHoldSignIn", quorin::DefaultsValue::boolean(true));
    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 0);
}

// A daemon that owns the name and never answers: each call gives up at its own
// limit, as a failure (never "no keyring", which would send the items elsewhere).
// A sign-in it never answered may still land: the note that it may be there stays.
TEST(SecretServiceIntegration, AServiceThatNeverAnswersFailsEachCallAtItsLimit) {
    TempDir root;
    PrivateSecretService service(Desktop::hung);
    START_DESKTOP(service, bus, root);
    quorin::SecretStoreLimits limits;
    limits.quiet = std::chrono::milliseconds(500);
    limits.prompted = std::chrono::milliseconds(500);
    FakeDefaults defaults;
    auto store = notedStore(defaults, gameCalls(limits));

    for (const bool prompted : {false, true}) {
        SCOPED_TRACE(prompted ? "may prompt" : "quiet");
        const auto started = std::chrono::steady_clock::now();
        const auto failure = keychainFailureOf([&] {
            if (prompted) store.saveAllowingPrompt(kIntegrationAccount);
            else (void)store.load();
        });
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(failure, status::ioError);
        EXPECT_GE(waited, std::chrono::milliseconds(450));
        // Well before the bus's own limit of 25 s.
        EXPECT_LT(waited, std::chrono::seconds(20));
    }
    EXPECT_TRUE(notesASignIn(defaults));
}

// The keyring lists our device record, then stalls while it is read, past the read's
// limit: the launch fails to read it (and then uses the platform's identifier), makes
// no second record, and once the keyring answers again the record gives the same one.
TEST(SecretServiceIntegration, AReadStalledPastItsLimitMakesNoSecondRecord) {
    TempDir root;
    PrivateSecretService service(Desktop::unlocked);
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    const std::string id = SACrypto(calls).storedDeviceID();  // the first launch makes the record

    // Only the stalled read has a short limit, so that it alone is cut short.
    quorin::SecretStoreLimits shortLimits;
    shortLimits.quiet = std::chrono::seconds(1);
    const auto impatient = gameCalls(shortLimits);
    bool stalled = false;
    quorin::KeychainCalls stallingReads = calls;
    stallingReads.copyMatching = [&service, &stalled, calls, impatient](const quorin::KeychainAttributes& query,
                                                                       std::optional<quorin::KeychainResult>* result) {
        if (!query.returnData.value_or(false)) return calls.copyMatching(query, result);
        stalled = service.pauseKeyring();
        const quorin::OSStatus code = impatient.copyMatching(query, result);
        service.resumeKeyring();
        return code;
    };
    EXPECT_EQ(deviceRecordFailureOf(stallingReads), status::ioError);
    EXPECT_TRUE(stalled);

    const auto records = SACrypto(calls).readAll();
    ASSERT_EQ(records.size(), 1u) << "no second record";
    EXPECT_EQ(records.front().uniqueId, id);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), id) << "the next launch";
    EXPECT_EQ(service.promptsAsked(), 0);
}

// Until `condition` holds, or a minute has passed: whether it held.
template <class Condition>
bool integrationWaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A sign-out's clear may prompt, so it waits up to its own limit, which is longer than
// the bus's reply limit of 25 s. The daemon stalls past that limit as the search reaches
// it and again as the delete does: the sign-out waits through both, says done only once
// the keyring has deleted the item, and the item is gone then. A clear that its own limit
// ends is a failure, and the sign-in is still there.
// This test measures time on purpose: each stall must outlast the bus's own limit.
TEST(SecretServiceIntegration, APromptedClearIsDoneOnlyWhenTheItemIsGoneEvenPastTheBusReplyLimit) {
    TempDir root;
    PrivateSecretService service(Desktop::unlocked);
    START_DESKTOP(service, bus, root);
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", gameCalls());
    store.save(kIntegrationAccount);

    quorin::SecretStoreLimits shortLimits;
    shortLimits.prompted = std::chrono::seconds(2);
    quorin::KeychainAccountStore impatient("com.zelto.Vornabel.account", "Account", gameCalls(shortLimits));
    ASSERT_TRUE(service.pauseKeyring());
    EXPECT_EQ(keychainFailureOf([&] { impatient.saveAllowingPrompt(std::nullopt); }), status::ioError);
    service.resumeKeyring();
    EXPECT_EQ(store.load(), kIntegrationAccount) << "not done: the sign-in is still there";

    ASSERT_TRUE(service.stallKeyringOn({{"org.freedesktop.Secret.Service", "SearchItems"},
                                        {"org.freedesktop.Secret.Item", "Delete"}}));
    auto signOut = std::async(std::launch::async, [&] { return keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }); });
    const auto pastTheBusLimit = std::chrono::seconds(27);
    for (const int stall : {1, 2}) {
        SCOPED_TRACE(stall == 1 ? "the search stalled" : "the delete stalled");
        ASSERT_TRUE(integrationWaitFor([&] { return service.stalls() == stall; }));
        EXPECT_EQ(signOut.wait_for(pastTheBusLimit), std::future_status::timeout) << "not done while the keyring holds the call";
        service.resumeKeyring();
    }
    ASSERT_EQ(signOut.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    EXPECT_EQ(signOut.get(), std::nullopt) << "done";
    EXPECT_EQ(service.stalls(), 2) << "one search, one delete";
    EXPECT_EQ(store.load(), std::nullopt) << "and the item is gone";
    EXPECT_EQ(service.promptsAsked(), 0);
}

// ---- a provider that shows nothing of a locked collection ----

using PromptAnswer = StandInSecretService::PromptAnswer;
const std::string kHiddenRecordID = "0A1B2C3D-0000-4000-8000-00000000000F";

const StandInSecretService::Attributes kIntegrationSessionItem = StandInSecretService::gameItem("com.zelto.Vornabel.account", "session");
const StandInSecretService::Attributes kIntegrationRecordItem = StandInSecretService::gameItem(std::nullopt, SACrypto::keyFor(kHiddenRecordID));

std::vector<StandInSecretService::Item> integrationSessionAndRecord() {
    const auto session = quorin::KeychainAccountStore::encode(kIntegrationAccount);
    return {{kIntegrationSessionItem, "Account", std::string(session.begin(), session.end())},
            {kIntegrationRecordItem, "", SACrypto::encode({kHiddenRecordID, SACrypto::keyFor(kHiddenRecordID)})}};
}

// The database that holds our items is locked, beside an open one (the default, where new
// items go) with nothing of ours. A launch finds nothing, and that is "locked": the sign-in
// could not be read, nothing is written beside the hidden items (no second session, no second
// record), and nothing asks.
TEST(SecretServiceIntegration, WhileAProviderHidesALockedCollectionNothingFoundIsLockedAndNothingIsMade) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    service.standIn().addCollection("open", false);
    service.standIn().addCollection("passwords", true, integrationSessionAndRecord());
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed) << "unknown, never none";
    EXPECT_EQ(keychainFailureOf([&] { store.save(kIntegrationAccount); }), status::interactionNotAllowed);
    for (int launch = 1; launch <= 2; ++launch)
        EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed) << "launch " << launch;
    EXPECT_TRUE(service.standIn().itemsIn("open").empty()) << "nothing made beside the hidden items";
    EXPECT_EQ(service.standIn().itemsIn("passwords").size(), 2u);
    EXPECT_EQ(service.promptsAsked(), 0);

    // The database opened: the same items read.
    service.standIn().setLocked("passwords", false);
    EXPECT_EQ(store.load(), kIntegrationAccount);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), kHiddenRecordID);
}

// The database our device record sits in locks itself; nobody ever signed in. A launch reads no
// sign-in (not "could not be read") and asks nothing. Once a sign-in was stored there, the
// locked database may be hiding it: "could not be read". A confirmed sign-out ends that.
TEST(SecretServiceIntegration, WhetherALockedDatabaseThatShowsNothingHidesASignInIsWhatTheGameStoredThere) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("passwords", true, {integrationSessionAndRecord()[1]});
    START_DESKTOP(service, bus, root);
    FakeDefaults defaults;
    const auto calls = gameCalls();
    auto store = notedStore(defaults, calls);

    EXPECT_EQ(store.load(), std::nullopt) << "never stored: not signed in";
    EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed) << "the record stays hidden, none is made";
    EXPECT_EQ(service.promptsAsked(), 0);

    standIn.setLocked("passwords", false);
    store.save(kIntegrationAccount);
    EXPECT_TRUE(notesASignIn(defaults));
    standIn.setLocked("passwords", true);
    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed) << "stored: unknown";
    EXPECT_EQ(service.promptsAsked(), 0);

    standIn.answerPrompts(PromptAnswer::accept);
    store.saveAllowingPrompt(std::nullopt);
    EXPECT_EQ(service.promptsAsked(), 1) << "unlocked first, as the sign-in may be there";
    EXPECT_TRUE(standIn.itemsIn("passwords", kIntegrationSessionItem).empty());
    EXPECT_FALSE(notesASignIn(defaults));
    standIn.setLocked("passwords", true);
    EXPECT_EQ(store.load(), std::nullopt) << "signed out: not signed in";
    EXPECT_EQ(standIn.itemsIn("passwords").size(), 1u) << "the device record stays";
}

// A grown-up signed in; later the sign-in was deleted in the password manager. The next launch,
// with the database open, finds nothing of ours anywhere and lets go of the note, so a launch with
// the database locked reads "not signed in", not a sign-in that could not be read.
TEST(SecretServiceIntegration, ASignInDeletedOutsideTheGameIsNoSignInOnceALaunchSawItGone) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("passwords", false, {integrationSessionAndRecord()[1]});
    START_DESKTOP(service, bus, root);
    FakeDefaults defaults;
    notedStore(defaults).save(kIntegrationAccount);
    ASSERT_TRUE(notesASignIn(defaults));
    ASSERT_EQ(standIn.removeItems("passwords", kIntegrationSessionItem), 1);

    EXPECT_EQ(notedStore(defaults).load(), std::nullopt) << "the launch with the database open";
    EXPECT_FALSE(notesASignIn(defaults));
    standIn.setLocked("passwords", true);
    EXPECT_EQ(keychainFailureOf([&] { EXPECT_EQ(notedStore(defaults).load(), std::nullopt); }), std::nullopt)
        << "the launch with the database locked";
    EXPECT_EQ(service.promptsAsked(), 0);
    EXPECT_EQ(standIn.itemsIn("passwords").size(), 1u) << "the device record stays";
}

// A sign-in tried where no Secret Service runs fails with nothing written and leaves no note. The
// provider the desktop gets later holds a locked, empty database that shows nothing: a launch
// reads "not signed in", with no failure. A sign-in there whose unlock prompt the person dismisses
// writes nothing either and leaves the note as it was, absent or set.
TEST(SecretServiceIntegration, ASignInTheKeyringRefusedLeavesTheNoteAsItWas) {
    TempDir root;
    PrivateSecretService service(Desktop::noService);
    auto& standIn = service.standIn();
    standIn.addCollection("passwords", true);
    START_DESKTOP(service, bus, root);
    FakeDefaults defaults;
    EXPECT_EQ(keychainFailureOf([&] { notedStore(defaults).saveAllowingPrompt(kIntegrationAccount); }),
              status::notAvailable);
    EXPECT_FALSE(notesASignIn(defaults));

    ASSERT_TRUE(service.startStandIn()) << service.why;
    EXPECT_EQ(keychainFailureOf([&] { EXPECT_EQ(notedStore(defaults).load(), std::nullopt); }), std::nullopt);
    EXPECT_EQ(service.promptsAsked(), 0);

    standIn.answerPrompts(PromptAnswer::dismiss);
    for (const bool notedBefore : {false, true}) {
        SCOPED_TRACE(notedBefore ? "noted before" : "not noted before");
        if (notedBefore) defaults.set("Vornabel.keyringMayHoldSignIn", quorin::DefaultsValue::boolean(true));
        const int promptsBefore = service.promptsAsked();
        EXPECT_EQ(keychainFailureOf([&] { notedStore(defaults).saveAllowingPrompt(kIntegrationAccount); }),
                  status::interactionNotAllowed);
        EXPECT_EQ(service.promptsAsked(), promptsBefore + 1);
        EXPECT_EQ(notesASignIn(defaults), notedBefore);
        EXPECT_TRUE(standIn.itemsIn("passwords").empty());
    }
}

// A provider that answers a locked collection's item list with an error instead of an empty
// list hides just as much: nothing found is "locked", and a sign-out unlocks it first.
TEST(SecretServiceIntegration, AProviderThatRefusesToListALockedCollectionHidesItsItems) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("passwords", true, integrationSessionAndRecord());
    standIn.refuseLockedItems(true);
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed);
    EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 0);

    standIn.answerPrompts(PromptAnswer::accept);
    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), std::nullopt);
    EXPECT_EQ(service.promptsAsked(), 1);
    EXPECT_TRUE(standIn.itemsIn("passwords", kIntegrationSessionItem).empty());
}

// Our device record is readable in an open database while another, locked, shows nothing: the
// launch uses the readable record, makes no second one, and asks nothing.
TEST(SecretServiceIntegration, AReadableRecordIsUsedBesideALockedDatabaseThatShowsNothing) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("open", false, {integrationSessionAndRecord()[1]});
    standIn.addCollection("passwords", true,
                          {{StandInSecretService::Attributes{{"application", "org.example.Other"}}, "Theirs", "x"}});
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();

    EXPECT_EQ(SACrypto(calls).storedDeviceID(), kHiddenRecordID);
    EXPECT_EQ(standIn.itemsIn("open").size(), 1u) << "no second record";
    EXPECT_EQ(standIn.itemsIn("passwords").size(), 1u);
    EXPECT_EQ(service.promptsAsked(), 0);
}

// What libsecret hands a call (items, collections, prompts) is let go once the call ends. A
// forgotten item stays reachable through the bus connection, which watches its signals, so the
// leak checker never reports one: a count of the live objects does.
TEST(SecretServiceIntegration, EveryCallLetsGoOfWhatTheKeyringHandedIt) {
    const GType counted[] = {SECRET_TYPE_ITEM, SECRET_TYPE_COLLECTION, SECRET_TYPE_PROMPT};
    for (const GType type : counted) countLiveObjects(type);
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("open", false, integrationSessionAndRecord());
    standIn.addCollection("passwords", true, {integrationSessionAndRecord()[0]});
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    FakeDefaults defaults;
    auto store = notedStore(defaults, calls);
    const auto live = [&] {
        std::vector<int> alive;
        for (const GType type : counted) alive.push_back(liveObjects(type));
        return alive;
    };
    ASSERT_EQ(store.load(), kIntegrationAccount);  // the service itself is made once, and kept
    const auto before = live();

    EXPECT_EQ(store.load(), kIntegrationAccount);
    store.save(kIntegrationAccount);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), kHiddenRecordID);
    standIn.confirmDeletes(true);
    standIn.answerPrompts(PromptAnswer::accept);
    store.saveAllowingPrompt(std::nullopt);  // unlocks the hidden copy and confirms both deletes
    EXPECT_EQ(service.promptsAsked(), 3);
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(kIntegrationAccount);  // made anew
    standIn.setLocked("open", true);
    standIn.setLocked("passwords", true);
    EXPECT_EQ(keychainFailureOf([&] { (void)store.load(); }), status::interactionNotAllowed);
    EXPECT_EQ(deviceRecordFailureOf(calls), status::interactionNotAllowed);
    EXPECT_EQ(live(), before) << "items, collections and prompts still alive";
}

// A sign-out may prompt: with nothing to be seen while the database is locked, it asks the
// desktop to unlock it first; a provider may also ask the person to confirm the delete.
// Done only when the person said yes and the item is gone; refused, or left unanswered past
// the call's limit, it fails and the sign-in is still there. The device record stays.
TEST(SecretServiceIntegration, ASignOutAsksWhatAProviderAsksAndIsDoneOnlyWhenTheItemIsGone) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    standIn.addCollection("passwords", false, integrationSessionAndRecord());
    START_DESKTOP(service, bus, root);
    struct Case {
        const char* name;
        bool locked;          // the database is locked when the sign-out starts
        bool confirmsDelete;  // the provider asks the person to confirm a delete
        PromptAnswer answer;
        std::optional<quorin::OSStatus> failure;
    };
    const Case cases[] = {
        {"unlock refused", true, false, PromptAnswer::dismiss, status::interactionNotAllowed},
        {"unlock left unanswered", true, false, PromptAnswer::never, status::ioError},
        {"unlocked", true, false, PromptAnswer::accept, std::nullopt},
        {"delete refused", false, true, PromptAnswer::dismiss, status::interactionNotAllowed},
        {"delete confirmed", false, true, PromptAnswer::accept, std::nullopt},
    };
    quorin::SecretStoreLimits limits = patientLimits();
    limits.prompted = std::chrono::seconds(5);  // long enough for an answer, short for one never given
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", gameCalls(limits));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standIn.setLocked("passwords", false);
        standIn.confirmDeletes(false);
        store.save(kIntegrationAccount);
        standIn.setLocked("passwords", c.locked);
        standIn.confirmDeletes(c.confirmsDelete);
        standIn.answerPrompts(c.answer);
        const int promptsBefore = service.promptsAsked();
        EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), c.failure);
        EXPECT_EQ(service.promptsAsked(), promptsBefore + 1);
        EXPECT_EQ(standIn.itemsIn("passwords", kIntegrationSessionItem).size(), c.failure ? 1u : 0u);
        EXPECT_EQ(standIn.itemsIn("passwords", kIntegrationRecordItem).size(), 1u);
    }

    // A clear that may not prompt (a launch finishing an earlier sign-out) shows no
    // confirmation: the item stays, and that is no "done".
    standIn.confirmDeletes(false);
    store.save(kIntegrationAccount);
    standIn.confirmDeletes(true);
    const int promptsBefore = service.promptsAsked();
    EXPECT_EQ(keychainFailureOf([&] { store.save(std::nullopt); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), promptsBefore);
    EXPECT_EQ(standIn.itemsIn("passwords", kIntegrationSessionItem).size(), 1u);
}

// A copy of the sign-in shows in the open database and another sits in a locked one that shows
// nothing. A sign-out asks to unlock that one first: refused, it deletes the copy it sees and is
// not done; one that may not prompt is not done either while the copy stays hidden; accepted,
// it deletes both and is done.
TEST(SecretServiceIntegration, ASignOutReachesTheCopyALockedDatabaseHidesBesideAVisibleOne) {
    TempDir root;
    PrivateSecretService service(Desktop::hidesLocked);
    auto& standIn = service.standIn();
    const auto session = quorin::KeychainAccountStore::encode(kIntegrationAccount);
    const StandInSecretService::Item copy{kIntegrationSessionItem, "Account", std::string(session.begin(), session.end())};
    standIn.addCollection("passwords", false, {copy});
    standIn.addCollection("archive", true, {copy});
    START_DESKTOP(service, bus, root);
    quorin::SecretStoreLimits limits = patientLimits();
    limits.prompted = std::chrono::seconds(5);
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", gameCalls(limits));
    const auto copies = [&](const char* collection) { return standIn.itemsIn(collection, kIntegrationSessionItem).size(); };

    standIn.answerPrompts(PromptAnswer::dismiss);
    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 1);
    EXPECT_EQ(copies("passwords"), 0u);
    EXPECT_EQ(copies("archive"), 1u);
    EXPECT_EQ(keychainFailureOf([&] { store.save(std::nullopt); }), status::interactionNotAllowed);
    EXPECT_EQ(service.promptsAsked(), 1);

    standIn.addItem("passwords", copy);
    standIn.answerPrompts(PromptAnswer::accept);
    EXPECT_EQ(keychainFailureOf([&] { store.saveAllowingPrompt(std::nullopt); }), std::nullopt);
    EXPECT_EQ(copies("passwords") + copies("archive"), 0u);
}

// GNOME's keyring lists a locked item among the readable ones. Our record is readable in the
// session's open collection, and a copy of it sits in the locked login keyring: the launch
// uses the readable record, makes none, and asks nothing.
TEST(SecretServiceIntegration, ALockedCopyDoesNotHideAReadableRecord) {
    TempDir root;
    PrivateSecretService service(Desktop::locked);
    const auto record = [](const std::string& id) {
        std::vector<std::pair<std::string, std::string>> attributes(kIntegrationRecordItem.begin(), kIntegrationRecordItem.end());
        for (auto& [name, value] : attributes)
            if (name == "account") value = SACrypto::keyFor(id);
        return PrivateSecretService::Item{attributes, "", SACrypto::encode({id, SACrypto::keyFor(id)})};
    };
    service.lockedItems = {record(kHiddenRecordID)};
    service.openItems = {record(kHiddenRecordID)};
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();

    EXPECT_EQ(SACrypto(calls).storedDeviceID(), kHiddenRecordID);
    const auto records = SACrypto(calls).readAll();
    ASSERT_EQ(records.size(), 1u) << "the readable record, and no new one";
    EXPECT_EQ(records.front().uniqueId, kHiddenRecordID);
    EXPECT_EQ(service.promptsAsked(), 0);
}

// GNOME's keyring shows what a locked keyring holds, so one holding nothing of ours hides
// nothing: our readable session and record (in the session's open collection) are all there
// is, a launch uses them, and a sign-out deletes the session without asking to unlock it.
TEST(SecretServiceIntegration, ALockedKeyringThatShowsItsItemsHidesNothingAndIsNotUnlocked) {
    TempDir root;
    PrivateSecretService service(Desktop::locked);
    service.lockedItems = {{{{"application", "org.example.Other"}, {"account", "theirs"}}, "Theirs", "their secret"}};
    const auto session = quorin::KeychainAccountStore::encode(kIntegrationAccount);
    service.openItems = {
        {{kIntegrationSessionItem.begin(), kIntegrationSessionItem.end()}, "Account", std::string(session.begin(), session.end())},
        {{kIntegrationRecordItem.begin(), kIntegrationRecordItem.end()}, "",
         SACrypto::encode({kHiddenRecordID, SACrypto::keyFor(kHiddenRecordID)})}};
    START_DESKTOP(service, bus, root);
    const auto calls = gameCalls();
    quorin::KeychainAccountStore store("com.zelto.Vornabel.account", "Account", calls);

    EXPECT_EQ(store.load(), kIntegrationAccount);
    EXPECT_EQ(SACrypto(calls).storedDeviceID(), kHiddenRecordID);
    store.saveAllowingPrompt(std::nullopt);
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(service.promptsAsked(), 0);
}

}  // namespace
}  // namespace vornabel::test

#undef START_DESKTOP
