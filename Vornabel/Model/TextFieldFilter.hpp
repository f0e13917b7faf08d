// The input filter of the game's text field: keep number characters, then cut
// to a number of user-perceived characters.
#pragma once

#include <string>
#include <string_view>

namespace vornabel {

// Characters whose first scalar has a Unicode numeric type stay (digits of any
// script, vulgar fractions …).
[[nodiscard]] std::string numberCharacters(std::string_view text);

// The text after the filter has run: numbers only when asked, then at most
// maxLength grapheme clusters when maxLength is 1 or more.
[[nodiscard]] std::string filteredFieldText(std::string_view text, bool isNumeric, int maxLength);

}  // namespace vornabel
