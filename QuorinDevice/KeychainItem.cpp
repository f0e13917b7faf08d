/*
 * Wraps one secret-store item, named by service and account, in read, write and remove calls made
 * through KeychainCalls. Each call maps the returned OSStatus to a result, a log entry or a thrown
 * KeychainFailure. query builds the search attributes they share, including the prompt and
 * nothing-hidden flags set on copies made by allowingPrompts and nothingHidden. save writes to the
 * data-protection store first, falls back to the login store only on -34018, and otherwise then
 * removes any login copy. load and locate search the two stores in the same order, and store with
 * nothing removes the item from both.
 */
#include "QuorinDevice/KeychainItem.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace quorin {
namespace {

using Level = QuorinLogger::Level;
namespace status = keychain_status;

const QuorinLogger& keychainItemLog() {
    static const QuorinLogger logger("keychain");
    return logger;
}

std::string where(bool dataProtection) {
    return std::string(rawValue(dataProtection ? KeychainItem::Location::dataProtection : KeychainItem::Location::login));
}

std::string describe(OSStatus code) {
    // For example, -25300 gives "Keychain: The specified item could not be found in the keychain.
    // (-25300)"; unlisted codes read "unknown error".
    return "Keychain: " + KeychainFailure::message(code).value_or("unknown error") + " (" + std::to_string(code) + ")";
}

}  // namespace

std::string_view rawValue(KeychainItem::Location location) {
    return location == KeychainItem::Location::dataProtection ? "data-protection" : "login";
}

// The inverse of rawValue; any other text gives nothing.
std::optional<KeychainItem::Location> keychainLocation(std::string_view raw) {
    if (raw == "data-protection") return KeychainItem::Location::dataProtection;
    if (raw == "login") return KeychainItem::Location::login;
    return std::nullopt;
}

KeychainFailure::KeychainFailure(OSStatus code) : CoreError(describe(code)), status_(code) {}

// Holds only the number, without the store's message text.
std::string KeychainFailure::safeDescription() const { return "Keychain OSStatus=" + std::to_string(status_); }

std::optional<std::string> KeychainFailure::message(OSStatus code) {
    switch (code) {
        case status::success: return "No error.";
        case status::itemNotFound: return "The specified item could not be found in the keychain.";
        case status::duplicateItem: return "The specified item already exists in the keychain.";
        case status::notAvailable: return "No keychain is available.";
        case status::ioError: return "An I/O error occurred.";
        case status::interactionNotAllowed: return "User interaction is not allowed.";
        case status::missingEntitlement: return "A required entitlement isn't present.";
        default: return std::nullopt;
    }
}

KeychainItem::KeychainItem(std::string service, std::string account, std::string label, KeychainCalls calls)
    : service_(std::move(service)), account_(std::move(account)), label_(std::move(label)), calls_(std::move(calls)) {}

// The copy shares service, account, label and calls; the original's flags stay unchanged.
KeychainItem KeychainItem::allowingPrompts() const {
    KeychainItem copy = *this;
    copy.allowsPrompt_ = true;
    return copy;
}

KeychainItem KeychainItem::nothingHidden() const {
    KeychainItem copy = *this;
    copy.nothingHidden_ = true;
    return copy;
}

KeychainAttributes KeychainItem::query(bool dataProtection) const {
    KeychainAttributes q;
    q.service = service_;
    q.account = account_;
    q.useDataProtectionKeychain = dataProtection;
    // These flags are set only when true, so a plain item's query leaves them unset.
    if (allowsPrompt_) q.allowsPrompt = true;
    if (nothingHidden_) q.nothingHidden = true;
    return q;
}

std::optional<KeychainBytes> KeychainItem::read(bool dataProtection) const {
    KeychainAttributes q = query(dataProtection);
    q.returnData = true;
    q.matchLimitOne = true;
    std::optional<KeychainResult> result;
    const OSStatus code = calls_.copyMatching(q, &result);
    // A missing entitlement reads as "not found", so load and locate go on to the login store.
    if (code == status::missingEntitlement || code == status::itemNotFound) {
        keychainItemLog().log(Level::debug,
                  "No " + service_ + " in the " + where(dataProtection) + " keychain OSStatus=" + std::to_string(code),
                  __FILE__, "read(dataProtection:)", __LINE__);
        return std::nullopt;
    }
    if (code != status::success) {
        const KeychainFailure failure(code);
        keychainItemLog().log(Level::error,
                  "Reading " + service_ + " from the " + where(dataProtection) + " keychain failed " +
                      failure.safeDescription(),
                  __FILE__, "read(dataProtection:)", __LINE__);
        // The log entry carries only the status number; the exception carries the full message.
        throw failure;
    }
    keychainItemLog().log(Level::debug, "Read " + service_ + " from the " + where(dataProtection) + " keychain", __FILE__,
              "read(dataProtection:)", __LINE__);
    // Success with no result, or with attributes or another kind of object instead of bytes,
    // counts as nothing found.
    if (result)
        if (const auto* bytes = std::get_if<KeychainBytes>(&*result)) return *bytes;
    return std::nullopt;
}

void KeychainItem::remove(bool dataProtection) const {
    const OSStatus code = calls_.remove(query(dataProtection));
    // Nothing there is done only when the store said so: a locked keyring (-25308), which may
    // hold the item where nobody can see it, fails like any other status.
    if (code == status::missingEntitlement || code == status::itemNotFound) return;
    if (code == status::success) {
        keychainItemLog().log(Level::debug, "Removed " + service_ + " from the " + where(dataProtection) + " keychain", __FILE__,
                  "delete(dataProtection:)", __LINE__);
        return;
    }
    const KeychainFailure failure(code);
    keychainItemLog().log(Level::error,
              "Deleting " + service_ + " from the " + where(dataProtection) + " keychain failed " +
                  failure.safeDescription(),
              __FILE__, "delete(dataProtection:)", __LINE__);
    throw failure;
}

void KeychainItem::write(const KeychainBytes& bytes, bool dataProtection) const {
    KeychainAttributes changes;
    // Cleared so the changes carry only the new bytes and not the item class.
    changes.itemClass.clear();
    changes.valueData = bytes;
    // Update comes first; only "not found" leads to an add, so an existing item keeps its label
    // and accessibility.
    OSStatus code = calls_.update(query(dataProtection), changes);
    if (code == status::itemNotFound) {
        KeychainAttributes attributes = query(dataProtection);
        attributes.valueData = bytes;
        attributes.label = label_;
        if (dataProtection) attributes.accessible = KeychainAttributes::Accessible::afterFirstUnlockThisDeviceOnly;
        // The add's status replaces the update's, so an add that fails, for example with -25299,
        // is thrown below.
        code = calls_.add(attributes, nullptr);
    }
    // Thrown without an error log; save catches exactly this status and logs a notice before
    // falling back.
    if (code == status::missingEntitlement) throw KeychainFailure(code);
    if (code == status::success) {
        keychainItemLog().log(Level::debug, "Saved " + service_ + " in the " + where(dataProtection) + " keychain", __FILE__,
                  "write(_:dataProtection:)", __LINE__);
        return;
    }
    const KeychainFailure failure(code);
    keychainItemLog().log(Level::error,
              "Writing " + service_ + " to the " + where(dataProtection) + " keychain failed " +
                  failure.safeDescription(),
              __FILE__, "write(_:dataProtection:)", __LINE__);
    throw failure;
}

KeychainItem::Location KeychainItem::save(const KeychainBytes& bytes) const {
    try {
        write(bytes, true);
    } catch (const KeychainFailure& failure) {
        // Any other status propagates; the fallback write to the login store can throw too.
        if (failure.status() != status::missingEntitlement) throw;
        keychainItemLog().log(Level::notice, "Data-protection keychain unavailable to this build; using the login keychain for " + service_,
                  __FILE__, "save(_:)", __LINE__);
        write(bytes, false);
        // Returns before the removal below, which would delete the copy just written.
        return Location::login;
    }
    try {
        // After a good protected write the login copy is removed; a failure here only warns,
        // because load reads the protected copy first.
        remove(false);
    } catch (const KeychainFailure&) {
        keychainItemLog().log(Level::warning,
                  "A stale login-keychain copy of " + service_ + " remains; the saved item is unaffected", __FILE__,
                  "save(_:)", __LINE__);
    }
    return Location::dataProtection;
}

std::optional<KeychainBytes> KeychainItem::load() const {
    // A throw from the protected store stops the search before the login store is tried.
    if (auto bytes = read(true)) return bytes;
    return read(false);
}

std::optional<std::pair<KeychainBytes, KeychainItem::Location>> KeychainItem::locate() const {
    if (auto bytes = read(true)) return std::make_pair(std::move(*bytes), Location::dataProtection);
    if (auto bytes = read(false)) return std::make_pair(std::move(*bytes), Location::login);
    return std::nullopt;
}

void KeychainItem::store(const std::optional<KeychainBytes>& bytes) const {
    if (bytes) {
        (void)save(*bytes);
        return;
    }
    // The protected store goes first; a throw there skips the login removal.
    remove(true);
    remove(false);
}

}  // namespace quorin
