/*
 * Filters text field input one grapheme cluster at a time. In numeric mode only clusters whose
 * first code point has a Unicode numeric type stay. The result is then cut to maxLength clusters.
 */
#include "Vornabel/Model/TextFieldFilter.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "QuorinCore/TextSupport.hpp"

namespace vornabel {

std::string numberCharacters(std::string_view text) {
    std::string out;
    for (const auto& cluster : quorin::graphemeClusters(text)) {
        const auto* s = reinterpret_cast<const std::uint8_t*>(cluster.data());
        std::int32_t i = 0;
        UChar32 c;
        // Decodes only the first code point of the cluster. Malformed UTF-8 sets c negative, so
        // that cluster is dropped.
        U8_NEXT(s, i, static_cast<std::int32_t>(cluster.size()), c);
        if (c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE) out += cluster;
    }
    return out;
}

std::string filteredFieldText(std::string_view text, bool isNumeric, int maxLength) {
    std::string out = isNumeric ? numberCharacters(text) : std::string(text);
    // A maxLength of 0 or below means no limit. With maxLength 3, "12345" becomes "123".
    if (maxLength >= 1 && quorin::graphemeCount(out) > static_cast<std::size_t>(maxLength))
        out = quorin::graphemePrefix(out, static_cast<std::size_t>(maxLength));
    return out;
}

}  // namespace vornabel
