// The input filter of the game's text field: keep number characters, then cut
// to a number of user-perceived characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornabel {

// Characters whose first scalar has a Unicode numeric type stay (digits of any
// script, vulgar fractions …).
[[nodiscard]] std::string numberCharacters(std::string_view text);

// The value of a decimal digit of any script (general category Nd: 0–9, ٠–٩,
// ०–९, fullwidth ０–９ …); none for any other code point.
[[nodiscard]] std::optional<int> decimalDigitValue(char32_t c);
// Only the characters that are one decimal digit each stay: what an answer reads.
[[nodiscard]] std::string decimalDigits(std::string_view text);

// The text after the filter has run: numbers only when asked (decimal digits
// only when `digitsOnly`), then at most maxLength grapheme clusters when
// maxLength is 1 or more.
[[nodiscard]] std::string filteredFieldText(std::string_view text, bool isNumeric, int maxLength,
                                            bool digitsOnly = false);

}  // namespace vornabel
