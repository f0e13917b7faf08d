/*
 * Implements the keychain record store. Each record is a compact JSON object holding uniqueId and
 * uniqueKey, kept as the data of a data-protection keychain item whose account attribute is the
 * key. readAll lists items by their attributes, keeps those with our prefix and calls read on
 * each; read fetches the data, decodes it and checks that it belongs to that key. save removes,
 * writes and then reads back. storedDeviceID returns the first listed record or saves a new one
 * keyed by keyFor, and every keychain access goes through the injected calls_.
 */
#include "Vornabel/Model/Account/VLCrypto.hpp"

#include <charconv>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Account/Sha256Base64.hpp"

namespace vornabel {
namespace {

namespace status = quorin::keychain_status;
using quorin::KeychainAttributes;
using quorin::OSStatus;

const quorin::QuorinLogger& cryptoLog() {
    static const quorin::QuorinLogger logger("account");
    return logger;
}

// Twenty-four characters hold any int64 with its sign (at most twenty), so to_chars always has
// room.
std::string decimalText(std::int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A status with no known message is shown as its decimal digits.
std::string messageFor(OSStatus code) { return quorin::KeychainFailure::message(code).value_or(decimalText(code)); }

// The base query that read, write and removeQuietly build on: one record, matched by account
// attribute alone, in the data-protection keychain.
KeychainAttributes itemQuery(const std::string& uniqueKey) {
    KeychainAttributes query;
    query.account = uniqueKey;
    query.useDataProtectionKeychain = true;
    return query;
}

}  // namespace

SACrypto::SACrypto(quorin::KeychainCalls calls) : calls_(std::move(calls)) {}

std::string SACrypto::encode(const Account& account) {
    return quorin::json::dumpCompact(quorin::json::Json{{"uniqueId", account.uniqueId}, {"uniqueKey", account.uniqueKey}});
}

SACrypto::Account SACrypto::decode(std::string_view text) {
    const auto object = quorin::json::parseDocument(text);
    quorin::json::requireObject(object);
    return Account{quorin::json::reqString(object, "uniqueId"), quorin::json::reqString(object, "uniqueKey")};
}

std::vector<SACrypto::Account> SACrypto::readAll() const {
    // No account is set, so the search lists every item these calls can see; the prefix test below
    // picks ours.
    KeychainAttributes query;
    query.useDataProtectionKeychain = true;
    query.returnAttributes = true;
    query.matchLimit = searchLimit;
    std::optional<quorin::KeychainResult> result;
    const OSStatus code = calls_.copyMatching(query, &result);
    if (code == status::itemNotFound) {
        cryptoLog().debug("No keychain matches");
        return {};
    }
    // A listing that a locked keyring kept short still counts when it gave a readable record.
    const bool shortListing = code == status::interactionNotAllowed && result;
    if (code != status::success && !shortListing) {
        cryptoLog().error("Failed to read keychain accounts, status " + decimalText(code));
        throw Error(messageFor(code), code);
    }
    const auto* items = result ? std::get_if<quorin::KeychainAttributeList>(&*result) : nullptr;
    // A result that is not an attribute list fails like the status when the listing was short, but
    // counts as no records after a success.
    if (!items && shortListing) {
        cryptoLog().error("Failed to read keychain accounts, status " + decimalText(code));
        throw Error(messageFor(code), code);
    }
    if (!items) {
        cryptoLog().warning("Keychain query returned an unexpected result");
        return {};
    }
    cryptoLog().debug("Found " + decimalText(static_cast<std::int64_t>(items->size())) + " keychain matches");
    std::vector<Account> accounts;
    for (const auto& item : *items) {
        if (!item.account) {
            cryptoLog().warning("Could not read an account name from a keychain item");
            continue;
        }
        if (!item.account->starts_with(keyPrefix)) {
            cryptoLog().debug("Ignoring a keychain item with an unrecognized prefix");
            continue;
        }
        try {
            // read gives none for a missing item, for data that is not bytes, or for a key
            // mismatch, and that item is then skipped.
            if (auto account = read(*item.account)) accounts.push_back(std::move(*account));
        } catch (const quorin::json::JsonError&) {
            // A record whose data does not decode is passed over; another one (or a new one) serves.
        } catch (const Error& error) {
            // The keychain failed to hand over a record it listed: that record may be this
            // computer's, so nothing read here can be taken for "no record".
            cryptoLog().error("Failed to read keychain accounts, status " + decimalText(error.status().value_or(0)));
            throw;
        }
    }
    if (shortListing) {
        // Nothing readable of ours: the record may be among what is locked, so none is made.
        if (accounts.empty()) {
            cryptoLog().error("Failed to read keychain accounts, status " + decimalText(code));
            throw Error(messageFor(code), code);
        }
        cryptoLog().notice("Some keychain items are locked; using the readable records");
    }
    // The order follows the keychain's listing; storedDeviceID takes the first.
    return accounts;
}

std::optional<SACrypto::Account> SACrypto::read(const std::string& uniqueKey) const {
    KeychainAttributes query = itemQuery(uniqueKey);
    query.returnData = true;
    query.matchLimitOne = true;
    std::optional<quorin::KeychainResult> result;
    const OSStatus code = calls_.copyMatching(query, &result);
    if (code == status::itemNotFound) {
        cryptoLog().debug("Keychain item not found");
        return std::nullopt;
    }
    // Unlike readAll, a locked keyring gets no allowance here: any status other than success
    // throws.
    if (code != status::success) throw Error("Keychain read failed: " + messageFor(code), code);
    const auto* bytes = result ? std::get_if<quorin::KeychainBytes>(&*result) : nullptr;
    if (!bytes) return std::nullopt;
    Account account = decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The decoded uniqueKey must equal the item's account; a mismatched item is deleted and
    // reported as none.
    if (account.uniqueKey == uniqueKey) return account;
    cryptoLog().warning("Stored account does not match the keychain item");
    try {
        removeQuietly(uniqueKey);
    } catch (const Error&) {
        // Already logged; the record is skipped either way.
    }
    return std::nullopt;
}

void SACrypto::write(const Account& account) const {
    const std::string text = encode(account);
    cryptoLog().debug("Writing a keychain account");
    KeychainAttributes item = itemQuery(account.uniqueKey);
    item.accessible = KeychainAttributes::Accessible::afterFirstUnlock;
    item.valueData = quorin::KeychainBytes(text.begin(), text.end());
    // add does not overwrite, so an item that already has this account makes this throw; save
    // removes first for that reason.
    const OSStatus code = calls_.add(item, nullptr);
    if (code != status::success)
        throw Error("Unable to store item: " + decimalText(code) + " -- " + messageFor(code), code);
}

void SACrypto::remove(const std::string& uniqueKey) const {
    cryptoLog().debug("Deleting a keychain account");
    // An item that is already absent counts as removed; any other failure throws.
    removeQuietly(uniqueKey);
}

void SACrypto::removeQuietly(const std::string& uniqueKey) const {
    const OSStatus code = calls_.remove(itemQuery(uniqueKey));
    if (code == status::success) {
        cryptoLog().info("Deleted a keychain item");
        return;
    }
    if (code == status::itemNotFound) {
        cryptoLog().debug("Keychain item was already absent");
        return;
    }
    cryptoLog().error("Unexpected keychain deletion error, status " + decimalText(code));
    throw Error("Unexpected deletion error: " + messageFor(code), code);
}

SACrypto::Account SACrypto::save(const std::string& uniqueId, const std::string& uniqueKey) const {
    // Removing first makes save a replace, and reading back proves the keychain returns the
    // record; otherwise save throws.
    remove(uniqueKey);
    write(Account{uniqueId, uniqueKey});
    auto account = read(uniqueKey);
    if (!account) throw Error("Failed to locate stored account for uniqueKey = " + uniqueKey);
    return *account;
}

std::string SACrypto::storedDeviceID(quorin::UuidSource& uuids) const {
    // Any Error from readAll propagates, so a failed read never leads to making a second record.
    const auto accounts = readAll();
    if (!accounts.empty()) return accounts.front().uniqueId;
    const std::string uniqueId = uuids.make().uuidString();
    return save(uniqueId, keyFor(uniqueId)).uniqueId;
}

std::string SACrypto::keyFor(const std::string& uniqueId) {
    // A UUID's text is always UTF-8, so it always has a digest.
    return std::string(keyPrefix) + sha256Base64(uniqueId).value_or("");
}

}  // namespace vornabel
