// Account assertions (one cached per session token, renewed 120 s before they
// run out, one request per token however many ask) and diagnostic uploads.
#include "QuorinAccount/AccountModel.hpp"

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinAccount/AccountModelParts.hpp"

namespace quorin {
namespace {

bool isUnauthorized(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const QuorinError& e) {
        return e.kind() == QuorinError::Kind::status && e.statusCode() == 401;
    } catch (...) {
        return false;
    }
}

}  // namespace

// One assertion fetch in flight for one session token. start is the continuous-clock reading taken
// as the request goes off the main thread, so the renewal deadline counts from when the request
// left, not from when the answer arrived. waiters holds every caller that asked for this token
// while it runs.
struct AccountModel::AssertionRequest {
    double start = 0;
    std::string accountID;
    std::vector<AssertionDone> waiters;
};

// Answers in tiers. With no account or an empty token, the call fails at once with a 401 status
// error. Unless refresh is set, a cached assertion for the same token is handed back synchronously
// while the clock is before its renewAt. Otherwise the caller joins a running request for the
// token or starts one.
void AccountModel::accountAssertion(bool refresh, AssertionDone done) {
    if (!done) done = [](auto, auto) {};
    if (!account_ || account_->token.empty()) {
        done(std::nullopt, std::make_exception_ptr(QuorinError::status(401)));
        return;
    }
    const std::string token = account_->token;
    if (!refresh && assertion_ && assertion_->token == token && continuousClock_.now() < assertion_->renewAt) {
        done(assertion_->value, nullptr);
        return;
    }
    // Even with refresh set, a request already running for this token is joined instead of being
    // sent twice.
    if (const auto running = assertionRequests_.find(token); running != assertionRequests_.end()) {
        running->second->waiters.push_back(std::move(done));
        return;
    }
    auto request = std::make_shared<AssertionRequest>();
    request->accountID = account_->accountID;
    request->waiters.push_back(std::move(done));
    // The request is registered before going off the main thread, so any call made before the
    // answer arrives finds it and joins.
    assertionRequests_[token] = request;
    request->start = continuousClock_.now();
    auto client = client_;
    // The worker closure captures only the client and the token, so it reads no member of the
    // model off the main thread.
    offMain<AccountAssertion>([client, token] { return client->accountAssertion(token); },
                              [token, request](AccountModel& self, std::optional<AccountAssertion> value,
                                               std::exception_ptr error) {
                                  self.finishAssertion(token, request, value, error);
                              });
}

// The renewal time is the request start plus the assertion's lifetime minus
// assertionRenewalMargin. Example: the request starts at continuous time 1000 s and times() counts
// 3600000, so the lifetime is 3600 s; with a 120 s margin, renewAt is 4480. Without times(), the
// lifetime is expiresAt divided by 1000 minus the current wall-clock Unix time.
void AccountModel::finishAssertion(const std::string& token, const std::shared_ptr<AssertionRequest>& request,
                                   const std::optional<AccountAssertion>& value, const std::exception_ptr& error) {
    if (value) {
        // The value is cached only if the account still holds the token the request was sent with.
        // The waiters still receive the value in every case.
        if (account_ && account_->token == token) {
            double lifetime = 0;
            if (const auto times = value->times()) {
                lifetime = static_cast<double>(times->count()) / 1000.0;
            } else {
                lifetime = static_cast<double>(value->expiresAt) / 1000.0 - unixFromDate(wallClock_.now());
            }
            setAssertion(CachedAssertion{token, *value, request->start + lifetime - assertionRenewalMargin});
        }
        accountLog().info("Account assertion received for account " + request->accountID.substr(0, 8) + ", key " +
                 value->kid);
    } else {
        accountLog().warning("No account assertion; " + logDescription(error));
        // expireSession acts only if this token is still the account's.
        if (isUnauthorized(error)) expireSession(token);
    }
    // The equality check keeps a later request registered under the same token from being removed
    // by this one.
    if (const auto entry = assertionRequests_.find(token);
        entry != assertionRequests_.end() && entry->second == request)
        assertionRequests_.erase(entry);
    // The waiters are moved out before being called, so a waiter that asks again starts a new
    // request instead of appending to the list being walked.
    const auto waiters = std::move(request->waiters);
    request->waiters.clear();
    for (const auto& waiter : waiters) waiter(value, value ? nullptr : error);
}

void AccountModel::submitDiagnostics(const std::filesystem::path& archive, const std::string& description,
                                     const std::string& email, const std::optional<std::string>& category,
                                     ReceiptDone done) {
    if (!done) done = [](auto, auto) {};
    accountLog().notice("Sending a diagnostic archive: device " + device_.shortID() +
               ", signed in = " + (isSignedIn() ? "true" : "false") +
               ", reply address given = " + (email.empty() ? "false" : "true"));
    // The session token goes with the archive only when signed in. The log line records only
    // whether a reply address was given, not the address itself.
    const std::optional<std::string> token = isSignedIn() ? std::optional(account_->token) : std::nullopt;
    auto client = client_;
    offMain<DiagnosticReceipt>(
        [client, archive, description, email, device = device_, token, category] {
            return client->submitDiagnostics(archive, description, email, device, token, category);
        },
        [done](AccountModel&, std::optional<DiagnosticReceipt> receipt, std::exception_ptr error) {
            if (receipt) accountLog().notice("Diagnostic archive received by the service: reference " + receipt->reference);
            done(receipt, error);
        });
}

}  // namespace quorin
