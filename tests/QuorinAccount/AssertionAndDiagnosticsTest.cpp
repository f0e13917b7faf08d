/*
 * Tests the account model's assertion requests and diagnostic uploads against the fixture's
 * scripted transport, clocks and job queue. Each test scripts replies with transport->reply in the
 * order they will be used, then builds the model with make(). Work is driven in one of two ways:
 * holdJobs plus runJobs gathers several callers before any reply is handled, while main.runDue
 * runs whatever is due. The assertion tests check that callers share one request, that renewal
 * falls 120 s before the stated lifetime ends, and what a failure does to the cache and the
 * session.
 */
#include "AccountModelFixture.hpp"

#include <fstream>

#include "QuorinCore/Service/QuorinToken.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel::test;
using quorin::AccountAssertion;
using quorin::AccountModel;

namespace {

// An assertion whose payload states a lifetime in milliseconds (none: an unreadable payload).
std::string assertionBody(const std::string& kid, std::optional<std::int64_t> lifetimeMs, std::int64_t expiresAt = 0) {
    // A payload that is not JSON leaves the lifetime unreadable, so the model has only expiresAt
    // to go by.
    std::string payload = "not-json";
    if (lifetimeMs)
        payload = quorin::QuorinToken::base64URL(R"({"iat":1000,"exp":)" + std::to_string(1000 + *lifetimeMs) + "}");
    return R"({"kid":")" + kid + R"(","payload":")" + payload + R"(","signature":"sig","expiresAt":)" +
           std::to_string(expiresAt) + "}";
}

// Records what each callback received, in arrival order, so tests can compare callers' results as
// whole vectors.
struct Collected {
    std::vector<std::string> kids;
    std::vector<std::exception_ptr> errors;
    AccountModel::AssertionDone callback() {
        // Captures this, so the Collected must outlive every callback it hands out.
        return [this](std::optional<AccountAssertion> value, std::exception_ptr error) {
            if (value) kids.push_back(value->kid);
            if (error) errors.push_back(error);
        };
    }
};

}  // namespace

TEST_F(AccountModelTest, SimultaneousCallersShareOneRequestAndTheCacheLastsUntilRenewal) {
    signedIn();
    transport->reply(200, assertionBody("k1", 600'000));  // ten minutes
    transport->reply(200, assertionBody("k2", 600'000));
    auto model = make();
    // Holding jobs keeps the first reply unhandled, so all three calls arrive while one request is
    // under way.
    holdJobs = true;
    Collected got;
    model->accountAssertion(false, got.callback());
    model->accountAssertion(false, got.callback());
    model->accountAssertion(true, got.callback());  // refresh still joins the request under way
    EXPECT_EQ(model->assertionRequestCount(), 1u);
    runJobs();
    EXPECT_EQ(got.kids, (std::vector<std::string>{"k1", "k1", "k1"}));
    EXPECT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(model->assertionRequestCount(), 0u);
    const auto lines = accountLines();
    // Three callers, yet the arrival is logged once, because there was one request.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Account assertion received for account ACCT1234, key k1"), 1);
    ASSERT_TRUE(model->assertion());
    // Lifetime 600 s minus 120 s gives a renewal at 480 on the main clock.
    EXPECT_DOUBLE_EQ(model->assertion()->renewAt, 600 - 120);

    // Before the renewal instant the cache answers; at it a new request is made.
    main.advance(479);
    // At 479, one short of 480, the cache answers and nothing is sent.
    model->accountAssertion(false, got.callback());
    EXPECT_EQ(transport->sent().size(), 1u);
    main.advance(1);
    model->accountAssertion(false, got.callback());
    runJobs();
    EXPECT_EQ(transport->sent().size(), 2u);
    EXPECT_EQ(got.kids.back(), "k2");
}

TEST_F(AccountModelTest, TimeAsleepCountsTowardsTheAssertionRenewal) {
    signedIn();
    transport->reply(200, assertionBody("k1", 600'000));
    transport->reply(200, assertionBody("k2", 600'000));
    auto model = make();
    Collected got;
    model->accountAssertion(false, got.callback());
    main.runDue();
    // The main clock does not move, but the hour asleep passes the 480 s renewal, so the next call
    // sends the second scripted request.
    boot.asleep += 3600;  // the laptop slept an hour: the cached assertion has run out
    model->accountAssertion(false, got.callback());
    main.runDue();
    EXPECT_EQ(got.kids, (std::vector<std::string>{"k1", "k2"}));
}

TEST_F(AccountModelTest, ARefreshThatFailsKeepsTheOldEntry) {
    signedIn();
    transport->reply(200, assertionBody("k1", 600'000));
    transport->reply(503, "");
    auto model = make();
    Collected got;
    model->accountAssertion(false, got.callback());
    main.runDue();
    // A refresh sends even though k1 is still fresh; it meets the scripted 503.
    model->accountAssertion(true, got.callback());
    main.runDue();
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_TRUE(logged("No account assertion; QuorinError.status(503)"));
    // Answered at once from the kept entry, with no runDue, and no third request is sent.
    model->accountAssertion(false, got.callback());
    EXPECT_EQ(got.kids, (std::vector<std::string>{"k1", "k1"}));
    EXPECT_EQ(transport->sent().size(), 2u);
}

TEST_F(AccountModelTest, AnUnauthorizedAssertionFailsEveryCallerAndExpiresTheSession) {
    signedIn();
    transport->reply(401, "");
    auto model = make();
    // Both callers join the one request that meets the 401.
    holdJobs = true;
    Collected got;
    model->accountAssertion(false, got.callback());
    model->accountAssertion(false, got.callback());
    runJobs();
    ASSERT_EQ(got.errors.size(), 2u);
    // The second caller gets the same error as the first.
    EXPECT_EQ(quorin::accountErrorText(got.errors[1]), "Your sign-in expired. Sign in with Apple again.");
    EXPECT_EQ(accountLines(quorin::QuorinLogger::Level::warning),
              (std::vector<std::string>{"No account assertion; QuorinError.status(401)"}));
    EXPECT_TRUE(model->isSessionExpired());

    // Without a session the answer is 401 at once, with nothing sent.
    model->accountAssertion(false, got.callback());
    EXPECT_EQ(got.errors.size(), 3u);
    // Still one request: the 401 after expiry comes without using the transport.
    EXPECT_EQ(transport->sent().size(), 1u);
}

TEST_F(AccountModelTest, AssertionLifetimesAndSessionChanges) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> lifetimeMs;
        std::int64_t expiresAt;
        bool newTokenMeanwhile;
        std::optional<double> renewAt;
    };
    // The wall clock stands at 700,000,000 s after 2001, that is this many ms after 1970:
    const std::int64_t nowMs = static_cast<std::int64_t>(quorin::unixFromDate(700'000'000)) * 1000;
    // renewAt is measured from main.now(): 300 s gives 180; expiresAt 1,000,000 ms ahead gives
    // 1000 − 120 = 880; expired 10 s ago gives −130, cached but already due; a token changed
    // meanwhile leaves nothing cached.
    const Case cases[] = {
        {"payload lifetime", 300'000, 0, false, 300 - 120},
        {"unreadable payload: until expiresAt", std::nullopt, nowMs + 1'000'000, false, 1000 - 120},
        {"expired already", std::nullopt, nowMs - 10'000, false, -10 - 120},
        {"new token meanwhile: not cached", 300'000, 0, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per case, so signedIn starts each case from the same state.
        store = std::make_shared<ScriptedAccountStore>();
        signedIn();
        transport->reply(200, assertionBody("k", c.lifetimeMs, c.expiresAt));
        auto model = make();
        holdJobs = true;
        Collected got;
        model->accountAssertion(false, got.callback());
        // Persisting another token while the reply is held makes the reply belong to a session
        // that is gone.
        if (c.newTokenMeanwhile) model->persist(sampleAccount("tok-B"));
        runJobs();
        holdJobs = false;
        EXPECT_EQ(got.kids.size(), 1u);  // the caller gets it either way
        EXPECT_EQ(model->assertion() ? std::optional(model->assertion()->renewAt - main.now()) : std::nullopt,
                  c.renewAt);
    }
}

TEST_F(AccountModelTest, DiagnosticsGoWithTheSessionOnlyWhenSignedIn) {
    TempDir dir;
    const auto archive = dir / "logs.zip";
    {
        std::ofstream out(archive, std::ios::binary);
        // The content is arbitrary; the upload only needs a readable file.
        out << std::string(64, 'z');
    }
    for (bool signedInNow : {false, true}) {
        SCOPED_TRACE(signedInNow);
        capture.clear();
        // Each pass sets its own sign-in state on the shared store.
        store->value = signedInNow ? std::optional(sampleAccount()) : std::nullopt;
        // Two replies per pass: the first carries an upload token, the second the receipt.
        transport->reply(200, R"({"id":"t1","reference":"REF-1","uploadToken":"up"})");
        transport->reply(200, R"({"id":"t1","reference":"REF-1","receivedAt":"2026-01-01T00:00:00Z"})");
        // The transport keeps requests from earlier passes, so this pass's first request sits at
        // this index.
        const auto before = transport->sent().size();
        auto model = make();
        std::optional<quorin::DiagnosticReceipt> receipt;
        // The reply address is empty exactly when signed out, so both logged flags share one
        // value.
        model->submitDiagnostics(archive, "It froze", signedInNow ? "a@b.c" : "", std::nullopt,
                                 [&](auto r, auto) { receipt = r; });
        main.runDue();
        ASSERT_TRUE(receipt);
        EXPECT_EQ(receipt->reference, "REF-1");
        // Only a signed-in pass puts the session token on the first request.
        EXPECT_EQ(bearer(transport->sent()[before].request),
                  signedInNow ? std::optional<std::string>("tok-A") : std::nullopt);
        const std::string flag = signedInNow ? "true" : "false";
        EXPECT_TRUE(logged("Sending a diagnostic archive: device DEVICE01, signed in = " + flag +
                           ", reply address given = " + flag))
            << testing::PrintToString(accountLines());
        EXPECT_TRUE(logged("Diagnostic archive received by the service: reference REF-1"));
    }
}

TEST_F(AccountModelTest, SupportSummaryAndDiagnosticsSwitch) {
    auto model = make();
    EXPECT_EQ(model->supportSummary(), (std::vector<std::string>{"Device ID: DEVICE01-AAAA-BBBB",
                                                                 "Account: not signed in",
                                                                 "Release: service never reached"}));
    // A check-in reply with no session and diagnostics switched off.
    transport->reply(200, R"({"session":"none","diagnosticsEnabled":false})");
    // An account whose token is empty, which the summary reports as an expired session.
    model->persist(sampleAccount(""));
    model->checkIn(0);
    main.runDue();
    EXPECT_FALSE(model->diagnosticsAllowed());
    EXPECT_EQ(model->supportSummary(), (std::vector<std::string>{"Device ID: DEVICE01-AAAA-BBBB",
                                                                 "Account: session expired, ACCT1234",
                                                                 "Release: prerelease = unknown, production version none"}));
    model->persist(sampleAccount());
    EXPECT_EQ(model->supportSummary()[1], "Account: signed in, ACCT1234");
}
