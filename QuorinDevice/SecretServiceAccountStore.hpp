// The signed-in account kept between launches in one keychain item (on Linux,
// one Secret Service item): the five-member JSON document lives in the item's
// secret, so the session token never reaches an attribute, a label, a file, the
// defaults or a log line. Without a Secret Service every call fails with the
// keychain's failure; nothing is ever kept anywhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinAccount/AccountStore.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinDevice/KeychainItem.hpp"

namespace quorin {

class KeychainAccountStore final : public AccountStore {
public:
    static constexpr std::string_view account = "session";

    // The item of `service` with the account "session" and this label.
    KeychainAccountStore(std::string service, std::string label, KeychainCalls calls = KeychainCalls::standard());

    [[nodiscard]] const KeychainItem& item() const { return item_; }

    // Reads the keychain anew each time. A document that is not a stored account
    // is logged, left in place and read as no account; KeychainFailure otherwise.
    [[nodiscard]] std::optional<StoredAccount> load() override;
    // Nothing deletes the item. Throws JsonEncodeError (before writing) for text
    // that is not UTF-8, and KeychainFailure.
    void save(const std::optional<StoredAccount>& account) override;
    void saveAllowingPrompt(const std::optional<StoredAccount>& account) override;

    // The item's data: a compact UTF-8 JSON object of the five members.
    [[nodiscard]] static KeychainBytes encode(const StoredAccount& account);
    // Nothing when the bytes are not such an object (other members are ignored).
    [[nodiscard]] static std::optional<StoredAccount> decode(const KeychainBytes& bytes);

private:
    KeychainItem item_;
};

}  // namespace quorin
