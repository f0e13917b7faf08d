#include "QuorinCore/Net/Url.hpp"

#include <stdexcept>

namespace quorin {

std::optional<Url> Url::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto parts = UrlComponents::split(text);
    if (!parts) return std::nullopt;
    return Url(std::string(text), std::move(*parts));
}

std::optional<Url> Url::fromComponents(const UrlComponents& components) {
    const auto text = components.string();
    if (!text) return std::nullopt;
    return parse(*text);
}

Url Url::appendingEscaped(std::string_view escaped) const {
    std::string path = parts_.percentEncodedPath();
    if (path.empty() || path.back() != '/') path += '/';
    if (!escaped.empty() && escaped.front() == '/') escaped.remove_prefix(1);
    path += escaped;
    // Only the path changes, and it stays absolute and well formed, so the
    // rebuilt text always reads back.
    std::string text;
    if (parts_.scheme()) text += *parts_.scheme() + ":";
    const auto& p = parts_;
    if (p.percentEncodedHost()) {
        text += "//";
        if (p.percentEncodedUser()) {
            text += *p.percentEncodedUser();
            if (p.percentEncodedPassword()) text += ":" + *p.percentEncodedPassword();
            text += "@";
        }
        text += *p.percentEncodedHost();
        if (p.port()) text += ":" + *p.port();
    } else {
        // Without an authority a path that starts with "//" would read back as one: the
        // appended text may only ever change the path.
        const std::size_t slashes = path.find_first_not_of('/');
        const std::size_t run = slashes == std::string::npos ? path.size() : slashes;
        if (run >= 2) path.erase(0, run - 1);
    }
    text += path;
    if (p.percentEncodedQuery()) text += "?" + *p.percentEncodedQuery();
    if (p.percentEncodedFragment()) text += "#" + *p.percentEncodedFragment();
    auto url = parse(text);
    if (!url) throw std::logic_error("appending a path component gave an invalid address");
    return *url;
}

Url Url::appendingPathComponent(std::string_view component) const {
    return appendingEscaped(UrlComponents::encodePathComponent(component, /*keepSlash=*/true));
}

Url Url::appendingPathSegment(std::string_view segment) const {
    return appendingEscaped(UrlComponents::encodePathComponent(segment, /*keepSlash=*/false));
}

}  // namespace quorin
