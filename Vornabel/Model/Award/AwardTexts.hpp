// Texts the award screen, its cards and the postcards build with ICU: lists
// joined as the user's language joins them, and the postcard's date.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace vornabel {

// A conjunction list of standard width ("A and B", "A, B, and C" in English).
[[nodiscard]] std::string conjunctionList(const std::vector<std::string>& items, std::string_view localeName);
[[nodiscard]] std::string conjunctionList(const std::vector<std::string>& items);

// The date with the wide month name, day and year ("March 5, 2025" in English),
// in the given time zone ("" for the user's own).
[[nodiscard]] std::string longDateText(quorin::Date date, std::string_view localeName, std::string_view timeZone = {});
[[nodiscard]] std::string longDateText(quorin::Date date);

}  // namespace vornabel
