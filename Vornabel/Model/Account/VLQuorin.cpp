/*
 * Builds the account parts: the keychain session store, the connectivity monitor, the client, an
 * interim device record made without the keychain, and two deferred jobs. prepareStore carries an
 * earlier sign-in from the older keychain item and defaults keys into the store, then removes
 * those places. readDevice asks our keychain records for the identifier and falls back to the
 * platform's record. Both jobs capture the keychain calls, and prepareStore also captures defaults
 * by reference.
 */
#include "Vornabel/Model/Account/VLQuorin.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Values/TextSupport.hpp"
#include "QuorinTransport/CurlTransport.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& quorinLog() {
    static const quorin::QuorinLogger logger("account");
    return logger;
}

// The older item's text; an unreadable item or bytes that are not UTF-8 count as none.
std::optional<std::string> earlierText(const quorin::KeychainItem& keychain) {
    std::optional<quorin::KeychainBytes> bytes;
    try {
        bytes = keychain.load();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!quorin::isValidUtf8(text)) return std::nullopt;
    return text;
}

void removeEarlierData(quorin::KeyValueStore& defaults, const quorin::KeychainItem& keychain) {
    try {
        keychain.store(std::nullopt);
    } catch (const std::exception&) {
        // The defaults keys go all the same; the item is tried again at the next launch.
    }
    defaults.remove(VLQuorin::signedInWithAppleKey);
    defaults.remove(VLQuorin::appleUserIDKey);
}

}  // namespace

std::shared_ptr<quorin::KeychainAccountStore> VLQuorin::sessionStore(quorin::KeyValueStore& defaults,
                                                                      quorin::KeychainCalls calls) {
    return std::make_shared<quorin::KeychainAccountStore>(
        std::string(sessionService), std::string(sessionLabel), std::move(calls),
        quorin::KeychainAccountStore::HeldNote{&defaults, std::string(sessionHeldKey)});
}

quorin::KeychainItem VLQuorin::earlierItem(quorin::KeychainCalls calls) {
    return quorin::KeychainItem(std::string(earlierItemService), std::string(earlierItemAccount), std::string(earlierItemLabel),
                                std::move(calls));
}

void VLQuorin::carryOver(quorin::AccountStore& store, quorin::KeyValueStore& defaults,
                         const quorin::KeychainItem& keychain) {
    const auto keychainText = earlierText(keychain);
    // With no keychain text and neither defaults key set, neither the store nor anything else is
    // touched.
    if (!keychainText && !defaults.object(appleUserIDKey) && !defaults.object(signedInWithAppleKey)) return;
    try {
        // An account already in the store wins, and the earlier data is still removed afterwards.
        // If load or save throws, the early return skips the removal so the next launch tries
        // again.
        if (!store.load()) {
            if (const auto account = earlierAccount(defaults, keychainText)) {
                store.save(account);
                quorinLog().notice("Carried over the earlier sign-in of account " + account->accountID.substr(0, 8));
            }
        }
    } catch (const std::exception& failure) {
        quorinLog().error("The earlier sign-in could not be carried over yet", failure);
        return;
    }
    removeEarlierData(defaults, keychain);
}

std::optional<quorin::StoredAccount> VLQuorin::earlierAccount(const quorin::KeyValueStore& defaults,
                                                               const std::optional<std::string>& keychainUserID) {
    std::string appleUserID;
    const auto defaultsUserID = defaults.string(appleUserIDKey);
    // The defaults' ID is used only while its flag is exactly true and the ID is non-empty;
    // otherwise the keychain text is tried. For example, a false flag with "abc" in the defaults
    // and "xyz" in the keychain gives "xyz".
    if (defaults.boolean(signedInWithAppleKey) == true && defaultsUserID && !defaultsUserID->empty())
        appleUserID = *defaultsUserID;
    else if (keychainUserID && !keychainUserID->empty())
        appleUserID = *keychainUserID;
    else
        return std::nullopt;
    // The account id is the URL-safe Base64 SHA-256 of "apple:" and the user ID, so the same
    // earlier user always maps to the same id; the other fields stay empty.
    return quorin::StoredAccount{quorin::QuorinToken::sha256Base64URL("apple:" + appleUserID), "", appleUserID, "",
                                 ""};
}

quorin::QuorinConfiguration VLQuorin::configuration() {
    return quorin::QuorinConfiguration{std::string(projectID), quorin::QuorinConfiguration::productionBaseURL(),
                                       std::string(authCallbackScheme)};
}

quorin::QuorinClient VLQuorin::makeClient(quorin::QuorinConfiguration configuration, quorin::ClientIdentity identity,
                                          std::shared_ptr<quorin::QuorinTransport> transport,
                                          std::shared_ptr<const quorin::NetworkConnectivity> connectivity) {
    // The lambda holds a share of the connectivity, so the monitor lives as long as the client.
    return quorin::QuorinClient(std::move(configuration), std::move(identity), std::move(transport),
                                [connectivity = std::move(connectivity)] { return connectivity->isOnline(); });
}

VLQuorin::DeviceSources VLQuorin::systemDeviceSources() {
    DeviceSources sources;
    sources.storedDeviceID = [] { return SACrypto().storedDeviceID(); };
    return sources;
}

quorin::DeviceDescription VLQuorin::currentDevice(const DeviceSources& sources) {
    const std::string bundleID = sources.bundleID.value_or(std::string(fallbackBundleID));
    std::string id;
    try {
        // A missing stored-identifier function is thrown into the same catch, so it is handled
        // like a failed read.
        if (!sources.storedDeviceID) throw SACrypto::Error("no keychain records");
        id = sources.storedDeviceID();
    } catch (const std::exception&) {
        // Any exception, not only SACrypto::Error, gives the platform's whole record.
        return quorin::DeviceIdentity::current(bundleID, sources.identity);
    }
    return quorin::DeviceDescription{
        std::move(id), sources.identity.hardwareModel(), sources.identity.osVersion(),
        quorin::graphemePrefix(sources.identity.localeIdentifier(), quorin::DeviceIdentity::maxLocaleLength)};
}

VLQuorin::AccountParts VLQuorin::makeAccountParts(quorin::KeyValueStore& defaults, Environment environment) {
    auto store = sessionStore(defaults, environment.keychain);
    auto connectivity = std::make_shared<quorin::NetworkConnectivity>(std::move(environment.makeMonitor));
    auto transport = environment.transport ? std::move(environment.transport)
                                           : std::make_shared<quorin::CurlTransport>();
    auto client = makeClient(configuration(), quorin::ClientIdentity::fromBundle(*environment.bundle),
                             std::move(transport), connectivity);
    // The default identifier source uses the same keychain calls as the session store, so injected
    // calls also serve the device record.
    if (!environment.device.storedDeviceID)
        environment.device.storedDeviceID = [calls = environment.keychain] { return SACrypto(calls).storedDeviceID(); };
    const std::string bundleID = environment.device.bundleID.value_or(std::string(fallbackBundleID));
    // Made now, without the keychain, so the model has a device record before readDevice runs.
    auto interim = quorin::DeviceIdentity::withoutKeychain(bundleID, environment.device.identity);

    AccountParts parts{store, std::move(connectivity), std::move(client), std::move(interim), {}, {}};
    // defaults is captured by reference, which is why it must outlive the jobs.
    parts.prepareStore = [store, &defaults, calls = environment.keychain] {
        carryOver(*store, defaults, earlierItem(calls));
    };
    // The device sources move into the job, so the environment's copy is not used after this.
    parts.readDevice = [sources = std::move(environment.device)]() -> std::optional<quorin::DeviceDescription> {
        return currentDevice(sources);
    };
    return parts;
}

}  // namespace vornabel
