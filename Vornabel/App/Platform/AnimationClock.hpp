// The time that animated views read. Screens use the steady clock; tests put a
// manual clock in its place and step it.
#pragma once

namespace vornabel {

class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    // Seconds on a clock that never goes back.
    [[nodiscard]] virtual double seconds() const = 0;

    // The clock new animated items read: the steady clock unless a test set another.
    [[nodiscard]] static AnimationClock& current();
    // Tests only; nullptr restores the steady clock.
    static void setCurrentForTesting(AnimationClock* clock);
};

class SteadyAnimationClock final : public AnimationClock {
public:
    [[nodiscard]] double seconds() const override;
};

class ManualAnimationClock final : public AnimationClock {
public:
    [[nodiscard]] double seconds() const override { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace vornabel
