/*
 * Decides what a celebration view shows at a given moment: nothing, an animated frame at time t,
 * or a still frame with an opacity. The timing lives in a shared State that posted callbacks reach
 * only through a weak pointer, so a callback firing after the runner is gone does nothing. Under
 * reduce motion, a play shows the still frame at full opacity and, stillHold seconds later, starts
 * an ease-out fade lasting stillFade. Otherwise a play records its start time and clears it
 * duration + 0.1 s later.
 */
#include "Vornabel/App/Motion/CelebrationRunner.hpp"

#include <algorithm>

#include "Vornabel/Model/Motion/UnitCurve.hpp"

namespace vornabel {

CelebrationRunner::CelebrationRunner(quorin::MainExecutor& executor) : executor_(executor) {}

bool CelebrationRunner::hidesStarCloud() const {
    return look_.style == CelebrationLook::Style::starcloud && !drawsStarCloud_;
}

void CelebrationRunner::setTrigger(std::int64_t value) {
    // The first value only primes trigger_: values 3 then 3 play nothing, while 3 then 4 play
    // once.
    const bool changed = trigger_.has_value() && *trigger_ != value;
    trigger_ = value;
    if (changed) play();
}

void CelebrationRunner::appear() {
    if (playsOnAppear_) play();
}

void CelebrationRunner::play() {
    if (hidesStarCloud() || isStill_) return;
    const std::weak_ptr<State> weak = state_;
    if (reduceMotion_) {
        // The frozen frame at once, held, then faded out; a second play shows it again.
        state_->stillBase = 1;
        state_->fadeStart.reset();
        executor_.postAfter(stillHold, [weak, &executor = executor_] {
            const auto state = weak.lock();
            if (!state) return;
            const double now = executor.now();
            // The fade starts from whatever opacity shows at that moment.
            state->fadeFrom = opacityOf(*state, now);
            state->fadeStart = now;
            if (state->onChange) state->onChange();
        });
    } else {
        const double now = executor_.now();
        state_->start = now;
        executor_.postAfter(duration() + 0.1, [weak, now] {
            const auto state = weak.lock();
            // A newer run has its own start and is left alone.
            if (!state || state->start != now) return;
            state->start.reset();
            if (state->onChange) state->onChange();
        });
    }
    if (state_->onChange) state_->onChange();
}

double CelebrationRunner::opacityOf(const State& state, double now) {
    if (!state.fadeStart) return state.stillBase;
    const double progress = UnitCurve::easeOut(now - *state.fadeStart, stillFade);
    return state.fadeFrom * (1 - progress);
}

double CelebrationRunner::stillOpacity() const { return opacityOf(*state_, executor_.now()); }

CelebrationRunner::Content CelebrationRunner::content() const {
    if (hidesStarCloud()) return {};
    if (isStill_) return {Content::Kind::still, 1, 0};
    if (reduceMotion_) {
        const double opacity = stillOpacity();
        if (opacity <= 0) return {};
        return {Content::Kind::still, opacity, 0};
    }
    if (!state_->start) return {};
    const double t = executor_.now() - *state_->start;
    // Shows nothing once t passes the duration, even during the 0.1 s before the posted callback
    // clears start.
    if (t < 0 || t > duration()) return {};
    return {Content::Kind::frame, 1, t};
}

bool CelebrationRunner::isRunning() const {
    if (hidesStarCloud() || isStill_) return false;
    if (reduceMotion_) {
        // Under reduce motion the content changes only while a fade is under way.
        if (!state_->fadeStart) return false;  // held still, or hidden
        return executor_.now() - *state_->fadeStart < stillFade;
    }
    return state_->start.has_value();
}

}  // namespace vornabel
