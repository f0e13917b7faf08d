/*
 * Runs ViewTask sleeps on the main executor; the posted callback holds only a weak pointer to the
 * shared State, so it does nothing after the task is destroyed.
 */
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel {

ViewTask::ViewTask(quorin::MainExecutor& executor) : executor_(executor), state_(std::make_shared<State>()) {}

ViewTask::~ViewTask() { state_->pending = nullptr; }

void ViewTask::sleep(double seconds, std::function<void(bool)> next) {
    if (state_->cancelled) {
        next(true);
        return;
    }
    // The serial lets only this sleep's callback run the step; an older callback sees a newer
    // serial and returns.
    const std::uint64_t serial = ++state_->serial;
    state_->pending = std::move(next);
    std::weak_ptr<State> weak = state_;
    executor_.postAfter(seconds, [weak, serial] {
        auto state = weak.lock();
        if (!state || state->serial != serial || !state->pending) return;
        auto step = std::move(state->pending);
        state->pending = nullptr;
        step(false);
    });
}

void ViewTask::cancel() {
    state_->cancelled = true;
    if (!state_->pending) return;
    auto step = std::move(state_->pending);
    state_->pending = nullptr;
    step(true);
}

}  // namespace vornabel
