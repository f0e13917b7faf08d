// The two checks that guard a browser sign-in with Apple: the authorization
// address the service hands back, and the link the browser returns with.
// Anything unexpected refuses; a refusal never says which rule failed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Net/Url.hpp"

namespace quorin {

struct AppleWebSignIn {
    // Apple's Sign in with Apple web authorization page.
    static constexpr std::string_view authorizationHost = "appleid.apple.com";
    static constexpr std::string_view authorizationPath = "/auth/authorize";
    static constexpr std::string_view callbackHost = "callback";
    static constexpr std::size_t ticketLength = 43;

    // Throws QuorinError::invalidResponse unless the address is Apple's page
    // carrying exactly the state and nonce hash that were sent.
    static void validateAuthorizationURL(const Url& url, std::string_view state, std::string_view nonce);

    // The ticket, or nothing when the person cancelled; throws
    // QuorinError::invalidResponse for every other link.
    [[nodiscard]] static std::optional<std::string> parseCallback(const Url& url, std::string_view scheme,
                                                                  std::string_view state);
};

}  // namespace quorin
