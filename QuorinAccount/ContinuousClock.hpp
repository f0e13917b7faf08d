// The clock of the account's waits: the daily check-in and the renewal of an
// account assertion. It keeps running while the computer is suspended, so a
// laptop that slept through the day checks in soon after it wakes.
#pragma once

#include <functional>

#include "QuorinCore/Platform/MainExecutor.hpp"

namespace quorin {

class ContinuousClock {
public:
    virtual ~ContinuousClock() = default;
    // Seconds; only differences mean anything.
    [[nodiscard]] virtual double now() const = 0;
};

// CLOCK_BOOTTIME: monotonic, and counts time asleep.
class BootClock final : public ContinuousClock {
public:
    [[nodiscard]] double now() const override;
    static BootClock& shared();
};

// Calls `done` on the main executor once `seconds` have passed on `clock`. The
// executor's own timers stop while the computer sleeps, so the wait wakes at
// most every `step` seconds to read the clock again; a wait whose `cancelled`
// answers true stops without calling `done`.
void sleepContinuously(MainExecutor& main, const ContinuousClock& clock, double seconds,
                       std::function<bool()> cancelled, std::function<void()> done, double step = 30);

}  // namespace quorin
