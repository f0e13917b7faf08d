// This computer's device identifier as a launch finds it without asking anyone:
// the first record of ours in the keychain, or a new one. A new record is stored
// at once when the keyring is open; when there is no keyring yet or it is locked,
// the record is kept in memory for the run and stored once a grown-up's own
// change (a sign-in) has opened the keyring, so no password prompt appears at start.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "QuorinCore/Values/Uuid.hpp"
#include "QuorinDevice/KeychainItem.hpp"

namespace vornabel {

class VLDeviceRecord {
public:
    explicit VLDeviceRecord(quorin::KeychainCalls calls,
                            quorin::UuidSource& uuids = quorin::RandomUuidSource::shared());

    // The identifier for this run. Throws SACrypto::Error when the keychain fails
    // otherwise than by being locked or missing (the caller then uses the platform's).
    [[nodiscard]] std::string identifier();
    // Stores a record kept in memory, unless one of ours can be read by now (that one
    // serves from the next launch on). Never prompts, never throws.
    void storeKept();
    // The identifier waiting to be stored, if any.
    [[nodiscard]] std::optional<std::string> kept() const;

private:
    std::string keep(std::string identifier);

    quorin::KeychainCalls calls_;
    quorin::UuidSource& uuids_;
    mutable std::mutex lock_;
    std::optional<std::string> kept_;
};

}  // namespace vornabel
