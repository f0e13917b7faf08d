/*
 * Checks the two addresses of a browser sign-in with Apple by taking each apart into components
 * and refusing at the first rule it breaks. Both checks share the same helpers. One refusal throws
 * the same invalidResponse error for every rule. One test requires that no user, password, port or
 * fragment is present. A query reader rejects a missing or empty query, or a repeated name, before
 * any value is looked up. The callback check compares the state before it reads the error or the
 * ticket.
 */
#include "QuorinCore/Service/AppleWebSignIn.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "QuorinCore/Service/QuorinError.hpp"

namespace quorin {
namespace {

// Every rule below ends here, so a caller gets one error whatever failed.
[[noreturn]] void refuse() { throw QuorinError::invalidResponse(); }

// Only 'A' to 'Z' are lowered, by adding 32, so 'H' (72) becomes 'h' (104). Every other byte,
// including non-ASCII ones, passes unchanged, so the result does not depend on the locale.
std::string asciiLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c); });
    return out;
}

// True only when all four parts are absent.
bool hasNoCredentialsPortOrFragment(const UrlComponents& parts) {
    return !parts.percentEncodedUser() && !parts.percentEncodedPassword() && !parts.port() &&
           !parts.percentEncodedFragment();
}

// The query must exist, hold at least one item and repeat no name.
std::vector<QueryItem> checkedItems(const UrlComponents& parts) {
    auto items = parts.queryItems();
    if (!items || items->empty()) refuse();
    // Rejecting repeated names makes valueOf's first match the only match, so a second "state"
    // item can never stand in for the one compared.
    std::set<std::string> names;
    for (const auto& item : *items)
        if (!names.insert(item.name).second) refuse();
    return std::move(*items);
}

// The value of the one item with this name, when it has one.
std::optional<std::string> valueOf(const std::vector<QueryItem>& items, std::string_view name) {
    for (const auto& item : items)
        if (item.name == name) return item.value;
    return std::nullopt;
}

bool isTicket(std::string_view text) {
    // Exactly ticketLength (43) characters, each a letter, a digit, '-' or '_'. Anything else, '='
    // included, fails.
    if (text.size() != AppleWebSignIn::ticketLength) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

void AppleWebSignIn::validateAuthorizationURL(const Url& url, std::string_view state, std::string_view nonce) {
    const auto& parts = url.components();
    // Scheme, host and path are compared exactly as text, so any difference in spelling refuses.
    if (parts.scheme() != "https") refuse();
    if (parts.percentEncodedHost() != authorizationHost) refuse();
    if (parts.path() != authorizationPath) refuse();
    if (!hasNoCredentialsPortOrFragment(parts)) refuse();
    // Reached only when the address is otherwise well formed; checkedItems refuses a missing or
    // empty query.
    const auto items = checkedItems(parts);
    // A missing item gives nullopt, and nullopt never compares equal to a string_view, so an
    // absent state or nonce refuses.
    if (valueOf(items, "state") != state) refuse();
    if (valueOf(items, "nonce") != nonce) refuse();
}

std::optional<std::string> AppleWebSignIn::parseCallback(const Url& url, std::string_view scheme,
                                                         std::string_view state) {
    const auto& parts = url.components();
    // Both sides are lowered before comparing, so "MyApp" matches "myapp". A missing scheme
    // refuses before any lowering.
    if (!parts.scheme() || asciiLower(*parts.scheme()) != asciiLower(scheme)) refuse();
    if (parts.percentEncodedHost() != callbackHost) refuse();
    const auto path = parts.path();
    if (!path || !path->empty()) refuse();
    if (!hasNoCredentialsPortOrFragment(parts)) refuse();
    const auto items = checkedItems(parts);
    if (valueOf(items, "state") != state) refuse();
    // The state is checked first, so a cancellation with a foreign state is refused;
    // the error next, so "cancelled" wins over a ticket in the same link.
    if (const auto error = valueOf(items, "error")) {
        if (*error == "cancelled") return std::nullopt;
        refuse();
    }
    // Reached only without an error item, so a link carrying neither a cancellation nor a
    // well-formed ticket refuses.
    const auto ticket = valueOf(items, "ticket");
    if (!ticket || !isTicket(*ticket)) refuse();
    return ticket;
}

}  // namespace quorin
