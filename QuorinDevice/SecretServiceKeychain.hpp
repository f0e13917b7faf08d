// Keychain items on Linux: the desktop's Secret Service (through libsecret)
// under our own schema. Every item carries an "application" attribute and every
// search names it with the schema, so we only ever see our own items, even when
// a search leaves the service or the account open. Without a Secret Service
// the protected store answers -34018 and the login store "not available", so the
// keychain items' own fallbacks run; a locked keyring answers "interaction not
// allowed" (-25308).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinDevice/KeychainItem.hpp"

namespace quorin {

// The few operations of a secret store. An item matches when it carries every
// attribute asked for with the same value (it may carry more).
class SecretStore {
public:
    // `locked`: the collection or item stays locked (no unlock prompt could be shown,
    // or the person dismissed it).
    enum class Outcome { ok, notFound, unavailable, locked, failed };
    using Attributes = std::map<std::string, std::string>;
    struct Found {
        KeychainBytes secret;
        std::string label;
    };
    struct Listed {
        Attributes attributes;
        std::string label;
    };

    virtual ~SecretStore() = default;
    virtual Outcome lookup(const Attributes& attributes, std::optional<Found>* found) = 0;
    // The attributes and labels of at most `limit` matching items; no secret is read.
    virtual Outcome search(const Attributes& attributes, std::size_t limit, std::vector<Listed>* found) = 0;
    // Creates the item or replaces the secret and label of the one with these attributes.
    virtual Outcome store(const Attributes& attributes, const std::string& label, const KeychainBytes& secret) = 0;
    virtual Outcome clear(const Attributes& attributes) = 0;
};

// What a libsecret error means: `secretServiceCode` is the code of an error in
// the Secret Service's own domain; none for an error from elsewhere (no session
// bus, no service on it).
[[nodiscard]] SecretStore::Outcome outcomeOfSecretError(std::optional<int> secretServiceCode);

// The store of the desktop session (libsecret, default collection).
[[nodiscard]] std::shared_ptr<SecretStore> makeLibsecretStore();

// Keychain calls over a secret store; `application` names our items.
[[nodiscard]] KeychainCalls secretStoreCalls(std::shared_ptr<SecretStore> store, std::string application);

}  // namespace quorin
