// Where the account model keeps the signed-in account between launches. The
// model reads its store once when it is made and writes it whenever the account
// is adopted, changed by a check-in or forgotten. The session token lives in the
// stored account, so a store keeps it only in its secret storage.
#pragma once

#include <mutex>
#include <optional>
#include <utility>

#include "QuorinCore/Service/Models.hpp"

namespace quorin {

class AccountStore {
public:
    virtual ~AccountStore() = default;

    // The stored account, or nothing when none is stored. Throws the storage's
    // own error (a KeychainFailure for the secret store); an unreadable document
    // is no account, never an error.
    [[nodiscard]] virtual std::optional<StoredAccount> load() = 0;

    // An account replaces whatever was stored; nothing removes it (and succeeds
    // when nothing is stored). Throws the storage's own error.
    virtual void save(const std::optional<StoredAccount>& account) = 0;
};

// Keeps the account for the life of the object; may be called from any thread.
class InMemoryAccountStore final : public AccountStore {
public:
    explicit InMemoryAccountStore(std::optional<StoredAccount> account = std::nullopt)
        : account_(std::move(account)) {}

    [[nodiscard]] std::optional<StoredAccount> load() override {
        const std::lock_guard lock(mutex_);
        return account_;
    }
    void save(const std::optional<StoredAccount>& account) override {
        const std::lock_guard lock(mutex_);
        account_ = account;
    }

private:
    std::mutex mutex_;
    std::optional<StoredAccount> account_;
};

}  // namespace quorin
