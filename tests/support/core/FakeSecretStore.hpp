// An in-memory Secret Service: items are attribute sets with a label and a
// secret, matched the way the real service matches them (an item matches when
// it carries every attribute asked for). It can be made unavailable, as when no
// Secret Service runs on the session bus, and its keyring can be locked or not
// made yet: then only a call that may prompt gets through, when the person
// answers the prompt. A locked keyring may also hide its items, as KeePassXC's
// does: it then shows nothing, and a read or delete of ours reads as locked
// unless the caller says nothing of its own can be hidden there.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QuorinDevice/SecretServiceKeychain.hpp"

namespace vornabel::test {

class FakeSecretStore final : public quorin::SecretStore {
public:
    bool unavailable = false;
    std::optional<Outcome> everyCall;  // what every call answers, when set
    // What reading an item that is there answers, when set; searches still list it.
    std::optional<Outcome> readsOfItemsThere;
    bool locked = false;               // the keyring holding the items is locked
    bool hidesLocked = false;          // while locked, it shows none of its items
    bool noKeyring = false;            // there is no keyring to write to yet
    bool personAccepts = true;         // what the person does with a prompt
    int prompts = 0;                   // prompts shown
    // Every item, by its full attribute set.
    std::map<Attributes, Found> items;

    Outcome lookup(const Attributes& attributes, Prompt prompt, Hidden hidden, std::optional<Found>* found) override {
        std::lock_guard guard(lock_);
        if (const auto refused = refusal()) return *refused;
        if (const auto shut = hiding(prompt, hidden)) return *shut;
        bool any = false;
        for (const auto& [key, item] : items)
            if (matches(key, attributes)) {
                if (readsOfItemsThere) return *readsOfItemsThere;
                any = true;
                if (!open(prompt)) return Outcome::locked;
                *found = item;
                return Outcome::ok;
            }
        return any ? Outcome::locked : Outcome::notFound;
    }
    Outcome search(const Attributes& attributes, std::size_t limit, Prompt prompt,
                   std::vector<Listed>* found) override {
        std::lock_guard guard(lock_);
        if (const auto refused = refusal()) return *refused;
        if (const auto shut = hiding(prompt, Hidden::mayHoldOurs)) return *shut;
        for (const auto& [key, item] : items)
            if (matches(key, attributes)) {
                if (!open(prompt)) return Outcome::locked;
                if (found->size() < limit) found->push_back(Listed{key, item.label});
            }
        return found->empty() ? Outcome::notFound : Outcome::ok;
    }
    Outcome store(const Attributes& attributes, const std::string& label, const quorin::KeychainBytes& secret,
                  Prompt prompt) override {
        std::lock_guard guard(lock_);
        if (const auto refused = refusal()) return *refused;
        if (noKeyring) {
            if (prompt == Prompt::never || !ask()) return Outcome::locked;
            noKeyring = false;
        }
        if (!open(prompt)) return Outcome::locked;
        items[attributes] = Found{secret, label};
        return Outcome::ok;
    }
    Outcome clear(const Attributes& attributes, Prompt prompt, Hidden hidden) override {
        std::lock_guard guard(lock_);
        if (const auto refused = refusal()) return *refused;
        if (const auto shut = hiding(prompt, hidden)) return *shut;
        const bool any = std::any_of(items.begin(), items.end(), [&](const auto& e) { return matches(e.first, attributes); });
        if (!any) return Outcome::notFound;
        if (!open(prompt)) return Outcome::locked;
        std::erase_if(items, [&](const auto& entry) { return matches(entry.first, attributes); });
        return Outcome::ok;
    }

    // Every text the store holds outside the secrets: attribute names and values, labels.
    [[nodiscard]] std::vector<std::string> visibleTexts() const {
        std::lock_guard guard(lock_);
        std::vector<std::string> out;
        for (const auto& [key, item] : items) {
            for (const auto& [name, value] : key) {
                out.push_back(name);
                out.push_back(value);
            }
            out.push_back(item.label);
        }
        return out;
    }

private:
    static bool matches(const Attributes& item, const Attributes& asked) {
        return std::all_of(asked.begin(), asked.end(), [&](const auto& pair) {
            const auto it = item.find(pair.first);
            return it != item.end() && it->second == pair.second;
        });
    }
    [[nodiscard]] std::optional<Outcome> refusal() const {
        if (everyCall) return everyCall;
        if (unavailable) return Outcome::unavailable;
        return std::nullopt;
    }
    // A keyring that hides what it holds while locked: unlocked first when the call may prompt
    // and the caller may have something there; otherwise nothing shows.
    std::optional<Outcome> hiding(Prompt prompt, Hidden hidden) {
        if (!locked || !hidesLocked) return std::nullopt;
        if (hidden == Hidden::noneOfOurs) return Outcome::notFound;
        if (!open(prompt)) return Outcome::locked;
        return std::nullopt;
    }
    bool ask() {
        ++prompts;
        return personAccepts;
    }
    // Whether the keyring is open for this call, unlocking it when the call may prompt.
    bool open(Prompt prompt) {
        if (!locked) return true;
        if (prompt == Prompt::never || !ask()) return false;
        locked = false;
        return true;
    }

    mutable std::mutex lock_;
};

}  // namespace vornabel::test
