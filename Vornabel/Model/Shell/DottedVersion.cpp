/*
 * Parses versions of one to three dot-separated decimal parts and orders them part by part.
 */
#include "Vornabel/Model/Shell/DottedVersion.hpp"

#include <algorithm>

namespace vornabel {

std::optional<std::vector<std::uint32_t>> parseDottedVersion(std::string_view text) {
    std::vector<std::uint32_t> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        const auto part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Empty parts reject "1..2", ".1" and "1."; nine digits at most keep the value below the
        // uint32 limit.
        if (part.empty() || part.size() > 9) return std::nullopt;
        std::uint32_t value = 0;
        for (char ch : part) {
            if (ch < '0' || ch > '9') return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(ch - '0');
        }
        parts.push_back(value);
        if (parts.size() > 3) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool isNewerDottedVersion(std::string_view running, std::string_view production) {
    const auto r = parseDottedVersion(running);
    const auto p = parseDottedVersion(production);
    if (!r || !p) return false;
    // Compares part by part, with a shorter prefix ordered first: "1.9" against "1.10" gives true,
    // and "1.2" against "1.2.0" also gives true. Unparsable input on either side gives false.
    return std::lexicographical_compare(r->begin(), r->end(), p->begin(), p->end());
}

}  // namespace vornabel
