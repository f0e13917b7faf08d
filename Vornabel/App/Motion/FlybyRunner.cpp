/*
 * Turns each change of the fly-by trigger into a flight, a trail run and, on a victory move,
 * either a celebration tick or three star-cloud bursts. Time comes from the executor, and delayed
 * work is posted on it. Values that posted callbacks touch live in a shared State that those
 * callbacks hold weakly, so a callback that fires after the runner is gone does nothing. pose,
 * trailSamples, isFlying and isRunning are worked out on each call from the flight start and the
 * executor's clock.
 */
#include "Vornabel/App/Motion/FlybyRunner.hpp"

#include "Vornabel/Art/Motion/TrailViews.hpp"

namespace vornabel {

FlybyRunner::FlybyRunner(quorin::MainExecutor& executor, quorin::RandomSource& random)
    : executor_(executor), deckSeed_(random.next()), starCloud_(executor, random) {
    starCloud_.setReach(1);
    // Gives the cloud a starting trigger of 0, the value victoryTick starts at.
    starCloud_.setTrigger(0);
}

void FlybyRunner::setLook(const FlybyLook& look) {
    look_ = look;
    starCloud_.setLook(look.starCloud);
}

void FlybyRunner::setReduceMotion(bool reduce) {
    reduceMotion_ = reduce;
    starCloud_.setReduceMotion(reduce);
}

void FlybyRunner::setOnChange(std::function<void()> onChange) {
    // Posted clean-ups reach the callback through State without touching the runner; the star
    // cloud gets its own copy.
    state_->onChange = onChange;
    starCloud_.setOnChange(std::move(onChange));
}

void FlybyRunner::changed() const {
    if (state_->onChange) state_->onChange();
}

AvatarFlyby::Move FlybyRunner::move() const {
    // Before any trigger, the move is worked out for trigger 0.
    return AvatarFlyby::move(trigger_.value_or(0), streak_, isSlow_, deckSeed_);
}

std::string FlybyRunner::cheer() const {
    return cheerLine(look_.cheers, AvatarFlyby::cheerList(move()), trigger_.value_or(0), deckSeed_);
}

void FlybyRunner::setTrigger(std::int64_t value) {
    // Empty trigger_ (the first value) or an equal value gives false. This local hides the member
    // changed(), hence this->changed() below.
    const bool changed = trigger_.has_value() && *trigger_ != value;
    trigger_ = value;
    if (!changed) return;
    const AvatarFlyby::Move m = move();
    // Any style other than starcloud counts as a celebration and is shown through celebrationTick_
    // instead of bursts.
    const bool celebrates = look_.celebration.style != CelebrationLook::Style::starcloud;
    if (reduceMotion_) {
        // No flight, no trail, no bursts; a celebration still shows its frozen frame.
        if (m == AvatarFlyby::Move::victory && celebrates) ++celebrationTick_;
        this->changed();
        return;
    }
    if (look_.trail.isVisible) startTrailRun(value);
    if (m == AvatarFlyby::Move::victory) {
        if (celebrates) {
            ++celebrationTick_;
        } else {
            // Three bursts of the star cloud, 0.45 s apart.
            // The cloud lives as long as the state: the runner owns both.
            const std::weak_ptr<State> weak = state_;
            StarBurstRunner* cloud = &starCloud_;
            const auto tick = [weak, cloud] {
                const auto state = weak.lock();
                if (!state) return false;
                ++state->victoryTick;
                cloud->setTrigger(state->victoryTick);
                return true;
            };
            tick();
            executor_.postAfter(victoryGap, [&executor = executor_, tick] {
                // The third burst is posted only if the second still found the state.
                if (tick()) executor.postAfter(victoryGap, [tick] { tick(); });
            });
        }
    }
    // The flight itself: the move's keyframes from their start.
    flight_ = AvatarFlyby::keyframes(m, size_, width_);
    flightStart_ = executor_.now();
    this->changed();
}

void FlybyRunner::startTrailRun(std::int64_t value) {
    const double start = executor_.now();
    state_->trailRun = TrailRun{value, start};
    executor_.postAfter(trailLinger, [weak = std::weak_ptr<State>(state_), start] {
        const auto state = weak.lock();
        // A newer flight's run is left alone.
        if (!state || !state->trailRun || state->trailRun->start != start) return;
        state->trailRun.reset();
        if (state->onChange) state->onChange();
    });
}

AvatarFlyby::Pose FlybyRunner::pose() const {
    // Under reduce motion, or before any flight, the avatar stays at rest.
    if (reduceMotion_ || !flight_) return AvatarFlyby::rest;
    return flight_->pose(executor_.now() - flightStart_);
}

std::vector<TrailSample> FlybyRunner::trailSamples() const {
    const auto& run = state_->trailRun;
    // A run left from an older trigger shows nothing; the band is 2.2 times the avatar size tall.
    if (!look_.trail.isVisible || !run || run->trigger != trigger_.value_or(0) || !flight_ || reduceMotion_) return {};
    const double S = size_, W = width_, H = 2.2 * size_;
    const AvatarFlyby::Timeline& timeline = *flight_;
    return FlybyTrail::samples(look_.trail.style.kind, executor_.now() - run->start, timeline.duration(),
                               [&](double t) { return AvatarFlybyBand::place(timeline.pose(t), W, H, S); });
}

bool FlybyRunner::isFlying() const {
    return !reduceMotion_ && flight_ && executor_.now() - flightStart_ <= flight_->duration();
}

bool FlybyRunner::isRunning() const {
    // Bursts count even with no flight or under reduce motion; the cloud applies its own reduce
    // setting.
    if (starCloud_.isRunning()) return true;
    if (reduceMotion_ || !flight_) return false;
    const double elapsed = executor_.now() - flightStart_;
    if (elapsed <= flight_->duration()) return true;
    const auto& run = state_->trailRun;
    if (run && run->trigger == trigger_.value_or(0) && look_.trail.isVisible) {
        const double span = TrailSampleRule::forStyle(look_.trail.style.kind).span();
        // Once the keyframes end, the trail keeps things running for its style's span: with a 2 s
        // flight and a 0.6 s span, until 2.6 s after the run began.
        return executor_.now() - run->start < flight_->duration() + span;
    }
    return false;
}

}  // namespace vornabel
