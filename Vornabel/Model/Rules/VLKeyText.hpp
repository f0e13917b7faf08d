// Text helpers for fact, planet, table and trophy keys. Keys are ASCII in
// practice; other text is split by user-perceived characters so a separator
// carrying a combining mark is not mistaken for the plain one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornabel::keytext {

// A decimal integer: an optional sign and one or more ASCII digits that fit in
// 64 bits; anything else (other digits, spaces, overflow) gives none.
[[nodiscard]] std::optional<std::int64_t> decimalInteger(std::string_view text);

// The pieces between the characters equal to `separator`, empty pieces dropped.
[[nodiscard]] std::vector<std::string> split(std::string_view text, char separator);

// The pieces between characters that are not numbers in the Unicode sense,
// empty pieces dropped.
[[nodiscard]] std::vector<std::string> numberRuns(std::string_view text);

// Plain text order: by code points after canonical composition.
[[nodiscard]] bool textLess(std::string_view lhs, std::string_view rhs);
[[nodiscard]] bool textEqual(std::string_view lhs, std::string_view rhs);

// n written with the given locale's automatic digit grouping ("1,000" in
// English); the default locale when none is given.
[[nodiscard]] std::string grouped(std::int64_t n, const char* locale = nullptr);

}  // namespace vornabel::keytext
