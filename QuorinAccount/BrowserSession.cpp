/*
 * Keeps at most one browser sign-in wait at a time. `open` hands the address to the opener and
 * stores a `Wait` holding the callback. `deliver`, `cancel` or a timer posted for `timeLimit`
 * seconds then end that wait through `finish`, which clears `wait_` before calling `done`. A
 * refused open (already waiting, no opener, or the opener returning false) posts an
 * `invalidResponse` error to the main executor instead of waiting. `alive_` is a shared flag the
 * destructor clears, so a timer that fires after the session is gone returns without touching it.
 */
#include "QuorinAccount/BrowserSession.hpp"

#include <utility>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinAccount/AccountModelParts.hpp"

namespace quorin {
namespace {

}  // namespace

// Held in a `shared_ptr` so the timer can keep only a weak reference and tell its own wait from a
// later one by pointer identity.
struct BrowserSession::Wait {
    Done done;
};

BrowserSession::BrowserSession(BrowserOpener opener, MainExecutor& main)
    : opener_(std::move(opener)), main_(main), alive_(std::make_shared<bool>(true)) {}

BrowserSession::~BrowserSession() { *alive_ = false; }

bool BrowserSession::isWaiting() const { return wait_ != nullptr; }

void BrowserSession::open(const Url& address, Done done) {
    auto fail = [this](Done d) {
        main_.post([d = std::move(d)] { d(std::nullopt, std::make_exception_ptr(QuorinError::invalidResponse())); });
    };
    if (wait_ || !opener_) return fail(std::move(done));
    if (!opener_(address)) {
        accountLog().error("The browser could not be opened for the sign-in page");
        return fail(std::move(done));
    }
    auto wait = std::make_shared<Wait>();
    wait->done = std::move(done);
    wait_ = wait;
    if (waitingChanged_) waitingChanged_();
    // Only this wait may end by the clock: a later one has its own timer.
    std::weak_ptr<Wait> weak = wait;
    std::weak_ptr<bool> alive = alive_;
    main_.postAfter(timeLimit, [this, weak, alive] {
        const auto still = alive.lock();
        if (!still || !*still) return;
        const auto current = weak.lock();
        // After `deliver` or `cancel`, the only owner (`wait_`) has let go, so the lock fails; a
        // newer wait is a different pointer, so this timer leaves it alone.
        if (!current || current != wait_) return;
        accountLog().info("The sign-in page was not answered in time; giving it up");
        finish(std::nullopt, nullptr);
    });
}

bool BrowserSession::deliver(std::string link) {
    if (!wait_) {
        accountLog().info("A return link arrived while no sign-in waits; ignored");
        return false;
    }
    finish(std::move(link), nullptr);
    return true;
}

void BrowserSession::cancel() {
    if (!wait_) return;
    finish(std::nullopt, nullptr);
}

void BrowserSession::finish(std::optional<std::string> link, std::exception_ptr error) {
    // Taken out first, so the link is accepted once even if `done` opens another page.
    auto wait = std::move(wait_);
    wait_.reset();
    if (waitingChanged_) waitingChanged_();
    if (wait && wait->done) wait->done(std::move(link), std::move(error));
}

}  // namespace quorin
