/*
 * Covers native Sign in with Apple through an injected authorizer that stands in for the system
 * sheet. Each attempt builds a request with name and e-mail scopes, a state and a hashed nonce,
 * then checks the returned credential. It sends the identity token, raw nonce, name, code and
 * device ID to the service, stores the session and checks in at once. Failures map to specific
 * notices or to none, an answer for an older session only ends the attempt, and attempts are
 * refused while offline or while one is already prepared. On this machine the platform authorizer
 * answers "unavailable".
 */
#include "AccountModelFixture.hpp"

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"

using namespace vornabel::test;
using quorin::AccountModel;
using quorin::AppleAuthorizationError;
using quorin::AppleAuthorizationOutcome;

namespace {

// Copies the characters byte for byte into credential bytes.
quorin::CredentialBytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The service's reply to the sign-in request; its accountID and the generated session token become
// the stored account.
const char* kSummary = R"({"accountID":"ACCT7777-0000","email":"grace@example.com","name":"Grace"})";

}  // namespace

TEST_F(AccountModelTest, NativeSignInOutcomes) {
    using Code = AppleAuthorizationError::Code;
    enum class Answer { credential, wrongState, noToken, badToken, otherKind, cancelled, unavailable, service503 };
    struct Case {
        const char* name;
        Answer answer;
        std::optional<AccountModel::Notice> notice;
        bool signedIn;
    };
    // Shared by every case where a credential comes back but fails validation.
    const AccountModel::Notice unusable{"Sign In Failed", "Apple sign-in could not be completed. Try again."};
    const Case cases[] = {
        {"signed in", Answer::credential, std::nullopt, true},
        {"state differs", Answer::wrongState, unusable, false},
        {"no identity token", Answer::noToken, unusable, false},
        {"token not UTF-8", Answer::badToken, unusable, false},
        {"not an Apple ID credential", Answer::otherKind, unusable, false},
        {"sheet closed", Answer::cancelled, std::nullopt, false},
        {"this computer has no sheet", Answer::unavailable,
         AccountModel::Notice{"Sign In Failed", "Sign in with Apple is not available on this computer."}, false},
        {"service refuses", Answer::service503,
         AccountModel::Notice{"Sign In Failed", "The service is not available right now. Try again later."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture.clear();
        store = std::make_shared<ScriptedAccountStore>();
        transport = std::make_shared<FakeServiceTransport>();
        std::optional<quorin::AppleIDRequest> seen;
        // Builds a credential that echoes the request's state, then damages it or replaces it with
        // an error according to the case.
        authorizer = [&](const quorin::AppleIDRequest& request, auto done) {
            seen = request;
            quorin::AppleIDCredential credential{"apple.user.7", request.state, bytes("identity-jwt"),
                                                 bytes("code-1"), quorin::PersonName{"Grace", "Hopper"}};
            AppleAuthorizationOutcome outcome;
            switch (c.answer) {
                case Answer::wrongState: credential.state = "other"; break;
                case Answer::noToken: credential.identityToken.reset(); break;
                // The bytes 0xff 0xfe are not valid UTF-8, so the identity token cannot be read as
                // text.
                case Answer::badToken: credential.identityToken = quorin::CredentialBytes{0xff, 0xfe}; break;
                case Answer::cancelled:
                    outcome.error = std::make_exception_ptr(AppleAuthorizationError(Code::canceled));
                    break;
                case Answer::unavailable:
                    outcome.error = std::make_exception_ptr(AppleAuthorizationError::unavailable());
                    break;
                default: break;
            }
            // Without an error, an authorization is always returned. For `otherKind` it holds no
            // Apple ID credential.
            if (!outcome.error)
                outcome.authorization = quorin::AppleAuthorization{
                    c.answer == Answer::otherKind ? std::nullopt : std::optional(credential)};
            done(outcome);
        };
        // The first reply answers the sign-in request, the second the check-in that follows a
        // successful sign-in.
        if (c.answer == Answer::service503) transport->reply(503, "");
        else transport->reply(200, kSummary);
        transport->reply(200, checkInBody("valid"));
        const std::size_t sentBefore = 0;
        auto model = make();
        bool finished = false;
        model->signInWithAppleNatively([&] { finished = true; });
        EXPECT_EQ(model->activity(), AccountModel::Activity::signingIn);
        main.runDue();
        EXPECT_TRUE(finished);
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
        // Whatever the outcome, nonce, state and the native attempt's generation are cleared once
        // it ends.
        EXPECT_EQ(model->pendingNonce(), std::nullopt);
        EXPECT_EQ(model->pendingState(), std::nullopt);
        EXPECT_EQ(model->nativeSignInGeneration(), std::nullopt);
        EXPECT_EQ(model->notice(), c.notice);
        EXPECT_EQ(model->isSignedIn(), c.signedIn);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->requestedScopes,
                  (std::vector<quorin::AppleIDScope>{quorin::AppleIDScope::fullName, quorin::AppleIDScope::email}));
        ASSERT_TRUE(seen->nonce);
        EXPECT_EQ(seen->nonce->size(), 64u);  // Apple sees the digest only
        if (c.answer == Answer::cancelled) EXPECT_TRUE(logged("Apple sign-in cancelled"));
        const auto sent = transport->sent();
        if (c.signedIn) {
            ASSERT_EQ(sent.size(), sentBefore + 2);
            const auto body = quorin::json::parseDocument(*sent[sentBefore].request.httpBody());
            EXPECT_EQ(body["identityToken"], "identity-jwt");
            // The body carries the raw nonce, while Apple saw its SHA-256 as 64 hex characters (32
            // bytes), so hashing the sent nonce must reproduce the request's.
            EXPECT_EQ(quorin::QuorinToken::sha256Hex(body["nonce"].get<std::string>()), *seen->nonce);
            // Given and family name are joined with a space.
            EXPECT_EQ(body["name"], "Grace Hopper");
            EXPECT_EQ(body["authorizationCode"], "code-1");
            EXPECT_EQ(body["deviceID"], "DEVICE01-AAAA-BBBB");
            const auto& account = *model->account();
            EXPECT_EQ(account.accountID, "ACCT7777-0000");
            EXPECT_EQ(account.appleUserID, "apple.user.7");
            EXPECT_EQ(account.token, body["sessionToken"]);
            EXPECT_EQ(store->value, model->account());
            // A check-in follows at once, with the new session.
            EXPECT_EQ(bearer(sent[sentBefore + 1].request), account.token);
            EXPECT_TRUE(logged("Signed in: account ACCT7777"));
        } else if (c.answer != Answer::service503) {
            EXPECT_EQ(sent.size(), sentBefore);  // nothing reached the service
        }
    }
}

// Expiring the session while the sheet is open bumps the session. The credential that arrives
// afterwards ends the attempt quietly: no notice, no request, and the expired account stays.
TEST_F(AccountModelTest, ANativeResultForAnOlderSessionOnlyEndsTheAttempt) {
    signedIn();
    std::function<void(AppleAuthorizationOutcome)> deliver;
    std::optional<quorin::AppleIDRequest> seen;
    authorizer = [&](const quorin::AppleIDRequest& request, auto done) {
        seen = request;
        deliver = done;
    };
    auto model = make();
    model->signInWithAppleNatively();
    model->expireSession("tok-A");  // the session expires while the sheet is open
    // The credential echoes the requested state, so only the session change makes it stale.
    quorin::AppleIDCredential credential{"apple.user.7", seen->state, bytes("jwt"), std::nullopt, std::nullopt};
    deliver({quorin::AppleAuthorization{credential}, nullptr});
    main.runDue();
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
    EXPECT_EQ(model->notice(), std::nullopt);
    EXPECT_EQ(model->account(), sampleAccount(""));
    EXPECT_TRUE(transport->sent().empty());
}

// A sign-in is refused with a log line while offline or while an attempt is already prepared, and
// the authorizer is never asked.
TEST_F(AccountModelTest, NativeSignInIsRefusedWhileBusyOrOffline) {
    int asked = 0;
    authorizer = [&](const quorin::AppleIDRequest&, auto) { ++asked; };
    auto model = make();
    model->applyConnectivity(false);
    model->signInWithAppleNatively();
    EXPECT_TRUE(logged("Sign in with Apple not started: offline"));

    model->applyConnectivity(true);
    quorin::AppleIDRequest first;
    // Preparing a request configures it and starts an attempt, which makes the model busy for the
    // next one.
    model->prepare(first);
    quorin::AppleIDRequest second;
    model->prepare(second);  // busy: left unconfigured
    EXPECT_FALSE(second.nonce);
    EXPECT_FALSE(second.state);
    model->signInWithAppleNatively();
    EXPECT_TRUE(logged("Sign in with Apple not started: busy"));
    EXPECT_EQ(asked, 0);

    // A credential without state fails the prepared attempt's check.
    quorin::AppleIDCredential credential{"apple.user.7", std::nullopt, bytes("jwt"), std::nullopt, std::nullopt};
    // Completing the prepared attempt with no state fails its state check, giving the unusable
    // notice and ending the attempt.
    model->completeSignIn({quorin::AppleAuthorization{credential}, nullptr});
    EXPECT_EQ(model->notice(),
              (AccountModel::Notice{"Sign In Failed", "Apple sign-in could not be completed. Try again."}));
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
}

// Run on the test machine, the platform authorizer reports an error instead of an authorization.
TEST(NativeAppleSignIn, ThisComputerAnswersUnavailable) {
    std::exception_ptr error;
    quorin::NativeAppleSignIn::platformAuthorizer()({}, [&](AppleAuthorizationOutcome outcome) {
        EXPECT_FALSE(outcome.authorization);
        error = outcome.error;
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(quorin::accountErrorText(error), "Sign in with Apple is not available on this computer.");
    EXPECT_EQ(quorin::logDescription(error), "AuthenticationServices.ASAuthorizationError (code 1003)");
}
