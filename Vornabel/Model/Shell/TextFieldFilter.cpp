/*
 * Filters text-field input one grapheme cluster at a time using ICU character properties.
 * numberCharacters keeps clusters whose first code point has any numeric type, and decimalDigits
 * keeps clusters that are one decimal digit. filteredFieldText applies one of these (or neither)
 * and then cuts the result to a cluster count.
 */
#include "Vornabel/Model/Shell/TextFieldFilter.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "QuorinCore/Values/TextSupport.hpp"

namespace vornabel {

std::string numberCharacters(std::string_view text) {
    std::string out;
    for (const auto& cluster : quorin::graphemeClusters(text)) {
        const auto* s = reinterpret_cast<const std::uint8_t*>(cluster.data());
        std::int32_t i = 0;
        UChar32 c;
        U8_NEXT(s, i, static_cast<std::int32_t>(cluster.size()), c);
        // U8_NEXT decodes only the first code point, so marks after it do not matter here. A
        // malformed sequence gives a negative c and the cluster is dropped.
        if (c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE) out += cluster;
    }
    return out;
}

std::optional<int> decimalDigitValue(char32_t c) {
    const auto code = static_cast<UChar32>(c);
    if (u_charType(code) != U_DECIMAL_DIGIT_NUMBER) return std::nullopt;
    const int value = u_charDigitValue(code);
    return value >= 0 && value <= 9 ? std::optional<int>(value) : std::nullopt;
}

std::string decimalDigits(std::string_view text) {
    std::string out;
    for (const auto& cluster : quorin::graphemeClusters(text)) {
        // A digit with a combining mark on it is no plain digit.
        const auto* s = reinterpret_cast<const std::uint8_t*>(cluster.data());
        std::int32_t i = 0;
        UChar32 c;
        U8_NEXT(s, i, static_cast<std::int32_t>(cluster.size()), c);
        if (c >= 0 && static_cast<std::size_t>(i) == cluster.size() && decimalDigitValue(static_cast<char32_t>(c)))
            out += cluster;
    }
    return out;
}

std::string filteredFieldText(std::string_view text, bool isNumeric, int maxLength, bool digitsOnly) {
    std::string out = !isNumeric ? std::string(text) : digitsOnly ? decimalDigits(text) : numberCharacters(text);
    // A maxLength of 0 or less leaves the text uncut. With maxLength 3, "12345" becomes "123".
    if (maxLength >= 1 && quorin::graphemeCount(out) > static_cast<std::size_t>(maxLength))
        out = quorin::graphemePrefix(out, static_cast<std::size_t>(maxLength));
    return out;
}

}  // namespace vornabel
