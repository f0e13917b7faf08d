/*
 * Reads a clock that keeps counting while the computer is suspended, and builds a wait on it that
 * re-reads that clock in bounded executor steps, because the executor's own timers pause during
 * sleep.
 */
#include "QuorinAccount/ContinuousClock.hpp"

#include <algorithm>
#include <ctime>
#include <memory>

namespace quorin {

double BootClock::now() const {
    timespec ts{};
    // If `CLOCK_BOOTTIME` fails, `CLOCK_MONOTONIC` is used instead, and that clock may not count
    // time asleep.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

BootClock& BootClock::shared() {
    static BootClock clock;
    return clock;
}

namespace {

struct Wait {
    MainExecutor& main;
    const ContinuousClock& clock;
    double deadline;
    double step;
    std::function<bool()> cancelled;
    std::function<void()> done;
};

void turn(const std::shared_ptr<Wait>& wait) {
    if (wait->cancelled && wait->cancelled()) return;
    const double remaining = wait->deadline - wait->clock.now();
    if (remaining <= 0) {
        wait->done();
        return;
    }
    // With 100 s left and a step of 30, turns come after 30, 30, 30 and 10 s. After a two-hour
    // sleep, the next turn finds `remaining` ≤ 0 and calls `done` at once.
    wait->main.postAfter(std::min(remaining, wait->step), [wait] { turn(wait); });
}

}  // namespace

void sleepContinuously(MainExecutor& main, const ContinuousClock& clock, double seconds,
                       std::function<bool()> cancelled, std::function<void()> done, double step) {
    // Negative seconds count as zero; a step of zero or less becomes 30.
    auto wait = std::make_shared<Wait>(
        Wait{main, clock, clock.now() + std::max(seconds, 0.0), step > 0 ? step : 30, std::move(cancelled),
             std::move(done)});
    // Like a sleep of zero, the first turn still waits for the executor.
    main.post([wait] { turn(wait); });
}

}  // namespace quorin
