// One small secret kept by the system's secret store, named by a service and an
// account. Items prefer the protected store and fall back to the login store
// when the protected one is unavailable (status -34018); the first good write to
// the protected store removes a login copy. Every store call goes through
// KeychainCalls, so tests and other back ends can stand in for the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"

namespace quorin {

using KeychainBytes = std::vector<std::uint8_t>;
using OSStatus = std::int32_t;

namespace keychain_status {
inline constexpr OSStatus success = 0;
inline constexpr OSStatus itemNotFound = -25300;
inline constexpr OSStatus duplicateItem = -25299;
// No keychain at all: here, no Secret Service on the session bus.
inline constexpr OSStatus notAvailable = -25291;
// A call whose outcome is unknown: it timed out, lost its answer or was answered with an error.
inline constexpr OSStatus ioError = -36;
inline constexpr OSStatus interactionNotAllowed = -25308;
inline constexpr OSStatus missingEntitlement = -34018;
}  // namespace keychain_status

// The attributes of a query, an item to add or the changes of an update.
// Only the fields that are set take part.
struct KeychainAttributes {
    enum class Accessible { afterFirstUnlockThisDeviceOnly, afterFirstUnlock };

    std::string itemClass = "genericPassword";
    std::optional<std::string> service;
    std::optional<std::string> account;
    std::optional<bool> useDataProtectionKeychain;
    std::optional<bool> returnData;
    std::optional<bool> matchLimitOne;
    // A search for many items: their attributes, at most this many. A search that could
    // list only some (a locked keyring withholds or hides the rest) answers -25308 and
    // still hands back those it listed.
    std::optional<bool> returnAttributes;
    std::optional<std::int64_t> matchLimit;
    std::optional<std::string> label;
    std::optional<Accessible> accessible;
    std::optional<KeychainBytes> valueData;
    // Whether the store may ask the person (unlock a keyring, create one). None or
    // false: where it would have to ask, the call fails with -25308 instead.
    std::optional<bool> allowsPrompt;
    // The caller knows nothing of its own can be hidden in a locked keyring (it never
    // stored such an item, or its last one was removed): where a keyring shows nothing
    // while it is locked, nothing found is "not found" (-25300), not -25308. A locked
    // item the keyring does show is still -25308.
    std::optional<bool> nothingHidden;

    friend bool operator==(const KeychainAttributes&, const KeychainAttributes&) = default;
};

// What a search hands back: the item's bytes, the attributes of every item
// found (service, account, label and store; never a secret), or some other
// kind of object.
struct KeychainOtherObject {
    friend bool operator==(const KeychainOtherObject&, const KeychainOtherObject&) = default;
};
using KeychainAttributeList = std::vector<KeychainAttributes>;
using KeychainResult = std::variant<KeychainBytes, KeychainOtherObject, KeychainAttributeList>;

// The four store functions; each may be called from any thread.
struct KeychainCalls {
    std::function<OSStatus(const KeychainAttributes& query, std::optional<KeychainResult>* result)> copyMatching;
    std::function<OSStatus(const KeychainAttributes& attributes, std::optional<KeychainResult>* result)> add;
    std::function<OSStatus(const KeychainAttributes& query, const KeychainAttributes& changes)> update;
    std::function<OSStatus(const KeychainAttributes& query)> remove;

    // The application's store: the desktop's Secret Service.
    [[nodiscard]] static KeychainCalls standard();
};

class KeychainFailure final : public CoreError, public SafeLoggable {
public:
    explicit KeychainFailure(OSStatus status);
    [[nodiscard]] OSStatus status() const { return status_; }
    [[nodiscard]] std::string safeDescription() const override;
    [[nodiscard]] std::string typeName() const override { return "QuorinDevice.KeychainFailure"; }
    friend bool operator==(const KeychainFailure& a, const KeychainFailure& b) { return a.status_ == b.status_; }

    // The store's own words for a status, or nothing.
    [[nodiscard]] static std::optional<std::string> message(OSStatus status);

private:
    OSStatus status_;
};

class KeychainItem {
public:
    enum class Location { dataProtection, login };

    KeychainItem(std::string service, std::string account, std::string label,
                 KeychainCalls calls = KeychainCalls::standard());

    [[nodiscard]] const std::string& service() const { return service_; }
    [[nodiscard]] const std::string& account() const { return account_; }
    [[nodiscard]] const std::string& label() const { return label_; }
    // Items never ask the person by themselves: a locked or missing keyring is
    // -25308. This copy may ask (a grown-up's own action: signing in or out).
    [[nodiscard]] KeychainItem allowingPrompts() const;
    [[nodiscard]] bool allowsPrompts() const { return allowsPrompt_; }
    // This copy's reads and deletes take a locked keyring that shows nothing as holding
    // nothing of ours: for a caller that knows it never stored the item there.
    [[nodiscard]] KeychainItem nothingHidden() const;

    // All of these throw KeychainFailure; "not found" is never a failure.
    [[nodiscard]] std::optional<KeychainBytes> load() const;
    [[nodiscard]] std::optional<std::pair<KeychainBytes, Location>> locate() const;
    // Bytes are saved; nothing deletes the item from both stores.
    void store(const std::optional<KeychainBytes>& bytes) const;
    Location save(const KeychainBytes& bytes) const;

    [[nodiscard]] std::optional<KeychainBytes> read(bool dataProtection) const;
    void remove(bool dataProtection) const;
    void write(const KeychainBytes& bytes, bool dataProtection) const;
    [[nodiscard]] KeychainAttributes query(bool dataProtection) const;

private:
    std::string service_;
    std::string account_;
    std::string label_;
    KeychainCalls calls_;
    bool allowsPrompt_ = false;
    bool nothingHidden_ = false;
};

[[nodiscard]] std::string_view rawValue(KeychainItem::Location location);
[[nodiscard]] std::optional<KeychainItem::Location> keychainLocation(std::string_view raw);

}  // namespace quorin
