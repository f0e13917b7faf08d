// Where the account model keeps the signed-in account between launches. The
// model reads its store once when it is made and writes it whenever the account
// is adopted, changed by a check-in or forgotten. The session token lives in the
// stored account, so a store keeps it only in its secret storage. Calls block
// (the desktop's keyring answers over D-Bus), so the model makes them on its
// store worker, never on the main executor.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Logging/SafeLoggable.hpp"
#include "QuorinCore/Service/Models.hpp"

namespace quorin {

// Whether a store call may ask the person (unlock or make the desktop's keyring).
enum class StorePrompt { never, allowed };

// A store call that did not answer within its time limit.
class AccountStoreTimeout final : public CoreError, public SafeLoggable {
public:
    explicit AccountStoreTimeout(double seconds);
    [[nodiscard]] std::string typeName() const override { return "QuorinAccount.AccountStoreTimeout"; }
    [[nodiscard]] std::string safeDescription() const override { return what(); }
};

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
    // The same for a grown-up's own action (signing in, out, deleting): the store
    // may ask the person to unlock or make the keyring, through the desktop's
    // prompt. `save` never asks: a locked keyring is a failure there.
    virtual void saveAllowingPrompt(const std::optional<StoredAccount>& account) { save(account); }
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
