// Native Sign in with Apple: each attempt is bound to a fresh nonce, state and
// session number, and its result is used only while the session it started
// with is still the device's.
#include "QuorinAccount/AccountModel.hpp"

#include "QuorinAccount/AccountModelParts.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace quorin {
namespace {

// Converts the bytes to a string; the result is nullopt when the bytes are absent or are not valid
// UTF-8.
std::optional<std::string> utf8Text(const std::optional<CredentialBytes>& bytes) {
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!isValidUtf8(text)) return std::nullopt;
    return text;
}

// Rethrows the error to test its type: the result is true only for an AppleAuthorizationError with
// the canceled code.
bool isUserCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppleAuthorizationError& e) {
        return e.errorCode() == AppleAuthorizationError::Code::canceled;
    } catch (...) {
        return false;
    }
}

}  // namespace

void AccountModel::prepare(AppleIDRequest& request) {
    // When busy, offline or restoring, the request is left untouched and no attempt is recorded.
    if (activity_ != Activity::idle || !isOnline_ || isRestoring_) return;
    setActivity(Activity::signingIn);
    // The attempt is tied to the current session generation; any account change before the result
    // arrives voids it.
    nativeSignInGeneration_ = sessionGeneration_;
    const std::string nonce = QuorinToken::random();
    const std::string state = QuorinToken::random();
    pendingNonce_ = nonce;
    pendingState_ = state;
    request.requestedScopes = {AppleIDScope::fullName, AppleIDScope::email};
    // Apple sees only the digest; the service gets the nonce itself.
    request.nonce = QuorinToken::sha256Hex(nonce);
    // The state comes back in the credential and must match pendingState_ in completeSignIn.
    request.state = state;
    accountLog().info("Sign in with Apple requested");
}

void AccountModel::signInWithAppleNatively(std::function<void()> done) {
    if (!done) done = [] {};
    accountLog().info("Sign in with Apple pressed");
    // This repeats prepare's guard so the refusal can be logged with a reason and done still
    // called; after it, prepare always takes effect.
    if (activity_ != Activity::idle || !isOnline_ || isRestoring_) {
        accountLog().info(std::string("Sign in with Apple not started: ") + (isOnline_ ? "busy" : "offline"));
        done();
        return;
    }
    AppleIDRequest request;
    prepare(request);
    std::weak_ptr<AccountModel> weak = weak_from_this();
    MainExecutor* main = &main_;
    authorizeApple_(request, [weak, main, done](AppleAuthorizationOutcome outcome) {
        main->post([weak, done, outcome] {
            if (auto self = weak.lock()) self->completeSignIn(outcome, done);
            else done();
        });
    });
}

// An attempt stays current only while no account change has advanced the generation and the token
// equals the one captured at the start.
bool AccountModel::attemptStillCurrent(std::uint64_t attempt, const std::optional<std::string>& priorToken) const {
    return sessionGeneration_ == attempt && tokenOf(account_) == priorToken;
}

void AccountModel::completeSignIn(AppleAuthorizationOutcome outcome, std::function<void()> done) {
    if (!done) done = [] {};
    // This call ends here with no native attempt prepared, without touching activity.
    if (activity_ != Activity::signingIn || !nativeSignInGeneration_) {
        // No native attempt is prepared (a browser sign-in may be running).
        done();
        return;
    }
    const std::uint64_t attempt = *nativeSignInGeneration_;
    const auto prior = tokenOf(account_);
    setNotice(std::nullopt);
    // An attempt outdated by a session change ends silently. An error on a current attempt goes to
    // failSignIn, which only logs a user cancellation.
    if (attempt != sessionGeneration_ || outcome.error) {
        if (attempt == sessionGeneration_) failSignIn(outcome.error, attempt, prior);
        endNativeSignIn();
        done();
        return;
    }

    const AppleIDCredential* credential =
        outcome.authorization && outcome.authorization->appleIDCredential ? &*outcome.authorization->appleIDCredential
                                                                          : nullptr;
    std::optional<std::string> identityToken;
    // The identity token is assigned inside the condition, only after the credential, the pending
    // nonce and the matching state have all passed.
    const bool usable = credential && pendingNonce_ && credential->state == pendingState_ &&
                        (identityToken = utf8Text(credential->identityToken)).has_value();
    if (!usable) {
        accountLog().error("Apple returned an authorization this app cannot use");
        setNotice(Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."});
        endNativeSignIn();
        done();
        return;
    }

    accountLog().notice("Apple sign-in returned; asking the service for a session");
    // The session token is generated on the device and sent to the service; on success it becomes
    // the stored token.
    const std::string sessionToken = QuorinToken::random();
    const std::string nonce = *pendingNonce_;
    const std::string deviceID = device_.id;
    const std::string name = credential->fullName ? credential->fullName->formatted() : std::string();
    const auto code = utf8Text(credential->authorizationCode);
    const std::string user = credential->user;
    auto client = client_;
    offMain<AccountSummary>(
        [client, token = *identityToken, nonce, sessionToken, deviceID, name, code] {
            return client->signIn(token, nonce, sessionToken, deviceID, name, code);
        },
        [attempt, prior, sessionToken, user, done](AccountModel& self, std::optional<AccountSummary> summary,
                                                   std::exception_ptr error) {
            if (error) {
                self.failSignIn(error, attempt, prior);
                self.endNativeSignIn();
                done();
                return;
            }
            // Checked again after the round trip, so a sign-out or another account change made
            // meanwhile discards the summary.
            if (!self.attemptStillCurrent(attempt, prior)) {
                self.endNativeSignIn();
                done();
                return;
            }
            std::weak_ptr<AccountModel> weak = self.weak_from_this();
            // Activity stays signingIn through the save and the first check-in, and returns to
            // idle only when that check-in reports.
            self.adoptSignIn(*summary, sessionToken, user, [weak, done] {
                auto model = weak.lock();
                if (!model) return done();
                model->checkIn(0, [weak, done](bool) {
                    if (auto held = weak.lock()) held->endNativeSignIn();
                    done();
                });
            });
        });
}

void AccountModel::failSignIn(const std::exception_ptr& error, std::uint64_t attempt,
                              const std::optional<std::string>& priorToken) {
    // Stays silent for an outdated attempt, and only logs a user cancellation.
    if (!attemptStillCurrent(attempt, priorToken)) return;
    if (isUserCancellation(error)) {
        accountLog().info("Apple sign-in cancelled");
        return;
    }
    accountLog().error("Sign-in failed", error);
    setNotice(Notice{"Sign In Failed", accountErrorText(error)});
}

void AccountModel::endNativeSignIn() {
    setActivity(Activity::idle);
    pendingNonce_.reset();
    pendingState_.reset();
    nativeSignInGeneration_.reset();
}

void AccountModel::adoptSignIn(const AccountSummary& summary, const std::string& token,
                               const std::string& appleUserID, std::function<void()> done) {
    // Persisting a new token and account ID advances sessionGeneration_, voiding any check-in
    // started under the old session.
    const StoredAccount account{summary.accountID, token, appleUserID, summary.email, summary.name};
    setNotice(std::nullopt);
    // A grown-up's own sign-in: the keyring may ask to be unlocked or made.
    persist(account, StorePrompt::allowed, [done = std::move(done)](bool) {
        if (done) done();
    });
    expiredSessionToken_.reset();
    accountLog().notice("Signed in: account " + summary.accountID.substr(0, 8));
}

}  // namespace quorin
