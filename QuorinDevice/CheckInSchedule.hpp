// When the device checks in again: a day after a success, and backing off
// from five minutes up to an hour after failures. Durations in seconds.
#pragma once

#include <cstdint>

namespace quorin {

struct CheckInSchedule {
    static constexpr double interval = 86'400;

    // 5, 10, 20, 40 minutes, then 60 minutes for every further failure.
    [[nodiscard]] static double retryDelay(std::int64_t afterFailures);
    // What is left of the interval; zero when forced or overdue.
    [[nodiscard]] static double timeUntilNextCheckIn(double elapsed, bool forced);
};

}  // namespace quorin
