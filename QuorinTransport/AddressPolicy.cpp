/*
 * Decides whether a URL may be fetched. The scheme must be https, or http to a loopback host when
 * allowLoopbackHttp is set. The host must be non-empty, and the URL may carry no user or password.
 * isLoopbackHost checks the host text alone, with no name lookup.
 */
#include "QuorinTransport/AddressPolicy.hpp"

#include <algorithm>
#include <string>

#include "QuorinCore/Net/UrlComponents.hpp"

namespace quorin {
namespace {

// True when a, with only ASCII capitals lowered, equals b, so b must be given in lower case.
bool isLower(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

bool isLoopbackHost(std::string_view host) {
    if (isLower(host, "localhost") || host == "[::1]") return true;
    int parts = 0;
    std::size_t i = 0;
    std::string first;
    while (i <= host.size()) {
        const std::size_t dot = host.find('.', i);
        const std::string_view part = host.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(part)) > 255)
            return false;
        if (parts == 0) first = part;
        ++parts;
        if (dot == std::string_view::npos) break;
        i = dot + 1;
    }
    return parts == 4 && first == "127";
}

bool AddressPolicy::allows(std::string_view url) const {
    const auto parts = UrlComponents::split(url);
    if (!parts || !parts->scheme() || !parts->percentEncodedHost() || parts->percentEncodedHost()->empty()) return false;
    if (parts->percentEncodedUser() || parts->percentEncodedPassword()) return false;
    if (isLower(*parts->scheme(), "https")) return true;
    return allowLoopbackHttp && isLower(*parts->scheme(), "http") && isLoopbackHost(*parts->percentEncodedHost());
}

}  // namespace quorin
