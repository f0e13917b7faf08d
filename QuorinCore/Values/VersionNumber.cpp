/*
 * Decides, from dotted numeric versions, whether the running build is newer than the production
 * version or older than the minimum. Both questions run through judge. It parses the running
 * version as given but trims the bound, and answers nullopt when either side cannot be parsed.
 */
#include "QuorinCore/Values/VersionNumber.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quorin {
namespace {

// White space and line breaks as the service may pad a version: Unicode spaces and
// separators, the ASCII controls tab to carriage return, and next line.
bool isSpaceOrBreak(UChar32 c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string_view trimmed(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < n) {
        std::int32_t i = start;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        // A malformed byte stops the trim, so it stays in the result and the later parse fails on
        // it.
        if (c < 0 || !isSpaceOrBreak(c)) break;
        start = i;
    }
    std::int32_t end = n;
    while (end > start) {
        std::int32_t i = end;
        UChar32 c;
        U8_PREV(s, start, i, c);
        if (c < 0 || !isSpaceOrBreak(c)) break;
        end = i;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

int compare(const VersionNumber::Parts& a, const VersionNumber::Parts& b) {
    // Both sides come from parse, which fills the parts it did not read with 0, so "1.2" compares
    // equal to "1.2.0".
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The shared steps: parse the running version, trim the bound, give `whenBlank`
// for an empty bound, else compare.
template <class Verdict>
std::optional<bool> judge(std::string_view running, const std::optional<std::string_view>& bound, bool whenBlank,
                          Verdict verdict) {
    const auto r = VersionNumber::parse(running);
    if (!r) return std::nullopt;
    const std::string_view b = bound ? trimmed(*bound) : std::string_view{};
    // An absent or all-space bound means that no bound is set.
    if (b.empty()) return whenBlank;
    const auto p = VersionNumber::parse(b);
    if (!p) return std::nullopt;
    return verdict(compare(*r, *p));
}

}  // namespace

std::optional<VersionNumber::Parts> VersionNumber::parse(std::string_view text) {
    Parts parts{0, 0, 0};
    std::size_t index = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // Fails on an empty piece ("1..2", "", "1."), on more pieces than Parts holds, or on more
        // than nine digits. The digit limit keeps each value below 10^9.
        if (index >= parts.size() || piece.empty() || piece.size() > 9) return std::nullopt;
        std::int64_t value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts[index++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<bool> VersionNumber::isPrerelease(std::string_view running,
                                                const std::optional<std::string_view>& productionVersion) {
    // True when running is newer: "1.3" against "1.2.9" gives true. With no production version,
    // every parseable build counts as prerelease.
    return judge(running, productionVersion, true, [](int order) { return order > 0; });
}

std::optional<bool> VersionNumber::isDeprecated(std::string_view running,
                                                const std::optional<std::string_view>& minimumVersion) {
    // True when running is older: "1.1.9" against "1.2" gives true. With no minimum, nothing is
    // deprecated.
    return judge(running, minimumVersion, false, [](int order) { return order < 0; });
}

}  // namespace quorin
