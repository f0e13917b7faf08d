/*
 * Checks how QuorinClient turns each service call into an HTTP request and reads the answer back,
 * using the fixture's scripted transport. Each test queues a reply with transport_->reply, makes
 * one call, then inspects transport_->last() or the whole sent() list. The tests cover the method,
 * address, bearer token, timeout and JSON body of every endpoint, the fixed order of the identity
 * headers, and how addresses are joined and queries escaped. They also cover caller headers that
 * cannot override the client's own, bodies that fail to encode and are never sent, the checks on
 * the web sign-in address, and decoding that refuses answers missing a required member.
 */
#include "tests/QuorinTransport/ClientFixture.hpp"

#include "QuorinCore/Service/QuorinError.hpp"

namespace vornabel::test {
namespace {

using quorin::QuorinError;
using quorin::UrlRequest;
using Headers = std::vector<std::pair<std::string, std::string>>;

// A fixed device whose four values reappear in this order as deviceID, model, osVersion and locale
// in the expected check-in bodies below.
quorin::DeviceDescription serviceRequestDevice() { return {"DEVICE-ID-43", "Standard PC", "Linux 6.1", "de_CH"}; }

// Adds nothing to ClientFixture; it only gives the TEST_F group its name, so makeClient,
// testIdentity, testConfiguration and transport_ come from the fixture.
class ServiceRequestTest : public ClientFixture {};

TEST_F(ServiceRequestTest, EveryEndpointHasItsMethodPathTokenTimeoutAndBody) {
    // One row per endpoint. call drives the client, reply is the body the transport answers with
    // status 200 so decoding succeeds, and the remaining fields are what the recorded request must
    // carry. A nullopt authorization or body means that header or body must be absent entirely,
    // not empty.
    struct Case {
        const char* name;
        std::function<void(quorin::QuorinClient&)> call;
        std::string reply;
        std::string method;
        std::string url;
        std::optional<std::string> authorization;
        // In seconds. In this table the two check-in rows expect 3 and every other endpoint
        // expects 12.
        double timeout;
        std::optional<std::string> body;
    };
    // A minimal account answer, reused for sign-in and account and nested inside the web sign-in
    // completion reply.
    const std::string account = R"({"accountID":"A1","email":"e@x","name":"N"})";
    // The two sign-in rows show the optional-field rule. An absent code leaves authorizationCode
    // out of the body rather than writing null, while an empty name "" is still sent as a member.
    // The two check-in rows differ only in whether an Authorization header appears.
    const Case cases[] = {
        {"health", [](auto& c) { (void)c.health(); }, "{}", "GET", "https://service.test/vornabel/v1/health",
         std::nullopt, 12, std::nullopt},
        {"check-in with a token", [](auto& c) { (void)c.checkIn(serviceRequestDevice(), std::string("tok")); },
         R"({"session":"valid"})", "POST", "https://service.test/vornabel/v1/devices/check-in",
         "Bearer tok", 3,
         R"({"deviceID":"DEVICE-ID-43","model":"Standard PC","osVersion":"Linux 6.1","locale":"de_CH"})"},
        {"check-in without a token", [](auto& c) { (void)c.checkIn(serviceRequestDevice(), std::nullopt); },
         R"({"session":"none"})", "POST", "https://service.test/vornabel/v1/devices/check-in", std::nullopt, 3,
         R"({"deviceID":"DEVICE-ID-43","model":"Standard PC","osVersion":"Linux 6.1","locale":"de_CH"})"},
        {"sign-in with a code",
         [](auto& c) { (void)c.signIn("idt", "n", "st", "dev", "", std::string("code")); }, account, "POST",
         "https://service.test/vornabel/v1/account/sign-in", std::nullopt, 12,
         R"({"identityToken":"idt","nonce":"n","sessionToken":"st","deviceID":"dev","name":"","authorizationCode":"code"})"},
        {"sign-in without a code", [](auto& c) { (void)c.signIn("idt", "n", "st", "dev", "Ada", std::nullopt); },
         account, "POST", "https://service.test/vornabel/v1/account/sign-in", std::nullopt, 12,
         R"({"identityToken":"idt","nonce":"n","sessionToken":"st","deviceID":"dev","name":"Ada"})"},
        {"complete web sign-in", [](auto& c) { (void)c.completeAppleWebSignIn("s", "t", "v", "st"); },
         R"({"account":)" + account + R"(,"appleUserID":"U"})", "POST",
         "https://service.test/vornabel/v1/auth/apple/complete", std::nullopt, 12,
         R"({"state":"s","ticket":"t","verifier":"v","sessionToken":"st"})"},
        {"account", [](auto& c) { (void)c.account("tok"); }, account, "GET",
         "https://service.test/vornabel/v1/account", "Bearer tok", 12, std::nullopt},
        {"assertion", [](auto& c) { (void)c.accountAssertion("tok"); },
         R"({"kid":"k","payload":"p","signature":"s","expiresAt":5})", "POST",
         "https://service.test/vornabel/v1/account/assertion", "Bearer tok", 12, std::nullopt},
        {"end session", [](auto& c) { c.endSession("tok"); }, "{}", "DELETE",
         "https://service.test/vornabel/v1/account/session", "Bearer tok", 12, std::nullopt},
        {"delete account", [](auto& c) { c.deleteAccount("tok"); }, "[]", "DELETE",
         "https://service.test/vornabel/v1/account", "Bearer tok", 12, std::nullopt},
    };
    // Each row gets a new client, and its reply is queued before the call so the transport has an
    // answer ready when the request goes out.
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the row's name, since the assertions are shared
        // by every row.
        SCOPED_TRACE(c.name);
        auto client = makeClient();
        transport_->reply(200, c.reply);
        c.call(client);
        const UrlRequest& r = transport_->last();
        EXPECT_EQ(r.httpMethod(), c.method);
        // url() is dereferenced, so every recorded request in this table must carry an address.
        EXPECT_EQ(r.url()->absoluteString(), c.url);
        EXPECT_EQ(r.value("Authorization"), c.authorization);
        EXPECT_EQ(r.timeoutInterval(), c.timeout);
        EXPECT_EQ(r.httpBody(), c.body);
        // A body comes with its content type; no body, no content type.
        EXPECT_EQ(r.value("Content-Type"), c.body ? std::optional<std::string>("application/json") : std::nullopt);
    }
}

// Compares whole header lists, so both the order and the absence of any extra header are checked.
TEST_F(ServiceRequestTest, IdentityHeadersComeInTheirOrderAndAnEmptyChannelIsLeftOut) {
    auto client = makeClient();
    transport_->reply(200, R"({"session":"valid"})");
    (void)client.checkIn(serviceRequestDevice(), std::string("tok"));
    // Identity headers come first in a fixed order, then Authorization, then Content-Type last,
    // because check-in has a token and a body.
    EXPECT_EQ(transport_->last().allHeaderFields(),
              (Headers{{"Accept", "application/json"},
                       {"X-Quorin-Bundle-ID", "com.zelto.Vornabel"},
                       {"X-Quorin-App-Version", "1.4"},
                       {"X-Quorin-Build", "77"},
                       {"X-Quorin-Channel", "direct"},
                       {"X-Quorin-Platform", "macos"},
                       {"Authorization", "Bearer tok"},
                       {"Content-Type", "application/json"}}));

    // testIdentity("") gives an empty channel, and X-Quorin-Channel is then left out rather than
    // sent blank. health has no token and no body, so neither Authorization nor Content-Type
    // follows the identity headers.
    auto noChannel = makeClient(testIdentity(""));
    (void)noChannel.health();
    EXPECT_EQ(transport_->last().allHeaderFields(),
              (Headers{{"Accept", "application/json"},
                       {"X-Quorin-Bundle-ID", "com.zelto.Vornabel"},
                       {"X-Quorin-App-Version", "1.4"},
                       {"X-Quorin-Build", "77"},
                       {"X-Quorin-Platform", "macos"}}));
}

TEST_F(ServiceRequestTest, AddressesJoinBaseProjectVersionAndPathAndEscapePlusInQueries) {
    auto client = makeClient();
    // The path is appended after the base, project and version segments.
    EXPECT_EQ(client.makeURL("apps").absoluteString(), "https://service.test/vornabel/v1/apps");
    // A trailing slash in the path is kept as given.
    EXPECT_EQ(client.makeURL("a/b/").absoluteString(), "https://service.test/vornabel/v1/a/b/");
    // An empty query list adds no bare '?' to the address.
    EXPECT_EQ(client.makeURL("apps", {}).absoluteString().find('?'), std::string::npos);
    // '+' is escaped as %2B, so it cannot be read back as a space; the space becomes %20 and '='
    // becomes %3D. A nullopt value writes the bare name with no '='.
    EXPECT_EQ(client.makeURL("search", {{"q", std::string("1+1 = 2")}, {"flag", std::nullopt}}).absoluteString(),
              "https://service.test/vornabel/v1/search?q=1%2B1%20%3D%202&flag");

    // A base address with its own path and port keeps both. "/api/" is followed directly by
    // project, version and path, with no doubled slash.
    quorin::QuorinConfiguration withPath = testConfiguration();
    withPath.baseURL = *quorin::Url::parse("http://127.0.0.1:8080/api/");
    quorin::QuorinClient local(withPath, testIdentity(), transport_, [] { return true; });
    EXPECT_EQ(local.makeURL("health").absoluteString(), "http://127.0.0.1:8080/api/vornabel/v1/health");
}

TEST_F(ServiceRequestTest, GeneralRequestsKeepTheirOwnHeadersAndTimeOuts) {
    auto client = makeClient();
    // Caller headers cannot replace what the client sets. The lower-case "authorization" is
    // dropped because this request has no token, and Accept and X-Quorin-Build keep the client's
    // values. Of the two extras that differ only in case, the first one given wins.
    const UrlRequest r = client.makeRequest(
        "devices/check-in", {}, "PATCH", std::nullopt,
        {{"authorization", "Bearer forged"}, {"Accept", "text/html"}, {"X-Quorin-Build", "1"}, {"x-extra", "1"},
         {"X-EXTRA", "2"}});
    // With no explicit timeout, the check-in path still gets its endpoint's default of 3.
    EXPECT_EQ(r.timeoutInterval(), 3);
    EXPECT_FALSE(r.value("Authorization"));
    EXPECT_EQ(r.value("Accept"), "application/json");
    EXPECT_EQ(r.value("X-Quorin-Build"), "77");
    EXPECT_EQ(r.value("x-extra"), "1");  // a name the request already carries keeps its value
    // The surviving extra header is appended after everything the client sets.
    EXPECT_EQ(r.allHeaderFields().back(), (std::pair<std::string, std::string>{"x-extra", "1"}));

    // A non-check-in path defaults to 12; an explicit timeout, smaller or larger, replaces the
    // default.
    EXPECT_EQ(client.makeRequest("account", {}, "GET", std::nullopt).timeoutInterval(), 12);
    EXPECT_EQ(client.makeRequest("devices/check-in", {}, "POST", std::nullopt, {}, 0.5).timeoutInterval(), 0.5);
    EXPECT_EQ(client.makeRequest("account", {}, "GET", std::nullopt, {}, 40.25).timeoutInterval(), 40.25);
}

TEST_F(ServiceRequestTest, GeneralSendsEncodeTheirBodyOrRefuseWithoutSending) {
    auto client = makeClient();
    transport_->reply(201, R"({"accountID":"A","email":"","name":""})");
    // OrderedJson keeps insertion order, so the body starts with b before a. A 201 answer still
    // decodes into the requested type.
    const auto summary = client.send<quorin::AccountSummary>("things", {}, "POST", std::string("t"),
                                                             quorin::json::OrderedJson{{"b", 1}, {"a", "x"}});
    EXPECT_EQ(summary.accountID, "A");
    EXPECT_EQ(transport_->last().httpBody(), R"({"b":1,"a":"x"})");

    // sendRaw hands the 500 back as a status instead of throwing.
    transport_->reply(500, "oops");
    EXPECT_EQ(client.sendRaw("things", {}, "GET", std::nullopt).status, 500);

    // NaN has no JSON form, so encoding throws. The sent count taken beforehand proves that no
    // request went out.
    const auto before = transport_->sent().size();
    EXPECT_THROW((void)client.sendRaw("things", {}, "POST", std::nullopt,
                                      quorin::json::OrderedJson{{"x", std::nan("")}}),
                 quorin::json::JsonEncodeError);
    EXPECT_EQ(transport_->sent().size(), before);
}

TEST_F(ServiceRequestTest, TheWebSignInAddressIsReturnedOnlyWhenItPassesTheChecks) {
    auto client = makeClient();
    // The address the service hands back must use https, the expected host and the /auth/authorize
    // path. Its state and nonce must match the values passed in.
    const std::string good = "https://appleid.apple.com/auth/authorize?state=S&nonce=N&client_id=x";
    transport_->reply(200, R"({"authorizationURL":")" + good + R"("})");
    EXPECT_EQ(client.startAppleWebSignIn("S", "N", "V", "D").absoluteString(), good);
    // The passed nonce and verifier are sent as nonceHash and verifierHash exactly as given; the
    // client does not hash them again.
    EXPECT_EQ(transport_->last().httpBody(), R"({"state":"S","nonceHash":"N","verifierHash":"V","deviceID":"D"})");
    EXPECT_EQ(transport_->last().url()->absoluteString(), "https://service.test/vornabel/v1/auth/apple/start");

    // Each address breaks one check: plain http, another host, another path, a missing state, and
    // a nonce (M) that differs from the one passed (N).
    for (const char* bad : {"http://appleid.apple.com/auth/authorize?state=S&nonce=N",
                                  "https://evil.example/auth/authorize?state=S&nonce=N",
                                  "https://appleid.apple.com/auth/other?state=S&nonce=N",
                                  "https://appleid.apple.com/auth/authorize?nonce=N",
                                  "https://appleid.apple.com/auth/authorize?state=S&nonce=M"}) {
        transport_->reply(200, std::string(R"({"authorizationURL":")") + bad + R"("})");
        // Any of these must throw invalidResponse; a normal return is recorded as a failure naming
        // the address.
        try {
            (void)client.startAppleWebSignIn("S", "N", "V", "D");
            ADD_FAILURE() << bad;
        } catch (const QuorinError& e) {
            EXPECT_EQ(e, QuorinError::invalidResponse()) << bad;
        }
    }
}

TEST_F(ServiceRequestTest, AnswersAreDecodedIntoTheirTypes) {
    auto client = makeClient();
    // The unknown "extra" member is ignored. isAppReview and productionVersion land in the nested
    // status, and the nested account decodes whole.
    transport_->reply(200, R"({"session":"expired","isAppReview":true,"productionVersion":"2.0",
                               "account":{"accountID":"A","email":"a@b","name":"Ann"},"extra":[1]})");
    const auto checkIn = client.checkIn(serviceRequestDevice(), std::nullopt);
    EXPECT_EQ(checkIn.session, quorin::CheckInResponse::Session::expired);
    EXPECT_TRUE(checkIn.status.isAppReview);
    EXPECT_EQ(checkIn.status.productionVersion, "2.0");
    EXPECT_EQ(checkIn.account, (quorin::AccountSummary{"A", "a@b", "Ann"}));

    // expiresAt is larger than 32 bits can hold, so the assertion type must keep a 64-bit value
    // for the comparison to pass.
    transport_->reply(200, R"({"kid":"k","payload":"p","signature":"s","expiresAt":1700000000000})");
    EXPECT_EQ(client.accountAssertion("t"), (quorin::AccountAssertion{"k", "p", "s", 1700000000000}));

    // A required member missing or mistyped is an answer this version cannot read.
    for (const char* body : {R"({"isAppReview":true})", R"({"session":1})",
                                   R"({"session":"valid","account":{"accountID":"A"}})"}) {
        // The three bodies fail in turn for a missing session, a session that is a number, and an
        // account without email and name.
        transport_->reply(200, body);
        EXPECT_THROW((void)client.checkIn(serviceRequestDevice(), std::nullopt), QuorinError) << body;
    }
}

}  // namespace
}  // namespace vornabel::test
