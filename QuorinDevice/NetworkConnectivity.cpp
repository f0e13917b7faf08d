/*
 * Tracks whether a usable network path exists through one State shared with monitor callbacks and
 * guarded by its mutex. Each start or stop increments the run number; the callback captures the
 * run it was made for, and handle drops updates whose run no longer matches. Callbacks hold the
 * State only weakly, so one arriving after destruction finds nothing and returns.
 */
#include "QuorinDevice/NetworkConnectivity.hpp"

#include <utility>

namespace quorin {

NetworkConnectivity::NetworkConnectivity(MakeMonitor makeMonitor) : makeMonitor_(std::move(makeMonitor)) {}

NetworkConnectivity::~NetworkConnectivity() { stop(); }

bool NetworkConnectivity::isOnline() const {
    std::lock_guard guard(state_->lock);
    return state_->online;
}

void NetworkConnectivity::start(std::function<void(bool)> onChange) {
    // The monitor is made before the lock is taken, and the old one is cancelled after the lock is
    // released.
    auto monitor = makeMonitor_();
    std::shared_ptr<PathMonitor> old;
    std::int64_t run = 0;
    {
        std::lock_guard guard(state_->lock);
        run = ++state_->run;
        old = std::exchange(state_->monitor, monitor);
    }
    if (old) old->cancel();
    // With no monitor, the run has still moved on, so this start acts like stop.
    if (!monitor) return;
    std::weak_ptr<State> weak = state_;
    monitor->start([weak, run, onChange = std::move(onChange)](bool usable) { handle(weak, run, usable, onChange); });
}

void NetworkConnectivity::stop() {
    std::shared_ptr<PathMonitor> old;
    {
        std::lock_guard guard(state_->lock);
        ++state_->run;
        old = std::exchange(state_->monitor, nullptr);
    }
    if (old) old->cancel();
}

void NetworkConnectivity::handle(const std::weak_ptr<State>& weak, std::int64_t run, bool online,
                                 const std::function<void(bool)>& onChange) {
    const auto state = weak.lock();
    if (!state) return;
    bool changed = false;
    {
        std::lock_guard guard(state->lock);
        if (state->run != run) return;
        // online starts false, so a first update of false calls nothing.
        changed = state->online != online;
        state->online = online;
    }
    if (changed && onChange) onChange(online);
}

}  // namespace quorin
