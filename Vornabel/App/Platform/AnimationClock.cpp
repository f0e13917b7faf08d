/*
 * Picks the clock that animated items read. A function-local steady clock is used unless a test
 * stored a replacement pointer, which is loaded atomically on every call.
 */
#include "Vornabel/App/Platform/AnimationClock.hpp"

#include <atomic>
#include <chrono>

namespace vornabel {

namespace {

std::atomic<AnimationClock*> replacement{nullptr};

}  // namespace

double SteadyAnimationClock::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

AnimationClock& AnimationClock::current() {
    static SteadyAnimationClock steady;
    AnimationClock* clock = replacement.load();
    return clock ? *clock : steady;
}

void AnimationClock::setCurrentForTesting(AnimationClock* clock) { replacement.store(clock); }

}  // namespace vornabel
