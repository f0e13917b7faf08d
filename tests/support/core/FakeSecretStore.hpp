// An in-memory Secret Service: items are attribute sets with a label and a
// secret, matched the way the real service matches them (an item matches when
// it carries every attribute asked for). It can be made unavailable, as when no
// Secret Service runs on the session bus.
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
    // Every item, by its full attribute set.
    std::map<Attributes, Found> items;

    Outcome lookup(const Attributes& attributes, std::optional<Found>* found) override {
        std::lock_guard guard(lock_);
        if (everyCall) return *everyCall;
        if (unavailable) return Outcome::unavailable;
        for (const auto& [key, item] : items)
            if (matches(key, attributes)) {
                *found = item;
                return Outcome::ok;
            }
        return Outcome::notFound;
    }
    Outcome search(const Attributes& attributes, std::size_t limit, std::vector<Listed>* found) override {
        std::lock_guard guard(lock_);
        if (everyCall) return *everyCall;
        if (unavailable) return Outcome::unavailable;
        for (const auto& [key, item] : items)
            if (matches(key, attributes) && found->size() < limit) found->push_back(Listed{key, item.label});
        return found->empty() ? Outcome::notFound : Outcome::ok;
    }
    Outcome store(const Attributes& attributes, const std::string& label, const quorin::KeychainBytes& secret) override {
        std::lock_guard guard(lock_);
        if (everyCall) return *everyCall;
        if (unavailable) return Outcome::unavailable;
        items[attributes] = Found{secret, label};
        return Outcome::ok;
    }
    Outcome clear(const Attributes& attributes) override {
        std::lock_guard guard(lock_);
        if (everyCall) return *everyCall;
        if (unavailable) return Outcome::unavailable;
        const auto removed = std::erase_if(items, [&](const auto& entry) { return matches(entry.first, attributes); });
        return removed ? Outcome::ok : Outcome::notFound;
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

    mutable std::mutex lock_;
};

}  // namespace vornabel::test
