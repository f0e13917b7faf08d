// Now is injected so rules and screens can be driven by a virtual clock in tests.
#pragma once

#include <atomic>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time as a reference date.
    [[nodiscard]] virtual Date now() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] Date now() const override { return systemNow(); }
    static SystemClock& shared();
};

// A clock that moves only when told to; used by tests and simulations.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = 0) : t_(start) {}
    [[nodiscard]] Date now() const override { return t_.load(); }
    void set(Date t) { t_.store(t); }
    void advance(double seconds) { t_.store(t_.load() + seconds); }

private:
    std::atomic<double> t_;
};

}  // namespace quorin
