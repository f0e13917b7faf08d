// The "main actor": work that must run on the main thread is posted here. The
// app runs it on the GUI thread; tests drive a manual executor with virtual time.
#pragma once

#include <functional>
#include <map>
#include <utility>

namespace quorin {

class MainExecutor {
public:
    using Task = std::function<void()>;
    virtual ~MainExecutor() = default;
    virtual void post(Task task) = 0;
    virtual void postAfter(double seconds, Task task) = 0;
    // Monotonic seconds (the continuous clock); only differences mean anything.
    [[nodiscard]] virtual double now() const = 0;
};

// Runs nothing until told to; time moves only through advance().
class ManualExecutor final : public MainExecutor {
public:
    void post(Task task) override { postAfter(0, std::move(task)); }
    void postAfter(double seconds, Task task) override {
        queue_.emplace(std::make_pair(now_ + (seconds > 0 ? seconds : 0), sequence_++), std::move(task));
    }
    [[nodiscard]] double now() const override { return now_; }

    // Runs every task due by now, including tasks they post for now.
    void runDue() {
        while (!queue_.empty() && queue_.begin()->first.first <= now_) {
            auto task = std::move(queue_.begin()->second);
            queue_.erase(queue_.begin());
            task();
        }
    }
    // Moves time forward in order of the due tasks, running each at its time.
    void advance(double seconds) {
        const double end = now_ + seconds;
        runDue();
        while (!queue_.empty() && queue_.begin()->first.first <= end) {
            now_ = queue_.begin()->first.first;
            runDue();
        }
        now_ = end;
        runDue();
    }
    [[nodiscard]] std::size_t pending() const { return queue_.size(); }

private:
    double now_ = 0;
    unsigned long long sequence_ = 0;
    std::map<std::pair<double, unsigned long long>, Task> queue_;
};

}  // namespace quorin
