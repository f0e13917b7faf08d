/*
 * Resolves this run's device identifier through SACrypto. The locked-keyring status becomes an
 * identifier held in memory in kept_, under lock_. A later storeKept writes it once the keyring
 * opens, and any other keychain failure still reaches the caller.
 */
#include "Vornabel/Model/Account/VLDeviceRecord.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& deviceRecordLog() {
    static const quorin::QuorinLogger logger("account");
    return logger;
}

// A locked keyring, or none to write to: storing would have to ask the person.
bool needsPrompt(const SACrypto::Error& error) {
    return error.status() == quorin::keychain_status::interactionNotAllowed;
}

}  // namespace

VLDeviceRecord::VLDeviceRecord(quorin::KeychainCalls calls, quorin::UuidSource& uuids)
    : calls_(std::move(calls)), uuids_(uuids) {}

// A locked keyring at the read gives a fresh identifier kept in memory. An open keyring with no
// records makes one and saves it, and that identifier is kept in memory instead when the save
// meets the lock.
std::string VLDeviceRecord::identifier() {
    const SACrypto crypto(calls_);
    std::vector<SACrypto::Account> records;
    try {
        records = crypto.readAll();
    } catch (const SACrypto::Error& error) {
        if (!needsPrompt(error)) throw;
        return keep(uuids_.make().uuidString());
    }
    if (!records.empty()) return records.front().uniqueId;
    const std::string made = uuids_.make().uuidString();
    try {
        return crypto.save(made, SACrypto::keyFor(made)).uniqueId;
    } catch (const SACrypto::Error& error) {
        if (!needsPrompt(error)) throw;
        return keep(made);
    }
}

std::string VLDeviceRecord::keep(std::string identifier) {
    deviceRecordLog().info("The keyring is locked or missing; this device's record is kept in memory for now");
    const std::lock_guard guard(lock_);
    kept_ = identifier;
    return identifier;
}

void VLDeviceRecord::storeKept() {
    const auto waiting = kept();
    if (!waiting) return;
    const SACrypto crypto(calls_);
    try {
        // Saving only when no record reads avoids a second record. When one does read, kept_ is
        // dropped and that record serves.
        if (crypto.readAll().empty()) (void)crypto.save(*waiting, SACrypto::keyFor(*waiting));
    } catch (const std::exception&) {
        // Still locked or failing: kept for the next grown-up's change (SACrypto logged it).
        return;
    }
    deviceRecordLog().info("This device's record is in the keyring now");
    const std::lock_guard guard(lock_);
    kept_.reset();
}

std::optional<std::string> VLDeviceRecord::kept() const {
    const std::lock_guard guard(lock_);
    return kept_;
}

}  // namespace vornabel
