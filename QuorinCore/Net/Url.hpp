// An address checked against RFC 3986 when it is made and kept as written, so
// what is stored, compared and sent is exactly the text that was accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Net/UrlComponents.hpp"

namespace quorin {

class Url {
public:
    // Nothing for text that is not a URI reference (an empty text included).
    [[nodiscard]] static std::optional<Url> parse(std::string_view text);
    [[nodiscard]] static std::optional<Url> fromComponents(const UrlComponents& components);

    [[nodiscard]] const std::string& absoluteString() const { return text_; }
    [[nodiscard]] const UrlComponents& components() const { return parts_; }
    [[nodiscard]] const std::optional<std::string>& scheme() const { return parts_.scheme(); }
    [[nodiscard]] const std::optional<std::string>& host() const { return parts_.percentEncodedHost(); }

    // Appends to the path with one "/" between; a "/" inside the component
    // separates segments, every other character a segment cannot hold is escaped.
    [[nodiscard]] Url appendingPathComponent(std::string_view component) const;
    // Appends one segment; "/" is escaped too, so outside text stays one segment.
    [[nodiscard]] Url appendingPathSegment(std::string_view segment) const;

    friend bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

private:
    Url(std::string text, UrlComponents parts) : text_(std::move(text)), parts_(std::move(parts)) {}
    [[nodiscard]] Url appendingEscaped(std::string_view escaped) const;

    std::string text_;
    UrlComponents parts_;
};

}  // namespace quorin
