// An in-memory keychain with two stores (protected and login) behind the four
// keychain calls. Each store can be made to answer one status for every call,
// and every call is recorded.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "QuorinDevice/KeychainItem.hpp"

namespace vornabel::test {

// The closures handed out by calls() capture this, so the FakeKeychain must outlive every
// KeychainCalls made from it; all of them and the accessors share lock_.
class FakeKeychain {
public:
    // accessible is whatever add was given; items seeded with put have none.
    struct Item {
        quorin::KeychainBytes data;
        std::string label;
        std::optional<quorin::KeychainAttributes::Accessible> accessible;
    };
    struct Call {
        std::string function;
        quorin::KeychainAttributes attributes;
        // Set only for update calls.
        std::optional<quorin::KeychainAttributes> changes;
    };

    // Every call on that store answers this status (0 means behave normally).
    std::map<bool, quorin::OSStatus> forced;
    // Only the one function on that store answers this status.
    std::map<std::pair<std::string, bool>, quorin::OSStatus> forcedCall;
    // Answer searches with an object that is not bytes.
    bool answerOtherObject = false;

    quorin::KeychainCalls calls() {
        quorin::KeychainCalls c;
        // Each closure records its call before checking any forced status, so a forced failure
        // still shows up in log().
        c.copyMatching = [this](const quorin::KeychainAttributes& q, std::optional<quorin::KeychainResult>* result) {
            std::lock_guard guard(lock_);
            record("copyMatching", q);
            if (auto s = override("copyMatching", q)) return *s;
            const auto it = items_.find(key(q));
            if (it == items_.end()) return quorin::keychain_status::itemNotFound;
            // A null result means the caller only wants to know whether the item exists.
            if (result) {
                if (answerOtherObject)
                    *result = quorin::KeychainResult(quorin::KeychainOtherObject{});
                else
                    *result = quorin::KeychainResult(it->second.data);
            }
            return quorin::keychain_status::success;
        };
        // add never fills in a result.
        c.add = [this](const quorin::KeychainAttributes& a, std::optional<quorin::KeychainResult>*) {
            std::lock_guard guard(lock_);
            record("add", a);
            if (auto s = override("add", a)) return *s;
            if (items_.count(key(a))) return quorin::keychain_status::duplicateItem;
            // The add query must carry valueData; a missing label is stored as an empty one.
            items_[key(a)] = Item{*a.valueData, a.label.value_or(""), a.accessible};
            return quorin::keychain_status::success;
        };
        // Only the secret changes; label and accessible in changes are ignored.
        c.update = [this](const quorin::KeychainAttributes& q, const quorin::KeychainAttributes& changes) {
            std::lock_guard guard(lock_);
            record("update", q, changes);
            if (auto s = override("update", q)) return *s;
            const auto it = items_.find(key(q));
            if (it == items_.end()) return quorin::keychain_status::itemNotFound;
            it->second.data = *changes.valueData;
            return quorin::keychain_status::success;
        };
        c.remove = [this](const quorin::KeychainAttributes& q) {
            std::lock_guard guard(lock_);
            // Logged and forced under the name "delete", so forcedCall needs "delete" to reach
            // this call.
            record("delete", q);
            if (auto s = override("delete", q)) return *s;
            return items_.erase(key(q)) ? quorin::keychain_status::success : quorin::keychain_status::itemNotFound;
        };
        return c;
    }

    // Seeds the store directly: nothing is recorded and no forced status applies.
    void put(bool dataProtection, const std::string& service, const std::string& account, const std::string& text) {
        std::lock_guard guard(lock_);
        items_[{dataProtection, service, account}] = Item{quorin::KeychainBytes(text.begin(), text.end()), "", {}};
    }
    std::optional<Item> item(bool dataProtection, const std::string& service, const std::string& account) const {
        std::lock_guard guard(lock_);
        const auto it = items_.find({dataProtection, service, account});
        if (it == items_.end()) return std::nullopt;
        return it->second;
    }
    // Reads the stored bytes back as characters, one per byte.
    std::optional<std::string> text(bool dataProtection, const std::string& service, const std::string& account) const {
        const auto found = item(dataProtection, service, account);
        if (!found) return std::nullopt;
        return std::string(found->data.begin(), found->data.end());
    }
    std::vector<Call> log() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    void clearLog() {
        std::lock_guard guard(lock_);
        calls_.clear();
    }

private:
    using Key = std::tuple<bool, std::string, std::string>;
    // Missing fields become false and "", so a query with no account finds an item stored with an
    // empty account; {unset, "s", unset} maps to {false, "s", ""}.
    static Key key(const quorin::KeychainAttributes& a) {
        return {a.useDataProtectionKeychain.value_or(false), a.service.value_or(""), a.account.value_or("")};
    }
    // forcedCall is checked first and applies even when its status is 0, so it can make a single
    // call report success without doing anything; forced applies only when nonzero.
    std::optional<quorin::OSStatus> override(const std::string& function, const quorin::KeychainAttributes& a) const {
        const bool dp = a.useDataProtectionKeychain.value_or(false);
        if (auto it = forcedCall.find({function, dp}); it != forcedCall.end()) return it->second;
        if (auto it = forced.find(dp); it != forced.end() && it->second != 0) return it->second;
        return std::nullopt;
    }
    // Called only from the closures, which already hold lock_.
    void record(const std::string& function, const quorin::KeychainAttributes& a,
                std::optional<quorin::KeychainAttributes> changes = std::nullopt) {
        calls_.push_back(Call{function, a, std::move(changes)});
    }

    // Mutable so that the const accessors can take it.
    mutable std::mutex lock_;
    std::map<Key, Item> items_;
    std::vector<Call> calls_;
};

}  // namespace vornabel::test
