// Check-ins and session upkeep: the daily loop with its back-off, joined
// check-ins, answers dropped when the session changed meanwhile, expiry.
#include "QuorinAccount/AccountModel.hpp"

#include "QuorinAccount/AccountModelParts.hpp"
#include "QuorinDevice/CheckInSchedule.hpp"

namespace quorin {
namespace {

// Rethrows the error to test its type: the result is true only for a CancellationError.
bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// One check-in in flight. token is the session it was sent for, or nullopt when there was no
// account. generation is sessionGeneration_ at the start, so an answer arriving after any account
// change is dropped. cancel is shared with the worker. waiters are the callers that joined.
struct AccountModel::CheckInRun {
    std::optional<std::string> token;
    std::uint64_t generation = 0;
    CancellationToken cancel = CancellationToken::make();
    std::vector<CheckInDone> waiters;
};

// One run of the check-in loop. Pending sleeps and callbacks hold this shared run, so stopping it
// sets cancelled, which they check, instead of destroying it. failures counts consecutive failed
// check-ins and feeds retryDelay.
struct AccountModel::LoopRun {
    bool cancelled = false;
    std::int64_t failures = 0;
    LoopSleep sleep;
};

// Does nothing while a loop exists. Connectivity reports may arrive on any thread: each is posted
// to the main executor and applied only if the model still exists.
void AccountModel::startCheckIns() {
    if (checkInLoop_) return;
    if (connectivity_) {
        std::weak_ptr<AccountModel> weak = weak_from_this();
        MainExecutor* main = &main_;
        connectivity_->start([weak, main](bool online) {
            main->post([weak, online] {
                if (auto self = weak.lock()) self->applyConnectivity(online);
            });
        });
    }
    startCheckInLoop();
}

// Cancels the loop, the running check-in and every background sign-out request, then stops the
// monitor. signOutTasks is announced only if it actually had entries.
void AccountModel::stopCheckIns() {
    if (checkInLoop_) checkInLoop_->cancelled = true;
    checkInLoop_.reset();
    if (checkInTask_) checkInTask_->cancel.cancel();
    for (const auto& [id, task] : signOutTasks_) task.cancel();
    if (!signOutTasks_.empty()) {
        signOutTasks_.clear();
        changed(Field::signOutTasks);
    }
    if (connectivity_) connectivity_->stop();
}

// Going online restarts the loop only while one is registered, which stopCheckIns clears. Going
// offline cancels the running check-in, so its answer counts as a failure.
void AccountModel::applyConnectivity(bool online) {
    setIsOnline(online);
    if (online) {
        if (checkInLoop_) startCheckInLoop();
    } else if (checkInTask_) {
        checkInTask_->cancel.cancel();
    }
}

// The previous run is marked cancelled so its pending sleep or callback ends quietly. The first
// turn is posted, not run inline.
void AccountModel::startCheckInLoop() {
    if (checkInLoop_) checkInLoop_->cancelled = true;
    auto run = std::make_shared<LoopRun>();
    run->sleep = loopSleep_;
    checkInLoop_ = run;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    main_.post([weak, run] {
        if (auto self = weak.lock()) self->loopTurn(run);
    });
}

// Each turn checks in with no minimum interval. Success resets failures and waits
// CheckInSchedule::interval. Failure increments failures and waits retryDelay of that count, so a
// third failure in a row waits retryDelay(3). The next turn comes only from the sleep's
// completion.
void AccountModel::loopTurn(const std::shared_ptr<LoopRun>& run) {
    if (run->cancelled) return;
    // Offline the loop ends; the next online report starts a new one.
    if (!isOnline_) return;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    checkIn(0, [weak, run](bool ok) {
        if (!weak.lock()) return;
        double delay = CheckInSchedule::interval;
        if (ok) {
            run->failures = 0;
        } else {
            ++run->failures;
            delay = CheckInSchedule::retryDelay(run->failures);
        }
        // The run may have been cancelled while the check-in was running, so the flag is checked
        // again before sleeping.
        if (run->cancelled) return;
        run->sleep(delay, [run] { return run->cancelled; }, [weak, run] {
            if (run->cancelled) return;
            if (auto self = weak.lock()) self->loopTurn(run);
        });
    });
}

// The checks run in this order: wait for restore, fail when offline, join a running check-in, skip
// when the last one ended too recently, otherwise start a new one. Example: with minimumInterval
// 300 and the last check-in ended 120 s ago, done(false) is called and nothing is sent.
void AccountModel::checkIn(double minimumInterval, CheckInDone done) {
    if (!done) done = [](bool) {};
    if (isRestoring_) {
        // A check-in asks for the stored session: it waits until that is known.
        std::weak_ptr<AccountModel> weak = weak_from_this();
        afterRestore_.push_back([weak, minimumInterval, done] {
            if (auto self = weak.lock()) self->checkIn(minimumInterval, done);
            else done(false);
        });
        return;
    }
    if (!isOnline_) {
        done(false);
        return;
    }
    const auto current = tokenOf(account_);
    if (checkInTask_) {
        // Join the running check-in; one started for another session is followed by a fresh one.
        const bool sameSession = checkInToken_ == current;
        std::weak_ptr<AccountModel> weak = weak_from_this();
        checkInTask_->waiters.push_back([weak, sameSession, done](bool result) {
            if (sameSession) {
                done(result);
                return;
            }
            if (auto self = weak.lock()) self->checkIn(0, done);
            else done(false);
        });
        return;
    }
    // lastCheckInEnded_ is set when any check-in finishes, including failed and cancelled ones.
    if (lastCheckInEnded_) {
        const double elapsed = continuousClock_.now() - *lastCheckInEnded_;
        if (elapsed < minimumInterval) {
            accountLog().debug("Check-in skipped: the last one ended " + durationText(elapsed) + " ago");
            done(false);
            return;
        }
    }
    auto run = std::make_shared<CheckInRun>();
    run->token = current;
    run->generation = sessionGeneration_;
    run->waiters.push_back(std::move(done));
    // checkInToken_ records which session the running check-in is for, so later joiners can
    // compare against it.
    checkInToken_ = current;
    setIsCheckingIn(true);
    checkInTask_ = run;
    performCheckIn(run);
}

void AccountModel::checkInNow() {
    // Holds the model until the check-in ends.
    auto self = shared_from_this();
    checkIn(0, [self](bool) {});
}

void AccountModel::refresh(double minimumInterval, std::function<void()> done) {
    // The result is dropped; done runs whether the check-in happened, was skipped or failed.
    checkIn(minimumInterval, [done = std::move(done)](bool) {
        if (done) done();
    });
}

void AccountModel::performCheckIn(const std::shared_ptr<CheckInRun>& run) {
    std::optional<std::string> sent;
    // An empty stored token is sent as no token.
    if (run->token && !run->token->empty()) sent = run->token;
    auto client = client_;
    auto device = device_;
    auto cancel = run->cancel;
    offMain<CheckInResponse>(
        [client, device, sent, cancel] { return client->checkIn(device, sent, cancel); },
        [run](AccountModel& self, std::optional<CheckInResponse> answer, std::exception_ptr error) {
            // applied is true only when the answer was applied. Errors, cancellation, a changed
            // session generation, or a changed account presence or token all give false.
            // Cancellations are not logged.
            const auto applied = [&]() -> bool {
                if (error) {
                    if (run->cancel.isCancelled() || isCancellation(error)) return false;
                    accountLog().warning("Check-in failed; cached account state retained. " + logDescription(error));
                    return false;
                }
                if (run->cancel.isCancelled() || self.sessionGeneration_ != run->generation) return false;
                const auto& held = self.account_;
                if (held.has_value() != run->token.has_value()) return false;
                if (held && held->token != *run->token) return false;

                self.setStatus(answer->status);
                self.setStatusIsProvisional(false);
                self.writeSnapshot(answer->status);
                // The session verdict is acted on only when a non-empty token was sent. Both
                // expired and revoked clear the token through expireSession.
                if (run->token && !run->token->empty()) {
                    switch (answer->session) {
                        case CheckInResponse::Session::expired:
                        case CheckInResponse::Session::revoked: self.expireSession(*run->token); break;
                        case CheckInResponse::Session::valid:
                            if (answer->account) self.applyAccountSummary(*answer->account, *run->token);
                            break;
                        case CheckInResponse::Session::none: break;
                    }
                }
                return true;
            }();
            self.finishCheckIn(run, applied);
        });
}

void AccountModel::finishCheckIn(const std::shared_ptr<CheckInRun>& run, bool result) {
    // The slot is cleared only if this run still holds it, so a newer run keeps it.
    if (checkInTask_ == run) checkInTask_.reset();
    setIsCheckingIn(checkInTask_ != nullptr);
    lastCheckInEnded_ = continuousClock_.now();
    // The waiters are moved out first, so a waiter that calls checkIn again starts a fresh run.
    const auto waiters = std::move(run->waiters);
    run->waiters.clear();
    for (const auto& waiter : waiters) waiter(result);
}

// Only email and name are taken from the summary, and only for the same token and account ID.
// Nothing is persisted when they are unchanged, so an unchanged summary triggers no store write.
void AccountModel::applyAccountSummary(const AccountSummary& summary, const std::string& token) {
    if (!account_ || account_->token != token || account_->accountID != summary.accountID) return;
    StoredAccount updated = *account_;
    updated.email = summary.email;
    updated.name = summary.name;
    if (updated != *account_) persist(updated);
}

// The account is kept but its token is emptied. The old token is remembered in
// expiredSessionToken_. Because persist sees the token change, it advances sessionGeneration_.
void AccountModel::expireSession(const std::string& token) {
    if (!account_ || account_->token != token || token.empty()) return;
    accountLog().notice("The session for account " + account_->accountID.substr(0, 8) + " expired");
    expiredSessionToken_ = token;
    StoredAccount expired = *account_;
    expired.token.clear();
    persist(expired);
}

// Does nothing when offline, on the direct channel, or when not signed in. Only a revoked answer
// for a token that is still current forgets the account; the callback is posted to the main
// executor, and done is always called.
void AccountModel::checkAppleCredential(std::function<void()> done) {
    if (!done) done = [] {};
    if (!isOnline_ || client_->identity().channel.isDirect() || !isSignedIn()) {
        done();
        return;
    }
    const std::string token = account_->token;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    MainExecutor* main = &main_;
    appleCredentialState_(
        account_->appleUserID,
        [weak, main, token, done](std::optional<AppleCredentialState> state, std::exception_ptr error) {
            main->post([weak, token, done, state, error] {
                auto self = weak.lock();
                // A failed query changes nothing.
                if (self && !error && state == AppleCredentialState::revoked && self->account_ &&
                    self->account_->token == token) {
                    accountLog().notice("Apple reports the credential revoked; forgetting the account");
                    self->forgetAccount();
                }
                done();
            });
        });
}

}  // namespace quorin
