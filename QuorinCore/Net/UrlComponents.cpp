/*
 * Splits URI reference text into scheme, userinfo, host, port, path, query and fragment, checking
 * each part against its own character rules, and keeps every part as escaped text. The decoded
 * views run each part through percentDecode on demand, while the setters rebuild the stored query
 * text either by escaping with escapeExcept or by checking text that is already escaped. string()
 * joins the parts again and accepts the result only if split reads it back into the very same
 * parts.
 */
#include "QuorinCore/Net/UrlComponents.hpp"

#include <arpa/inet.h>

#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}
bool isPchar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

// Every character passes `allowed` or starts a well-formed "%XX" escape.
template <class Pred>
bool validEscaped(std::string_view text, Pred allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A "%" needs two hex digits after it, so "%4" at the end or "%G1" fails; the loop
            // then skips past both digits.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

bool validPath(std::string_view s) { return validEscaped(s, [](char c) { return isPchar(c) || c == '/'; }); }
bool validQuery(std::string_view s) {
    return validEscaped(s, [](char c) { return isPchar(c) || c == '/' || c == '?'; });
}
bool validUserinfo(std::string_view s) {
    return validEscaped(s, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; });
}
bool validRegName(std::string_view s) {
    return validEscaped(s, [](char c) { return isUnreserved(c) || isSubDelim(c); });
}
bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

bool validIpLiteral(std::string_view inside) {
    if (inside.empty()) return false;
    // A literal starting with "v" is the IPvFuture form, checked by hand: "v1.x" passes, while
    // "v.x" (no hex digit) and "v1." (nothing after the dot) fail.
    if (inside.front() == 'v' || inside.front() == 'V') {
        // IPvFuture: "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" )
        std::size_t i = 1;
        while (i < inside.size() && isHex(inside[i])) ++i;
        if (i == 1 || i >= inside.size() || inside[i] != '.') return false;
        if (++i >= inside.size()) return false;
        for (; i < inside.size(); ++i) {
            const char c = inside[i];
            if (!(isUnreserved(c) || isSubDelim(c) || c == ':')) return false;
        }
        return true;
    }
    for (char c : inside)
        if (!(isHex(c) || c == ':' || c == '.')) return false;
    // inet_pton needs a terminated C string, so the view is copied first; the character pre-check
    // above limits its input to hex digits, ":" and ".".
    const std::string copy(inside);
    in6_addr addr{};
    return inet_pton(AF_INET6, copy.c_str(), &addr) == 1;
}

std::string escapeExcept(std::string_view text, bool (*keep)(char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (keep(c)) {
            out += c;
        } else {
            // The cast keeps bytes of 0x80 and above positive before shifting, so byte 0xC3
            // becomes "%C3" and a space becomes "%20".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

// The sub-delimiters without "&", "+" and "=", plus ":@/?"; "&" and "=" would split items, "+"
// stays escaped so it is never read as a space, and "#" is not listed, so "a+b" becomes "a%2Bb".
bool keepInQueryComponent(char c) {
    if (isUnreserved(c)) return true;
    switch (c) {
        case '!': case '$': case '\'': case '(': case ')': case '*':
        case ',': case ';': case ':': case '@': case '/': case '?':
            return true;
        default:
            return false;
    }
}
bool keepInSegment(char c) { return isPchar(c); }
bool keepInPath(char c) { return isPchar(c) || c == '/'; }

// Cuts at every "&" and at the first "=" of each piece: "a=b=c" gives name "a" with value "b=c",
// "a&&b" gives an empty middle item, and an empty query gives no items.
std::vector<QueryItem> splitQuery(std::string_view query) {
    std::vector<QueryItem> items;
    if (query.empty()) return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = query.find('&', start);
        const std::string_view piece = query.substr(start, amp == std::string_view::npos ? query.npos : amp - start);
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            items.push_back(QueryItem{std::string(piece), std::nullopt});
        } else {
            items.push_back(QueryItem{std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1))});
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return items;
}

}  // namespace

bool UrlComponents::isValidScheme(std::string_view s) {
    if (s.empty() || !isAlpha(s.front())) return false;
    for (char c : s)
        if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.')) return false;
    return true;
}

std::optional<UrlComponents> UrlComponents::split(std::string_view text) {
    UrlComponents out;
    std::string_view rest = text;

    // A ":" before any of "/?#" ends the scheme; a relative reference has none there.
    const std::size_t colon = rest.find_first_of(":/?#");
    // "mailto:x" has the scheme "mailto", while "a/b:c" has none because "/" comes first; "1x:y"
    // is refused outright, since text before a leading ":" must be a valid scheme.
    if (colon != std::string_view::npos && rest[colon] == ':') {
        const std::string_view scheme = rest.substr(0, colon);
        if (!isValidScheme(scheme)) return std::nullopt;
        out.scheme_ = std::string(scheme);
        rest.remove_prefix(colon + 1);
    }

    // The authority runs from "//" to the next "/", "?" or "#", and rest is left at the start of
    // the path.
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);

        const std::size_t at = authority.find('@');
        if (at != std::string_view::npos) {
            const std::string_view userinfo = authority.substr(0, at);
            if (!validUserinfo(userinfo)) return std::nullopt;
            // The userinfo is split at its first ":", so "u:p:q" gives user "u" and password
            // "p:q"; "//@h" gives an empty user, which still counts as present.
            const std::size_t sep = userinfo.find(':');
            out.user_ = std::string(userinfo.substr(0, sep));
            if (sep != std::string_view::npos) out.password_ = std::string(userinfo.substr(sep + 1));
            authority.remove_prefix(at + 1);
        }
        std::string_view host;
        std::string_view afterHost;
        if (!authority.empty() && authority.front() == '[') {
            const std::size_t close = authority.find(']');
            // Since the authority starts with "[", close is at least 1; "[]" hands an empty
            // literal to validIpLiteral, which refuses it.
            if (close == std::string_view::npos || !validIpLiteral(authority.substr(1, close - 1)))
                return std::nullopt;
            host = authority.substr(0, close + 1);
            afterHost = authority.substr(close + 1);
        } else {
            // A registered name cannot hold ":", so the first ":" starts the port.
            const std::size_t sep = authority.find(':');
            host = authority.substr(0, sep);
            afterHost = sep == std::string_view::npos ? std::string_view{} : authority.substr(sep);
            if (!validRegName(host)) return std::nullopt;
        }
        if (!afterHost.empty()) {
            // Only digits may follow the ":", and none is fine: "//h:" stores an empty port.
            if (afterHost.front() != ':' || !allDigits(afterHost.substr(1))) return std::nullopt;
            out.port_ = std::string(afterHost.substr(1));
        }
        // The host is set even when empty, so "//" alone still yields a present host.
        out.host_ = std::string(host);
    }

    const std::size_t pathEnd = rest.find_first_of("?#");
    const std::string_view path = rest.substr(0, pathEnd);
    if (!validPath(path)) return std::nullopt;
    out.path_ = std::string(path);
    rest.remove_prefix(pathEnd == std::string_view::npos ? rest.size() : pathEnd);

    if (!rest.empty() && rest.front() == '?') {
        const std::size_t hash = rest.find('#');
        // The query is the text between "?" and the first "#"; a further "?" inside it is allowed
        // by validQuery.
        const std::string_view query = rest.substr(1, hash == std::string_view::npos ? rest.npos : hash - 1);
        if (!validQuery(query)) return std::nullopt;
        out.query_ = std::string(query);
        rest.remove_prefix(hash == std::string_view::npos ? rest.size() : hash);
    }
    if (!rest.empty()) {  // only "#" can be left
        const std::string_view fragment = rest.substr(1);
        // The fragment is held to the same characters as a query.
        if (!validQuery(fragment)) return std::nullopt;
        out.fragment_ = std::string(fragment);
    }
    return out;
}

std::optional<std::string> UrlComponents::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    // The check runs on the joined output, so a multi-byte character spread over several escapes
    // is judged as a whole.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string UrlComponents::encodeQueryComponent(std::string_view text) {
    return escapeExcept(text, keepInQueryComponent);
}

std::string UrlComponents::encodePathComponent(std::string_view text, bool keepSlash) {
    return escapeExcept(text, keepSlash ? keepInPath : keepInSegment);
}

std::optional<std::string> UrlComponents::path() const { return percentDecode(path_); }

std::optional<std::vector<std::string>> UrlComponents::pathSegments() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The "<=" lets an empty path or a trailing "/" give a final empty segment: "" gives [""], and
    // "/a/" gives ["", "a", ""].
    while (start <= path_.size()) {
        const std::size_t slash = path_.find('/', start);
        const std::size_t end = slash == std::string::npos ? path_.size() : slash;
        auto decoded = percentDecode(std::string_view(path_).substr(start, end - start));
        if (!decoded) return std::nullopt;
        out.push_back(std::move(*decoded));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

std::optional<std::vector<QueryItem>> UrlComponents::percentEncodedQueryItems() const {
    if (!query_) return std::nullopt;
    return splitQuery(*query_);
}

std::optional<std::vector<QueryItem>> UrlComponents::queryItems() const {
    if (!query_) return std::nullopt;
    std::vector<QueryItem> items = splitQuery(*query_);
    // One name or value that fails to decode makes the whole result nothing, not a shorter list.
    for (auto& item : items) {
        auto name = percentDecode(item.name);
        if (!name) return std::nullopt;
        item.name = std::move(*name);
        if (item.value) {
            auto value = percentDecode(*item.value);
            if (!value) return std::nullopt;
            item.value = std::move(*value);
        }
    }
    return items;
}

bool UrlComponents::setScheme(std::string_view scheme) {
    if (!isValidScheme(scheme)) return false;
    scheme_ = std::string(scheme);
    return true;
}

// Escaping means this always succeeds; an empty list stores an empty but present query, which
// string() writes as a lone "?".
void UrlComponents::setQueryItems(const std::vector<QueryItem>& items) {
    std::string query;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) query += '&';
        query += encodeQueryComponent(items[i].name);
        if (items[i].value) {
            query += '=';
            query += encodeQueryComponent(*items[i].value);
        }
    }
    query_ = std::move(query);
}

bool UrlComponents::setPercentEncodedQueryItems(const std::vector<QueryItem>& items) {
    std::string query;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // A name may hold neither "&" nor "=", but a value may hold "=", because splitQuery cuts
        // only at the first "=" of each piece.
        if (!validQuery(item.name) || item.name.find_first_of("&=") != std::string::npos) return false;
        if (item.value && (!validQuery(*item.value) || item.value->find('&') != std::string::npos)) return false;
        if (i > 0) query += '&';
        query += item.name;
        if (item.value) {
            query += '=';
            query += *item.value;
        }
    }
    // query_ is assigned only after every item has passed, so a rejected item leaves the old query
    // in place.
    query_ = std::move(query);
    return true;
}

std::optional<std::string> UrlComponents::string() const {
    std::string out;
    if (scheme_) {
        out += *scheme_;
        out += ':';
    }
    if (host_) {
        out += "//";
        if (user_) {
            out += *user_;
            if (password_) {
                out += ':';
                out += *password_;
            }
            out += '@';
        } else if (password_) {
            return std::nullopt;
        }
        out += *host_;
        if (port_) {
            out += ':';
            out += *port_;
        }
    } else if (user_ || password_ || port_) {
        return std::nullopt;
    }
    out += path_;
    if (query_) {
        out += '?';
        out += *query_;
    }
    if (fragment_) {
        out += '#';
        out += *fragment_;
    }
    // The parts must read back as themselves: a path without a leading "/" after an
    // authority, or a ":" in a relative first segment, would change their meaning.
    const auto again = split(out);
    // Host "h" with path "a" gives "//ha", which reads back as host "ha" with an empty path; the
    // parts differ, so the result is nothing.
    if (!again || *again != *this) return std::nullopt;
    return out;
}

}  // namespace quorin
