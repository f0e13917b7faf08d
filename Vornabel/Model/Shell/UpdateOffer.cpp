#include "Vornabel/Model/Shell/UpdateOffer.hpp"

namespace vornabel {

struct UpdateOffer::Run {
    double started = 0;
    bool done = false;
};

UpdateOffer::UpdateOffer(UpdateStatusSource& source, quorin::MainExecutor& executor)
    : source_(source), executor_(executor), self_(std::make_shared<UpdateOffer*>(this)) {}

UpdateOffer::~UpdateOffer() {
    if (run_) run_->done = true;
}

void UpdateOffer::check() {
    if (run_) run_->done = true;
    run_ = std::make_shared<Run>();
    run_->started = executor_.now();
    poll(run_);
}

void UpdateOffer::cancel() {
    if (run_ && !run_->done) finish(run_);
}

void UpdateOffer::poll(const std::shared_ptr<Run>& run) {
    if (run->done) return;
    if (source_.hasConfirmedStatus() || executor_.now() - run->started >= kTimeout) {
        finish(run);
        return;
    }
    std::weak_ptr<UpdateOffer*> weak = self_;
    executor_.postAfter(kPollInterval, [weak, run] {
        if (auto alive = weak.lock()) (*alive)->poll(run);
    });
}

void UpdateOffer::finish(const std::shared_ptr<Run>& run) {
    run->done = true;
    if (run_ == run) run_.reset();
    setShow(source_.isUpdateAvailable());
    source_.checkCredential();
}

void UpdateOffer::dismiss() { setShow(false); }

void UpdateOffer::setShow(bool show) {
    if (show == showUpdateAlert_) return;
    showUpdateAlert_ = show;
    if (onChange_) onChange_();
}

}  // namespace vornabel
