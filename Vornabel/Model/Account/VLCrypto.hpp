// The application's own keychain records of identifiers: each pairs a uniqueId
// with a uniqueKey and lives in its own item of the protected store, found by
// its account attribute (the key). One such record gives this computer its
// device identifier. Searches go through our keychain calls, which only ever
// see this application's items; records are told apart by the key's prefix.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"
#include "QuorinCore/Values/Uuid.hpp"
#include "QuorinDevice/KeychainItem.hpp"

namespace vornabel {

class SACrypto {
public:
    struct Account {
        std::string uniqueId;
        std::string uniqueKey;
        friend bool operator==(const Account&, const Account&) = default;
    };

    // "Failed because: " and the reason; logs show only the type. `status` is the
    // keychain's, when the keychain refused.
    class Error final : public quorin::CoreError, public quorin::SafeLoggable {
    public:
        explicit Error(const std::string& reason, std::optional<quorin::OSStatus> status = std::nullopt)
            : CoreError("Failed because: " + reason), reason_(reason), status_(status) {}
        [[nodiscard]] const std::string& reason() const { return reason_; }
        [[nodiscard]] std::optional<quorin::OSStatus> status() const { return status_; }
        [[nodiscard]] std::string typeName() const override { return "Vornabel.SACrypto.Error"; }
        [[nodiscard]] std::string safeDescription() const override { return "SACrypto.Error.failed"; }

    private:
        std::string reason_;
        std::optional<quorin::OSStatus> status_;
    };

    static constexpr std::string_view keyPrefix = "com.zelto.Vornabel.account--";
    static constexpr std::int64_t searchLimit = 10000;

    explicit SACrypto(quorin::KeychainCalls calls = quorin::KeychainCalls::standard());

    // Every record of ours; items under other keys, and records whose data does not
    // decode, are passed over. Throws Error when the keychain fails the search or the
    // read of any record it listed. A listing that a locked keyring kept short gives
    // the readable records it holds, and fails (-25308) when it holds none.
    [[nodiscard]] std::vector<Account> readAll() const;
    // Throws Error or json::JsonError for a record that does not read.
    [[nodiscard]] std::optional<Account> read(const std::string& uniqueKey) const;
    // Adds the item; one that exists already makes it fail.
    void write(const Account& account) const;
    void remove(const std::string& uniqueKey) const;
    // Replaces the item and returns the record read back.
    Account save(const std::string& uniqueId, const std::string& uniqueKey) const;

    // The device identifier: the first record found, else a new one made from a
    // fresh UUID (upper case, 36 characters) and stored. Throws what the calls throw:
    // a locked or missing keyring makes nothing, and neither does a read that fails.
    [[nodiscard]] std::string storedDeviceID(quorin::UuidSource& uuids = quorin::RandomUuidSource::shared()) const;
    // The key of the record of an identifier: the prefix and the identifier's digest.
    [[nodiscard]] static std::string keyFor(const std::string& uniqueId);

    [[nodiscard]] static std::string encode(const Account& account);
    [[nodiscard]] static Account decode(std::string_view json);

private:
    void removeQuietly(const std::string& uniqueKey) const;

    quorin::KeychainCalls calls_;
};

}  // namespace vornabel
