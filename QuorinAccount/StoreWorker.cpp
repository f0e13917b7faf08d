#include "QuorinAccount/StoreWorker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace quorin {

struct StoreWorker::State {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool finished = false;

    // The thread holds the state, so a thread that was let go still finds it.
    static void loop(const std::shared_ptr<State>& state) {
        std::unique_lock guard(state->lock);
        for (;;) {
            state->wake.wait(guard, [&] { return state->stopping || !state->jobs.empty(); });
            if (state->jobs.empty()) break;  // stopping, nothing left
            auto job = std::move(state->jobs.front());
            state->jobs.pop_front();
            guard.unlock();
            job();
            job = nullptr;  // what the job held goes before the next one starts
            guard.lock();
        }
        state->finished = true;
        state->ended.notify_all();
    }
};

StoreWorker::StoreWorker(std::chrono::milliseconds patience)
    : state_(std::make_shared<State>()), patience_(patience) {
    thread_ = std::thread([state = state_] { State::loop(state); });
}

StoreWorker::~StoreWorker() {
    bool finished = false;
    {
        std::unique_lock guard(state_->lock);
        state_->stopping = true;
        state_->wake.notify_all();
        // A job may drop the last hold on this worker on its own thread: that thread cannot wait for itself.
        if (thread_.get_id() != std::this_thread::get_id())
            finished = state_->ended.wait_for(guard, patience_, [this] { return state_->finished; });
    }
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

void StoreWorker::run(std::function<void()> job) {
    {
        const std::lock_guard guard(state_->lock);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

std::function<void(std::function<void()>)> StoreWorker::background(std::shared_ptr<StoreWorker> worker) {
    return [worker = std::move(worker)](std::function<void()> job) { worker->run(std::move(job)); };
}

}  // namespace quorin
