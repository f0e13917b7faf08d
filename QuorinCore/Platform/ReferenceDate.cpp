/*
 * Converts reference dates to UTC calendar fields and to internet date-time text. Both are limited
 * to the years 1 to 9999.
 */
#include "QuorinCore/Platform/ReferenceDate.hpp"

#include <cmath>
#include <cstdio>

namespace quorin {

namespace {
constexpr double kFirstUnixSecond = -62135596800.0;  // 0001-01-01T00:00:00Z
constexpr double kLastUnixSecond = 253402300799.0;   // 9999-12-31T23:59:59Z
}  // namespace

std::optional<std::tm> utcFields(Date date) {
    // Flooring makes -0.5 s fall in the previous whole second.
    const double unix = std::floor(unixFromDate(date));
    // Written as a negated range test so that NaN is also rejected.
    if (!(unix >= kFirstUnixSecond && unix <= kLastUnixSecond)) return std::nullopt;
    const auto t = static_cast<std::time_t>(unix);
    std::tm tm{};
    if (gmtime_r(&t, &tm) == nullptr) return std::nullopt;
    return tm;
}

std::string isoInternetText(Date date) {
    auto tm = utcFields(date);
    // NaN is not above 0, so it is written as the first second of year 1.
    if (!tm) tm = utcFields(dateFromUnix(unixFromDate(date) > 0 ? kLastUnixSecond : kFirstUnixSecond));
    char buf[64];
    // The output is 20 characters, which always fits in buf.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm->tm_year + 1900, tm->tm_mon + 1,
                  tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec);
    return buf;
}

}  // namespace quorin
