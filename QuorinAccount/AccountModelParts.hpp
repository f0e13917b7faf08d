/*
 * Shared by the account model's source files: one "account" logger made on first use, and the
 * token of an optional stored account.
 */
#pragma once
// What the account model's source files share.
#include <optional>
#include <string>

#include "QuorinAccount/AccountStore.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace quorin {

inline const QuorinLogger& accountLog() {
    static const QuorinLogger logger("account");
    return logger;
}

// Nothing only when no account is held; an expired session's empty token still comes back as a
// present value.
inline std::optional<std::string> tokenOf(const std::optional<StoredAccount>& account) {
    return account ? std::optional<std::string>(account->token) : std::nullopt;
}

}  // namespace quorin
