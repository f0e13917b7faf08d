// Dates are seconds since 2001-01-01T00:00:00Z, the form stored records and
// service JSON use; conversions to the system clock live only here.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace quorin {

using Date = double;

inline constexpr double kUnixOffsetOfReferenceDate = 978307200.0;

inline Date dateFromUnix(double unixSeconds) { return unixSeconds - kUnixOffsetOfReferenceDate; }
inline double unixFromDate(Date date) { return date + kUnixOffsetOfReferenceDate; }

inline Date dateFromSystem(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    return dateFromUnix(duration<double>(tp.time_since_epoch()).count());
}

inline Date systemNow() { return dateFromSystem(std::chrono::system_clock::now()); }

// The UTC calendar fields of a date's whole second, or nothing for a date outside the years
// 1 to 9999 (or not a number): a cast of such a value to time_t is undefined.
std::optional<std::tm> utcFields(Date date);

// "2026-03-01T08:05:09Z": whole seconds, UTC, the internet date-time form. A date outside the years
// 1 to 9999 is written as the nearest end of that range, so the text always keeps its form.
std::string isoInternetText(Date date);

}  // namespace quorin
