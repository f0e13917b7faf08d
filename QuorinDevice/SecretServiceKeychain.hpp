// Keychain items on Linux: the desktop's Secret Service (through libsecret)
// under our own schema. Every item carries an "application" attribute and every
// search names it, so we only ever see our own items, even when a search leaves
// the service or the account open. Without a Secret Service the protected store
// answers -34018 and the login store "not available" (-25291), so the keychain
// items' own fallbacks run. A call never asks the person unless its query allows
// it: a locked keyring, or none to write to, answers "interaction not allowed"
// (-25308). Every call has a time limit, so a keyring daemon that never answers
// fails the call instead of holding its caller. A failed call (timed out, its
// answer lost, or answered with an error) is an I/O error (-36): what it did is
// unknown, so it is never taken for "no keyring" or "not found". Some providers
// show no items of a locked collection at all, so finding nothing while a
// collection is locked is "locked" too, never "not found" (unless the caller
// knows it never stored the item: an empty locked keyring looks the same); a
// call that may prompt first asks the desktop to unlock such collections and
// looks again.
#pragma once

#include <chrono>
#include <cstdint>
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
    // `locked`: the collection or item stays locked, or there is no keyring to write
    // to, and no prompt was allowed (or the person dismissed it).
    enum class Outcome { ok, notFound, unavailable, locked, failed };
    // Whether the call may ask the person: unlock a keyring, or create one to write to.
    enum class Prompt { never, allowed };
    // Whether a locked collection that shows none of its items may hide ours. It may,
    // unless the caller knows it never stored a match (or its last one was removed).
    enum class Hidden { mayHoldOurs, noneOfOurs };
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
    virtual Outcome lookup(const Attributes& attributes, Prompt prompt, Hidden hidden,
                           std::optional<Found>* found) = 0;
    // The attributes and labels of at most `limit` readable matching items; no secret
    // is read. `locked` when the listing may be short of what is there (a match is
    // locked, or a collection that may hide matches is), with the readable ones it found.
    virtual Outcome search(const Attributes& attributes, std::size_t limit, Prompt prompt,
                           std::vector<Listed>* found) = 0;
    // Creates the item or replaces the secret and label of the one with these attributes.
    virtual Outcome store(const Attributes& attributes, const std::string& label, const KeychainBytes& secret,
                          Prompt prompt) = 0;
    virtual Outcome clear(const Attributes& attributes, Prompt prompt, Hidden hidden) = 0;
};

// How long one call may take before it is given up as failed. A call that may
// prompt waits for a person typing a password. The Secret Service's objects are
// given a reply limit past these, so the bus's own 25 s does not end a call first.
struct SecretStoreLimits {
    std::chrono::milliseconds quiet{8000};
    std::chrono::milliseconds prompted{std::chrono::minutes(5)};
};

// Where an error that ended a call came from.
enum class SecretCallStage {
    reachingTheBus,  // connecting to the session bus, before anything was asked of it
    onTheBus,        // a call to the Secret Service, or to the bus on its behalf
};
// What a GLib error (its domain and code) means: only a session bus that cannot
// be reached, or one on which nobody offers the Secret Service, is "unavailable".
// A call that timed out, whoever's limit ended it, failed.
[[nodiscard]] SecretStore::Outcome outcomeOfError(std::uint32_t domain, int code, SecretCallStage stage);
// What an error of the bus (a GDBusError code) means for a call that reached the bus.
[[nodiscard]] SecretStore::Outcome outcomeOfBusError(int busErrorCode);

// The store of the desktop session (libsecret): items are written to the keyring
// of the "default" alias, and searches find ours in any keyring.
[[nodiscard]] std::shared_ptr<SecretStore> makeLibsecretStore(SecretStoreLimits limits = {});

// Keychain calls over a secret store; `application` names our items.
[[nodiscard]] KeychainCalls secretStoreCalls(std::shared_ptr<SecretStore> store, std::string application);

}  // namespace quorin
