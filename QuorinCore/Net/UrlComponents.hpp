// The parts of a URI reference (RFC 3986), kept exactly as written: nothing is
// resolved, lower-cased or normalised, and "+" is an ordinary character, never a
// space. Sign-in links and click links are checked and rebuilt through this.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

struct QueryItem {
    std::string name;
    std::optional<std::string> value;  // "a" has no value, "a=" has an empty one

    friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

class UrlComponents {
public:
    UrlComponents() = default;

    // Nothing for text that is not a URI reference: a character outside the
    // grammar, a malformed percent escape, a bad scheme, host or port.
    [[nodiscard]] static std::optional<UrlComponents> split(std::string_view text);

    // ---- as written ----
    [[nodiscard]] const std::optional<std::string>& scheme() const { return scheme_; }
    [[nodiscard]] const std::optional<std::string>& percentEncodedUser() const { return user_; }
    [[nodiscard]] const std::optional<std::string>& percentEncodedPassword() const { return password_; }
    // Present whenever the reference has an authority ("//"), possibly empty.
    [[nodiscard]] const std::optional<std::string>& percentEncodedHost() const { return host_; }
    // The digits after ":"; a bare ":" gives an empty port, which still counts as one.
    [[nodiscard]] const std::optional<std::string>& port() const { return port_; }
    [[nodiscard]] const std::string& percentEncodedPath() const { return path_; }
    [[nodiscard]] const std::optional<std::string>& percentEncodedQuery() const { return query_; }
    [[nodiscard]] const std::optional<std::string>& percentEncodedFragment() const { return fragment_; }

    // ---- decoded: nothing when an escape does not decode to UTF-8 ----
    [[nodiscard]] std::optional<std::string> path() const;
    // The path cut at "/" before decoding, so an escaped "/" stays inside its segment.
    [[nodiscard]] std::optional<std::vector<std::string>> pathSegments() const;
    // Nothing when there is no query or an item does not decode; "?" alone has no items.
    [[nodiscard]] std::optional<std::vector<QueryItem>> queryItems() const;
    // The items still escaped; nothing only when there is no query.
    [[nodiscard]] std::optional<std::vector<QueryItem>> percentEncodedQueryItems() const;

    // ---- changes ----
    // False (and no change) when the text is not a valid scheme.
    bool setScheme(std::string_view scheme);
    // Escapes every name and value; "&", "=", "+" and "#" are always escaped.
    void setQueryItems(const std::vector<QueryItem>& items);
    // Items whose texts are already escaped; false (and no change) when one holds
    // a character a query item cannot carry.
    bool setPercentEncodedQueryItems(const std::vector<QueryItem>& items);
    void removeQuery() { query_.reset(); }

    // The reference put together again; nothing when the parts no longer form one.
    [[nodiscard]] std::optional<std::string> string() const;

    // ---- helpers ----
    // Nothing for a malformed escape or bytes that are not UTF-8.
    [[nodiscard]] static std::optional<std::string> percentDecode(std::string_view text);
    // Escapes everything but unreserved characters and "!$'()*,;:@/?".
    [[nodiscard]] static std::string encodeQueryComponent(std::string_view text);
    // Escapes everything a path segment cannot hold; "/" is kept when keepSlash.
    [[nodiscard]] static std::string encodePathComponent(std::string_view text, bool keepSlash);
    [[nodiscard]] static bool isValidScheme(std::string_view scheme);

    friend bool operator==(const UrlComponents&, const UrlComponents&) = default;

private:
    std::optional<std::string> scheme_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
    std::optional<std::string> host_;
    std::optional<std::string> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace quorin
