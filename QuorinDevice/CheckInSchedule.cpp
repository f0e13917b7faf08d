/*
 * Computes check-in timing in seconds: a retry delay that doubles after each failure up to an
 * hour, and the time left of the daily interval.
 */
#include "QuorinDevice/CheckInSchedule.hpp"

#include <algorithm>

namespace quorin {

double CheckInSchedule::retryDelay(std::int64_t afterFailures) {
    constexpr double minute = 60;
    // Capped before doubling, so large counts cannot overflow.
    if (afterFailures >= 6) return 60 * minute;
    // Zero or negative counts act as one failure, so the shift is never negative; for example, 3
    // failures give 5 × 2² = 20 minutes, which is 1200 seconds.
    const std::int64_t m = std::max<std::int64_t>(afterFailures, 1);
    const double minutes = 5.0 * static_cast<double>(std::int64_t{1} << (m - 1));
    return std::min(minutes, 60.0) * minute;
}

double CheckInSchedule::timeUntilNextCheckIn(double elapsed, bool forced) {
    if (forced) return 0;
    return std::max(interval - elapsed, 0.0);
}

}  // namespace quorin
