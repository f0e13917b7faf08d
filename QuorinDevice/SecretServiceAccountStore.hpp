// The signed-in account kept between launches in one keychain item (on Linux,
// one Secret Service item): the five-member JSON document lives in the item's
// secret, so the session token never reaches an attribute, a label, a file, the
// defaults or a log line. Without a Secret Service every call fails with the
// keychain's failure; nothing is ever kept anywhere else.
//
// A locked keyring that shows none of its items may be hiding the sign-in, or
// may be empty: the two look the same. A small note in the defaults (never the
// account itself) says whether the keyring may hold a sign-in of ours, so that a
// device where nobody ever signed in reads a locked, empty keyring as "not
// signed in" rather than as a sign-in that could not be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinAccount/AccountStore.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinDevice/KeychainItem.hpp"

namespace quorin {

class KeychainAccountStore final : public AccountStore {
public:
    static constexpr std::string_view account = "session";

    // The defaults key (true, or absent) that says the keyring may hold a sign-in of ours.
    // It follows what the keyring last showed. Set before a sign-in is written, since a write
    // the keyring answers late may still land, and when a read meets one (readable, or shown
    // locked). Removed once a delete is confirmed, or once a read that looked past locked
    // collections found nothing of ours (the sign-in went away outside the game). A write the
    // keyring refused with nothing written (-25308: locked, a prompt dismissed, no keyring made;
    // -25291: no Secret Service) puts it back as it was; one whose outcome is unknown (any other
    // failure: a time-out, a lost or an error answer) leaves it set.
    struct HeldNote {
        KeyValueStore* defaults = nullptr;
        std::string key;
    };

    // The item of `service` with the account "session" and this label. Without a note, a
    // locked keyring that shows nothing may always hide the sign-in.
    KeychainAccountStore(std::string service, std::string label, KeychainCalls calls = KeychainCalls::standard(),
                         std::optional<HeldNote> note = std::nullopt);

    [[nodiscard]] const KeychainItem& item() const { return item_; }
    // Whether the keyring may hold a sign-in of ours, as the note says.
    [[nodiscard]] bool mayHoldSignIn() const;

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
    void write(const std::optional<StoredAccount>& account, const KeychainItem& item);
    void noteHeld(bool held) const;

    KeychainItem item_;
    std::optional<HeldNote> note_;
};

}  // namespace quorin
