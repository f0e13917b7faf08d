// The account store's own thread: it runs the store's jobs one at a time, in the
// order given, away from the main executor. A keyring call can hang (a daemon
// that never answers), so the worker going away waits only a moment for the
// job in hand; after that the thread is let go and ends once its call returns.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace quorin {

class StoreWorker {
public:
    explicit StoreWorker(std::chrono::milliseconds patience = std::chrono::seconds(2));
    // Runs the jobs still queued, waiting at most `patience` for them.
    ~StoreWorker();
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;

    void run(std::function<void()> job);

    // The worker as the account model's store worker; the function keeps it alive.
    [[nodiscard]] static std::function<void(std::function<void()>)> background(std::shared_ptr<StoreWorker> worker);

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
    std::chrono::milliseconds patience_;
};

}  // namespace quorin
