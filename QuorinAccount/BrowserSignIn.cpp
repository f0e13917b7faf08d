/*
 * Runs one web Sign in with Apple attempt as a chain of steps on a shared `Attempt`. `start`
 * checks that the host is idle, marks it signing in and draws random state, nonce and verifier.
 * `begin` sends their hashes to the service on the worker, and `openPage` opens the returned
 * address through the host. `returned` turns the link into a ticket, and `complete` trades that
 * ticket for a session token made here, then runs `adoptSignIn` and `checkInNow`. Each pending
 * callback holds `shared_from_this`, so the attempt lives exactly as long as some step is still
 * outstanding. Every path finishes in `end`, directly or through `fail`.
 */
#include "QuorinAccount/BrowserSignIn.hpp"

#include <utility>

#include "QuorinAccount/AccountModel.hpp"
#include "QuorinCore/Service/AppleWebSignIn.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinAccount/AccountModelParts.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"

namespace quorin {
namespace {

// One attempt's values; the state and the verifier never leave this frame
// except towards the service.
struct Attempt : std::enable_shared_from_this<Attempt> {
    std::shared_ptr<BrowserSignInHost> host;
    std::function<void()> done;
    std::optional<std::string> priorToken;
    std::string state;
    std::string verifier;

    // True once any sign-in or sign-out done elsewhere has replaced the token seen in `start`;
    // each later step then ends quietly without touching the account.
    [[nodiscard]] bool sessionChanged() const { return host->sessionToken() != priorToken; }

    // Clears the signing-in activity before running `done`, so `done` already sees the host idle.
    void end() {
        host->setSigningIn(false);
        if (done) done();
    }

    // Runs `job` on the worker and `then` with its result (or error) back on the main executor.
    template <class Result>
    void offMain(std::function<Result(const QuorinClient&)> job,
                 std::function<void(Attempt&, std::optional<Result>, std::exception_ptr)> then) {
        // The copy of `self` inside both lambdas keeps the attempt alive across the worker hop
        // even when nothing else holds it.
        auto self = shared_from_this();
        // The client is read here on the main executor; the worker uses that same object.
        auto client = host->client();
        host->background([self, client, job = std::move(job), then = std::move(then)]() mutable {
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                // Any exception from the service call, not only a `QuorinError`, is carried back
                // as `error`, with `result` left empty.
                result = job(*client);
            } catch (...) {
                error = std::current_exception();
            }
            // Posted back even on error, so `then` always runs on the main executor.
            self->host->main().post([self, then = std::move(then), result = std::move(result), error]() mutable {
                then(*self, std::move(result), error);
            });
        });
    }

    void begin(const std::string& nonce) {
        accountLog().info("Web Sign in with Apple requested");
        // Only digests reach the service at this step: the nonce's SHA-256 in hex and the
        // verifier's in URL-safe Base64. The raw nonce is not kept on the attempt, and the raw
        // verifier is sent only by `complete`.
        const std::string nonceHash = QuorinToken::sha256Hex(nonce);
        const std::string verifierHash = QuorinToken::sha256Base64URL(verifier);
        const std::string deviceID = host->deviceID();
        // Copies, so the worker lambda owns its values instead of reading the attempt from another
        // thread.
        const std::string sentState = state;
        offMain<Url>(
            [sentState, nonceHash, verifierHash, deviceID](const QuorinClient& client) {
                return client.startAppleWebSignIn(sentState, nonceHash, verifierHash, deviceID);
            },
            [](Attempt& a, std::optional<Url> address, std::exception_ptr error) {
                if (error) return a.fail(error);
                // A session that changed while the service answered wins: the attempt ends without
                // opening a page.
                if (a.sessionChanged()) return a.end();
                a.openPage(*address);
            });
    }

    void openPage(const Url& address) {
        auto self = shared_from_this();
        // The callback scheme is passed along, but `AccountModelBrowserHost::openBrowser` ignores
        // it.
        host->openBrowser(address, host->client()->configuration().authCallbackScheme,
                          [self](std::optional<std::string> link, std::exception_ptr error) {
                              self->returned(std::move(link), error);
                          });
    }

    void returned(std::optional<std::string> link, std::exception_ptr error) {
        if (error) return fail(error);
        // No link and no error is how `BrowserSession` reports Cancel or its time limit.
        if (!link) {
            accountLog().info("Web Apple sign-in closed without returning");
            return end();
        }
        if (sessionChanged()) return end();
        std::optional<std::string> ticket;
        try {
            const auto url = Url::parse(*link);
            // An unparsable link is turned into `invalidResponse` so it takes the same refusal
            // path as a link that `parseCallback` throws on.
            if (!url) throw QuorinError::invalidResponse();
            // Checked against the scheme and the state drawn in `start`. A throw refuses the link,
            // an empty answer is treated below as a cancellation, and a value is the ticket.
            ticket = AppleWebSignIn::parseCallback(*url, host->client()->configuration().authCallbackScheme, state);
        } catch (...) {
            // Only the shape of the link is logged; the link's values never reach the log.
            accountLog().warning(BrowserSignIn::refusalLine(*link));
            return fail(std::current_exception());
        }
        if (!ticket) {
            accountLog().info("Web Apple sign-in cancelled");
            return end();
        }
        complete(*ticket);
    }

    void complete(const std::string& ticket) {
        accountLog().notice("Web Apple sign-in returned; asking the service for a session");
        // The session token is made on this device. The value sent to the service is the same one
        // the callback hands to `adoptSignIn`, so the token held afterwards matches what the
        // service was given.
        const std::string sessionToken = QuorinToken::random();
        const std::string sentState = state;
        const std::string sentVerifier = verifier;
        offMain<AppleWebSignInResult>(
            [sentState, ticket, sentVerifier, sessionToken](const QuorinClient& client) {
                return client.completeAppleWebSignIn(sentState, ticket, sentVerifier, sessionToken);
            },
            [sessionToken](Attempt& a, std::optional<AppleWebSignInResult> result, std::exception_ptr error) {
                if (error) return a.fail(error);
                if (a.sessionChanged()) return a.end();
                auto self = a.shared_from_this();
                // The check-in follows once the keyring has answered (it may have asked the grown-up).
                a.host->adoptSignIn(result->account, sessionToken, result->appleUserID, [self] {
                    self->host->checkInNow([self] { self->end(); });
                });
            });
    }

    void fail(const std::exception_ptr& error) {
        // A failure that arrives after the session changed is not shown, so the other sign-in's
        // state stands.
        if (sessionChanged()) return end();
        accountLog().error("Web sign-in failed", error);
        std::string text = BrowserSignIn::failureText;
        try {
            std::rethrow_exception(error);
        } catch (const QuorinError& e) {
            // Only transport errors show their own user text; every other error, including
            // exceptions that are not `QuorinError`, shows `failureText`.
            if (e.kind() == QuorinError::Kind::transport) text = e.userText();
        } catch (...) {
        }
        host->setNotice(BrowserSignIn::failureTitle, text);
        end();
    }
};

}  // namespace

void BrowserSignIn::start(const std::shared_ptr<BrowserSignInHost>& host, std::function<void()> done) {
    if (!host->isIdle()) {
        // Even a refused start runs `done` through the executor rather than inline, matching how a
        // finished attempt reports.
        if (done) host->main().post(std::move(done));
        return;
    }
    auto attempt = std::make_shared<Attempt>();
    attempt->host = host;
    attempt->done = std::move(done);
    // Captured before any other step, so a change anywhere after this point is noticed by
    // `sessionChanged`.
    attempt->priorToken = host->sessionToken();
    host->setSigningIn(true);
    host->clearNotice();
    attempt->state = QuorinToken::random();
    const std::string nonce = QuorinToken::random();
    attempt->verifier = QuorinToken::random();
    attempt->begin(nonce);
}

AccountModelBrowserHost::AccountModelBrowserHost(std::shared_ptr<AccountModel> model, BrowserSession& session)
    : model_(std::move(model)), session_(session) {}

// Idle means the model is neither busy nor restoring.
bool AccountModelBrowserHost::isIdle() const { return !model_->isBusy() && !model_->isRestoring(); }

void AccountModelBrowserHost::setSigningIn(bool signingIn) {
    model_->setActivity(signingIn ? AccountModel::Activity::signingIn : AccountModel::Activity::idle);
}

void AccountModelBrowserHost::clearNotice() { model_->clearNotice(); }

void AccountModelBrowserHost::setNotice(const std::string& title, const std::string& text) {
    model_->setNotice(AccountModel::Notice{title, text});
}

std::optional<std::string> AccountModelBrowserHost::sessionToken() const {
    const auto& account = model_->account();
    return account ? std::optional<std::string>(account->token) : std::nullopt;
}

std::shared_ptr<const QuorinClient> AccountModelBrowserHost::client() const { return model_->sharedClient(); }

std::string AccountModelBrowserHost::deviceID() const { return model_->device().id; }

void AccountModelBrowserHost::adoptSignIn(const AccountSummary& account, const std::string& token,
                                          const std::string& appleUserID, std::function<void()> done) {
    model_->adoptSignIn(account, token, appleUserID, std::move(done));
}

void AccountModelBrowserHost::checkInNow(std::function<void()> done) {
    // `0` is passed as the interval, giving a check-in with no minimum wait; the check-in's bool
    // result is dropped.
    model_->checkIn(0, [done = std::move(done)](bool) {
        if (done) done();
    });
}

void AccountModelBrowserHost::background(std::function<void()> job) { model_->background_(std::move(job)); }

MainExecutor& AccountModelBrowserHost::main() { return model_->main_; }

void AccountModelBrowserHost::openBrowser(const Url& address, const std::string&, BrowserSession::Done done) {
    // The return link comes back through the app's URL scheme, registered with the desktop.
    session_.open(address, std::move(done));
}

std::string BrowserSignIn::refusalLine(const std::string& link) {
    std::string line = "Web Apple sign-in returned a link this app refuses: scheme ";
    const auto parts = UrlComponents::split(link);
    // Each part falls back to "none" when splitting fails or the part is absent.
    line += parts && parts->scheme() ? *parts->scheme() : "none";
    line += ", host ";
    line += parts && parts->percentEncodedHost() ? *parts->percentEncodedHost() : "none";
    line += ", path ";
    // The path is reported only as present or empty, never as its text.
    line += parts && !parts->percentEncodedPath().empty() ? "present" : "empty";
    line += ", fields ";
    if (parts) {
        if (const auto items = parts->percentEncodedQueryItems()) {
            bool first = true;
            for (const auto& item : *items) {
                if (!first) line += ',';
                first = false;
                // Only item names are added, comma-separated. For example, a query with items
                // named "code" and "state" yields "fields code,state".
                line += item.name;
            }
        }
    }
    return line;
}

}  // namespace quorin
