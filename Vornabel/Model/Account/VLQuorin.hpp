// The game's own configuration of the account framework: which keychain items,
// which service, which callback scheme, which client identity and which device
// record the account model works with. Before the model exists it carries an
// earlier sign-in over from the older places (a keychain item of its own and two
// defaults keys) into the session store, and then removes the older places.
// Nothing here calls the keychain while the parts are made: the carry-over and
// the device record are jobs the account model runs on its store worker.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinAccount/AccountStore.hpp"
#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/QuorinConfiguration.hpp"
#include "QuorinDevice/DeviceIdentity.hpp"
#include "QuorinDevice/KeychainItem.hpp"
#include "QuorinDevice/NetworkConnectivity.hpp"
#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinTransport/QuorinClient.hpp"
#include "QuorinTransport/QuorinTransport.hpp"

namespace vornabel {

struct VLQuorin {
    // The account model's keychain services and storage keys take these prefixes.
    static constexpr std::string_view keychainPrefix = "com.zelto.Vornabel";
    static constexpr std::string_view storagePrefix = "Vornabel";
    static constexpr std::string_view sessionService = "com.zelto.Vornabel.account";
    static constexpr std::string_view sessionLabel = "Account";
    // The defaults key that says the keyring may hold the session item (see KeychainAccountStore).
    static constexpr std::string_view sessionHeldKey = "Vornabel.keyringMayHoldSignIn";
    // Where the earlier sign-in was kept; read and removed by the carry-over only.
    static constexpr std::string_view earlierItemService = "Vornabel";
    static constexpr std::string_view earlierItemAccount = "appleUserID";
    static constexpr std::string_view earlierItemLabel = "Vornabel";
    static constexpr std::string_view signedInWithAppleKey = "hasSignedInWithApple";
    static constexpr std::string_view appleUserIDKey = "appleUserID";
    static constexpr std::string_view projectID = "vornabel";
    static constexpr std::string_view authCallbackScheme = "com.zelto.vornabel.auth";
    static constexpr std::string_view appName = "Vornabel";
    static constexpr std::string_view fallbackBundleID = "com.zelto.Vornabel";

    // The signed-in session's item: service "com.zelto.Vornabel.account", account "session",
    // with its note in `defaults` (which must outlive the store).
    [[nodiscard]] static std::shared_ptr<quorin::KeychainAccountStore> sessionStore(
        quorin::KeyValueStore& defaults, quorin::KeychainCalls calls = quorin::KeychainCalls::standard());
    [[nodiscard]] static quorin::KeychainItem earlierItem(quorin::KeychainCalls calls = quorin::KeychainCalls::standard());

    // Moves an earlier sign-in into the session store once, then removes the older
    // data; a store that fails keeps the older data for the next launch. Logs, never throws.
    static void carryOver(quorin::AccountStore& store, quorin::KeyValueStore& defaults,
                          const quorin::KeychainItem& keychain);
    // The account an earlier sign-in stands for: no token, the Apple user ID, an
    // account id derived from it. The defaults win while their flag is set.
    [[nodiscard]] static std::optional<quorin::StoredAccount> earlierAccount(
        const quorin::KeyValueStore& defaults, const std::optional<std::string>& keychainUserID);

    [[nodiscard]] static quorin::QuorinConfiguration configuration();
    // Every request first asks the monitor; while it reports offline the client
    // refuses at once and nothing is sent.
    [[nodiscard]] static quorin::QuorinClient makeClient(quorin::QuorinConfiguration configuration,
                                                         quorin::ClientIdentity identity,
                                                         std::shared_ptr<quorin::QuorinTransport> transport,
                                                         std::shared_ptr<const quorin::NetworkConnectivity> connectivity);

    // Where the device record's parts come from; the defaults read this system.
    struct DeviceSources {
        std::optional<std::string> bundleID = quorin::BundleInfo::main().bundleIdentifier();
        // The identifier kept in our keychain records; throws when none can be read or made.
        std::function<std::string()> storedDeviceID;
        quorin::DeviceIdentity::Sources identity;
    };
    [[nodiscard]] static DeviceSources systemDeviceSources();
    // Always a record: the keychain's identifier, or the platform's whole record
    // when that cannot be had (a locked or missing keyring, or one that fails), for
    // that launch only.
    [[nodiscard]] static quorin::DeviceDescription currentDevice(const DeviceSources& sources = systemDeviceSources());

    // What the account model is built from. The model runs the carry-over, then
    // reads the device record, then restores, all on its store worker.
    struct AccountParts {
        std::shared_ptr<quorin::KeychainAccountStore> store;
        std::shared_ptr<quorin::NetworkConnectivity> connectivity;  // not started
        quorin::QuorinClient client;
        // Until the keychain has answered: the platform's record, made without it.
        quorin::DeviceDescription device;
        std::function<void()> prepareStore;
        std::function<std::optional<quorin::DeviceDescription>()> readDevice;
    };
    struct Environment {
        quorin::KeychainCalls keychain = quorin::KeychainCalls::standard();
        // Required: the application passes QtPathMonitor::factory().
        quorin::NetworkConnectivity::MakeMonitor makeMonitor;
        std::shared_ptr<quorin::QuorinTransport> transport;  // none: the curl transport
        const quorin::BundleInfo* bundle = &quorin::BundleInfo::main();
        // Without a stored-identifier source, our records in `keychain` give it.
        DeviceSources device;
    };
    // `defaults` must outlive the parts' jobs; the defaults store locks its own values.
    [[nodiscard]] static AccountParts makeAccountParts(quorin::KeyValueStore& defaults, Environment environment);
};

}  // namespace vornabel
