/*
 * Header handling for the transport types, with names matched regardless of case. A request keeps
 * its fields as a list in the order they were first set and lower-cases names on every lookup. A
 * response lower-cases each name once, when it is built, into a sorted map, so a lookup is a
 * single find.
 */
#include "QuorinTransport/QuorinTransport.hpp"

namespace quorin {

// Only the bytes A to Z change. Every other byte, including non-ASCII UTF-8, passes through, so
// "Content-Type" becomes "content-type".
std::string lowercasedAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A field that already exists keeps its original spelling and position, and only its value is
// replaced. Example: setting "Accept" and then "ACCEPT" leaves one entry, still named "Accept",
// holding the second value.
void UrlRequest::setValue(std::string value, std::string_view field) {
    const std::string key = lowercasedAscii(field);
    for (auto& [name, existing] : headers_) {
        if (lowercasedAscii(name) == key) {
            existing = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::string(field), std::move(value));
}

std::optional<std::string> UrlRequest::value(std::string_view field) const {
    const std::string key = lowercasedAscii(field);
    for (const auto& [name, existing] : headers_)
        if (lowercasedAscii(name) == key) return existing;
    return std::nullopt;
}

TransportResponse::TransportResponse(int statusCode, const std::vector<std::pair<std::string, std::string>>& given,
                                     std::string bodyBytes)
    : status(statusCode), body(std::move(bodyBytes)) {
    // emplace never overwrites an existing key, which is why the first of two colliding names
    // survives.
    for (const auto& [name, value] : given) headers.emplace(lowercasedAscii(name), value);
}

std::optional<std::string> TransportResponse::header(std::string_view name) const {
    const auto it = headers.find(lowercasedAscii(name));
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

}  // namespace quorin
