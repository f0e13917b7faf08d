/*
 * Runs one update check at a time as a Run record. check starts a Run and looks at the source at
 * once. Otherwise it waits for status-change notices (each handled one executor turn later) or the
 * timeout, whichever finishes first. finish shows the alert when an update is available and asks
 * the source to recheck the credential.
 */
#include "Vornabel/Model/Shell/UpdateOffer.hpp"

namespace vornabel {

struct UpdateOffer::Run {
    double started = 0;
    bool done = false;
};

UpdateOffer::UpdateOffer(UpdateStatusSource& source, quorin::MainExecutor& executor)
    : source_(source), executor_(executor), self_(std::make_shared<UpdateOffer*>(this)) {}

UpdateOffer::~UpdateOffer() {
    // The source may already be gone; a notice left with it finds no offer and does nothing.
    if (run_) run_->done = true;
}

void UpdateOffer::check() {
    // Marking the old run done makes its pending notices and timer do nothing.
    if (run_) run_->done = true;
    run_ = std::make_shared<Run>();
    run_->started = executor_.now();
    look(run_);
    // look may already have finished the run and cleared run_; then no observer or timer is set
    // up.
    if (!run_) return;
    const std::weak_ptr<UpdateOffer*> weak = self_;
    const std::weak_ptr<Run> watched = run_;
    // A notice may come from inside the account's own work: look one main turn later.
    source_.onStatusChange([&executor = executor_, weak, watched] {
        executor.post([weak, watched] {
            auto alive = weak.lock();
            auto run = watched.lock();
            if (alive && run) (*alive)->look(run);
        });
    });
    executor_.postAfter(kTimeout, [weak, watched] {
        auto alive = weak.lock();
        auto run = watched.lock();
        if (alive && run && !run->done) (*alive)->finish(run);
    });
}

void UpdateOffer::cancel() {
    if (run_ && !run_->done) finish(run_);
}

void UpdateOffer::look(const std::shared_ptr<Run>& run) {
    if (!run->done && (source_.hasConfirmedStatus() || executor_.now() - run->started >= kTimeout)) finish(run);
}

void UpdateOffer::finish(const std::shared_ptr<Run>& run) {
    run->done = true;
    // A stale run reaching here leaves the current run and its observer alone.
    if (run_ == run) {
        run_.reset();
        source_.onStatusChange({});
    }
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
