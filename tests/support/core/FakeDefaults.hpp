// User defaults in memory that count their writes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuorinCore/Storage/DefaultsStore.hpp"

namespace vornabel::test {

struct FakeDefaults final : quorin::KeyValueStore {
    // std::less<> lets find take a string_view key without first building a std::string.
    std::map<std::string, quorin::DefaultsValue, std::less<>> values;
    int sets = 0;
    int removals = 0;
    std::vector<std::string> written;  // keys, in the order of their writes

    std::optional<quorin::DefaultsValue> object(std::string_view key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    // Every set counts and is logged, even one that rewrites the same value, so writes() can see
    // repeated saves of a key.
    void set(const std::string& key, quorin::DefaultsValue value) override {
        ++sets;
        written.push_back(key);
        values.insert_or_assign(key, std::move(value));
    }
    // Counted even when the key was not there.
    void remove(std::string_view key) override {
        ++removals;
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    bool synchronize() override { return true; }
    // Counts only set calls for this key; removals are not included.
    [[nodiscard]] int writes(std::string_view key) const {
        int n = 0;
        for (const auto& k : written) n += k == key ? 1 : 0;
        return n;
    }
    // The observer is dropped and never called.
    void addExternalChangeObserver(Observer) override {}
};

}  // namespace vornabel::test
