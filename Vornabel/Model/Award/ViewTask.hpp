// A view's timed task on the main executor. Its sleeps run one after another;
// when the view leaves, cancel() ends the pending sleep at once, telling the
// step that follows it was cancelled, and every later sleep ends the same way
// without waiting. Each step decides what a cancelled sleep means for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "QuorinCore/Platform/MainExecutor.hpp"

namespace vornabel {

class ViewTask {
public:
    explicit ViewTask(quorin::MainExecutor& executor);
    // Drops a pending step without running it: its owner is gone.
    ~ViewTask();
    ViewTask(const ViewTask&) = delete;
    ViewTask& operator=(const ViewTask&) = delete;

    void sleep(double seconds, std::function<void(bool cancelled)> next);
    void cancel();
    [[nodiscard]] bool isCancelled() const { return state_->cancelled; }
    [[nodiscard]] bool isSleeping() const { return static_cast<bool>(state_->pending); }

private:
    struct State {
        std::function<void(bool)> pending;
        std::uint64_t serial = 0;
        bool cancelled = false;
    };
    quorin::MainExecutor& executor_;
    std::shared_ptr<State> state_;
};

}  // namespace vornabel
