// This computer as the maker's service sees it: a stable identifier derived
// from the machine id and the bundle id (so applications cannot correlate it),
// the hardware model, the system version and the locale. Without a machine id
// the identifier is a random one kept in a keychain item.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Service/Models.hpp"
#include "QuorinDevice/KeychainItem.hpp"

namespace quorin {

struct DeviceIdentity {
    // Where the description's parts come from; the defaults read this system.
    struct Sources {
        std::function<std::optional<std::string>()> platformUUID = &DeviceIdentity::platformUUID;
        std::function<std::string()> hardwareModel = &DeviceIdentity::hardwareModel;
        std::function<std::string()> osVersion = &DeviceIdentity::osVersion;
        std::function<std::string()> localeIdentifier = &DeviceIdentity::localeIdentifier;
        std::function<KeychainCalls()> keychainCalls = &KeychainCalls::standard;
    };

    [[nodiscard]] static DeviceDescription current(std::string_view bundleID);
    [[nodiscard]] static DeviceDescription current(std::string_view bundleID, const Sources& sources);
    // The same without touching the keychain, for use before the keychain has
    // answered: without a machine id the identifier is a random one for this run.
    [[nodiscard]] static DeviceDescription withoutKeychain(std::string_view bundleID);
    [[nodiscard]] static DeviceDescription withoutKeychain(std::string_view bundleID, const Sources& sources);

    // The machine id (systemd's /etc/machine-id, else D-Bus's copy); nothing when absent or empty.
    [[nodiscard]] static std::optional<std::string> platformUUID();
    // base64url of SHA-256 over bundle id ":" UUID in upper case: 43 characters.
    [[nodiscard]] static std::string identifier(std::string_view hardwareUUID, std::string_view bundleID);
    // The kept random identifier, made and stored when there is none.
    [[nodiscard]] static std::string storedIdentifier(const KeychainItem& item, std::string_view bundleID);
    // The DMI product name; "macOS" when it cannot be read.
    [[nodiscard]] static std::string hardwareModel();
    // "macOS " major "." minor, and "." patch only when it is not 0.
    [[nodiscard]] static std::string osVersionText(long major, long minor, long patch);
    // The system's release (os-release VERSION_ID) in that form.
    [[nodiscard]] static std::string osVersion();
    // The user's locale (ICU's default), whole.
    [[nodiscard]] static std::string localeIdentifier();

    static constexpr std::size_t maxLocaleLength = 40;
    static constexpr std::string_view keychainAccount = "identifier";
    static constexpr std::string_view keychainLabel = "Device identifier";
};

}  // namespace quorin
