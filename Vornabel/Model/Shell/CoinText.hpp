// Coin counts as people read them: grouped in the user's locale, "coin" or "coins".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vornabel {

// The ICU locale of the user's number settings, read afresh on every call
// (LC_ALL, then LC_NUMERIC, then LANG); the C locale reads as en_US.
[[nodiscard]] std::string userLocaleName();

// "1,234 coins", "+5 coins", "1 coin"; the "+" follows the flag, not the value.
[[nodiscard]] std::string coinText(std::int64_t count, bool isSigned = false);
[[nodiscard]] std::string coinText(std::int64_t count, bool isSigned, std::string_view localeName);

// The count alone, grouped in the given locale.
[[nodiscard]] std::string groupedNumber(std::int64_t count, std::string_view localeName);

}  // namespace vornabel
