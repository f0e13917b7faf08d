// Numbers, percentages and times as the user's locale writes them (ICU). Log
// lines that the game formats "for the current locale" use these too.
#pragma once

#include <string>
#include <string_view>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace vornabel {

// Exactly `fractionDigits` digits after the locale's decimal separator, no grouping.
[[nodiscard]] std::string fixedDecimalText(double value, int fractionDigits, std::string_view localeName);
// A share (0.8) as a percentage with exactly `fractionDigits` digits ("80.00%").
[[nodiscard]] std::string percentText(double share, int fractionDigits, std::string_view localeName);
// Year, abbreviated month, day, hour (with the locale's day period) and minute,
// in the user's time zone.
[[nodiscard]] std::string dateTimeText(quorin::Date date, std::string_view localeName);
// The date with the fields of an ICU skeleton ("MMMd", "MMMdjmm") in the locale's
// order, in the user's time zone.
[[nodiscard]] std::string skeletonDateText(quorin::Date date, std::string_view skeleton, std::string_view localeName);

}  // namespace vornabel
