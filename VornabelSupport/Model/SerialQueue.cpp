/*
 * Runs posted jobs one at a time, in posting order, on a single worker thread started by the
 * constructor. async appends under the lock and wakes the worker. waitUntilIdle blocks until the
 * list is empty and no job is running.
 */
#include "VornabelSupport/Model/SerialQueue.hpp"

#include <utility>

namespace vornabel {

SerialQueue::SerialQueue() : worker_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SerialQueue::async(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return jobs_.empty() && !running_; });
}

void SerialQueue::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        // Jobs run with the lock released, so a job may post more jobs. Stopping ends the loop
        // only once the list is empty, so queued jobs still run before the join.
        wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        guard.unlock();
        job();
        job = nullptr;  // release what the job held before reporting idle
        guard.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace vornabel
