// One worker thread that runs jobs one at a time in the order they came.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vornabel {

class SerialQueue {
public:
    SerialQueue();
    // Runs the jobs still queued, then stops the worker.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> job);
    // Blocks until every job queued so far has run. Never call it from a job.
    void waitUntilIdle();

private:
    void run();
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace vornabel
