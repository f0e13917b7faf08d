/*
 * Keeps the list of star bursts in flight in a shared state. Each fire gives a burst a fresh id,
 * sparks built from the look, reach and random source, and the executor's time. It also posts a
 * timer that erases that id after StarBurst::lifetime. onChange runs both when the burst is added
 * and when it is removed.
 */
#include "Vornabel/App/Motion/StarBurstRunner.hpp"

#include <algorithm>

namespace vornabel {

StarBurstRunner::StarBurstRunner(quorin::MainExecutor& executor, quorin::RandomSource& random)
    : executor_(executor), random_(random) {
    look_.colors = {ShopColor{1, 1, 1}};
}

void StarBurstRunner::setTrigger(std::int64_t value) {
    // With no earlier value, has_value is false, so the first value only records itself. Setting
    // the same value again fires nothing either.
    const bool changed = trigger_.has_value() && *trigger_ != value;
    trigger_ = value;
    if (changed) fire();
}

void StarBurstRunner::fire() {
    if (reduceMotion_) return;
    Burst burst;
    burst.id = nextId_++;
    burst.sparks = StarBurst::makeSparks(look_, reach_, random_);
    burst.style = look_.style;
    burst.firedAt = executor_.now();
    const std::uint64_t id = burst.id;
    state_->bursts.push_back(std::move(burst));
    if (state_->onChange) state_->onChange();
    // Bursts are removed by id, not by position, so other bursts fired meanwhile stay. The size
    // check skips onChange when the burst was already gone.
    executor_.postAfter(StarBurst::lifetime, [weak = std::weak_ptr<State>(state_), id] {
        const auto state = weak.lock();
        if (!state) return;
        const auto before = state->bursts.size();
        std::erase_if(state->bursts, [id](const Burst& b) { return b.id == id; });
        if (state->bursts.size() != before && state->onChange) state->onChange();
    });
}

}  // namespace vornabel
