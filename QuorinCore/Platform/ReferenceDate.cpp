#include "QuorinCore/Platform/ReferenceDate.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorin {

std::string isoInternetText(Date date) {
    const double unix = std::floor(unixFromDate(date));
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace quorin
