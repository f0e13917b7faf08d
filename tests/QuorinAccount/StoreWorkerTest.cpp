// The account store's thread: jobs in order on a thread of its own, queued ones
// finished before it goes, and a job stuck in a keyring call never holding up
// the worker's end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "QuorinAccount/StoreWorker.hpp"

namespace vornabel::test {
namespace {

using namespace std::chrono_literals;

// A gate a job waits at until the test opens it.
struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    bool reached = false;
    void wait() {
        std::unique_lock guard(lock);
        reached = true;
        opened.notify_all();
        opened.wait(guard, [this] { return open; });
    }
    void waitUntilReached() {
        std::unique_lock guard(lock);
        opened.wait(guard, [this] { return reached; });
    }
    void letGo() {
        {
            const std::lock_guard guard(lock);
            open = true;
        }
        opened.notify_all();
    }
};

TEST(StoreWorker, RunsJobsInOrderOnItsOwnThreadAndFinishesTheQueueBeforeItGoes) {
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    auto gate = std::make_shared<Gate>();
    {
        quorin::StoreWorker worker(30s);
        worker.run([gate] { gate->wait(); });
        for (int i = 0; i < 5; ++i)
            worker.run([&, i] {
                const std::lock_guard guard(lock);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        gate->waitUntilReached();
        gate->letGo();
    }  // the queue is run before the worker is gone
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const auto& id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads.front());
    }
}

TEST(StoreWorker, AJobStuckInACallDoesNotHoldUpTheWorkersEnd) {
    auto gate = std::make_shared<Gate>();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    const auto started = std::chrono::steady_clock::now();
    {
        quorin::StoreWorker worker(50ms);
        worker.run([gate] { gate->wait(); });
        worker.run([ran] { *ran = true; });
        gate->waitUntilReached();
    }  // gone while its job still hangs
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_FALSE(*ran);
    // The call returns at last: the thread that was let go finishes what it holds on its own.
    gate->letGo();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!*ran && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(*ran);
}

TEST(StoreWorker, ItsLastHolderMayLetGoFromOneOfItsOwnJobs) {
    auto gate = std::make_shared<Gate>();
    auto worker = std::make_shared<quorin::StoreWorker>(30s);
    auto run = quorin::StoreWorker::background(worker);
    worker.reset();
    auto held = std::make_shared<decltype(run)>(std::move(run));
    // The job drops the only function that keeps the worker: its end runs on its own thread.
    (*held)([held, gate]() mutable {
        held.reset();
        gate->letGo();
    });
    held.reset();
    std::unique_lock guard(gate->lock);
    EXPECT_TRUE(gate->opened.wait_for(guard, 20s, [&] { return gate->open; }));
}

}  // namespace
}  // namespace vornabel::test
