/*
 * Checks the client's general request and answer step through the scripted transport. The tests
 * cover which statuses and bodies are accepted, and the start, answer, refusal and unreadable log
 * lines with their levels. They also cover offline refusals, cancellation before and during a
 * transfer, and how transport failures map to reasons. `outcome` turns each call into "ok",
 * "cancelled", or the error's `logDescription` followed by a space and its reason. The last tests
 * check how requests are named in the log and how `TransportResponse` normalizes header names.
 */
#include "tests/QuorinTransport/ClientFixture.hpp"

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinTransport/URLError.hpp"

namespace vornabel::test {
namespace {

using quorin::CancellationError;
using quorin::CancellationToken;
using quorin::QuorinError;
using quorin::URLError;
using Level = quorin::QuorinLogger::Level;
using Messages = std::vector<std::pair<Level, std::string>>;

class SendingAnswersTest : public ClientFixture {};

// What a call ended with: "ok", the error's log-safe text, or "cancelled".
template <class Fn>
std::string outcome(Fn&& fn) {
    // `CancellationError` is caught before the general handler so it reads "cancelled". A
    // `QuorinError` always gets a space and its reason, so a reasonless error ends in a trailing
    // space, as in "status(199) ".
    try {
        fn();
        return "ok";
    } catch (const CancellationError&) {
        return "cancelled";
    } catch (const std::exception& e) {
        return quorin::logDescription(e) + (dynamic_cast<const QuorinError*>(&e)
                                                ? " " + static_cast<const QuorinError&>(e).reason()
                                                : std::string());
    }
}

TEST_F(SendingAnswersTest, OnlyTwoHundredsAreAcceptedAndEmptyBodiesAreUnreadable) {
    auto client = makeClient();
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    // Only 200 to 299 pass. The body must parse as JSON, so an empty 204 is unreadable, while "[]"
    // and "null" are accepted.
    const Case cases[] = {
        {199, "{}", "QuorinError.status(199) "},
        {200, "{}", "ok"},
        {299, "[]", "ok"},
        {300, "{}", "QuorinError.status(300) "},
        {304, "{}", "QuorinError.status(304) "},
        {401, R"({"error":"x"})", "QuorinError.status(401) "},
        {204, "", "QuorinError.invalidResponse "},
        {200, "not json", "QuorinError.invalidResponse "},
        {200, "null", "ok"},
    };
    for (const auto& c : cases) {
        transport_->reply(c.status, c.body);
        EXPECT_EQ(outcome([&] { client.endSession("t"); }), c.expected) << c.status << " " << c.body;
    }
}

TEST_F(SendingAnswersTest, AnAnsweredRequestLeavesAStartAndAnAnswerLineWithoutItsQuery) {
    auto client = makeClient();
    // Each send moves the clock 2.9 s, and the answer line shows "2s", so durations are logged in
    // whole seconds rounded down.
    transport_->onSend([this] { now_ = now_ + 2.9; });
    transport_->reply(200, R"({"a":1})");
    (void)client.sendRaw("search", {{"secret", std::string("value")}}, "GET", std::string("token"));
    EXPECT_EQ(logMessages(), (Messages{{Level::debug, "GET /vornabel/v1/search started"},
                                       {Level::info, "GET /vornabel/v1/search answered: HTTP 200, 7 bytes, 2s"}}));
    for (const auto& text : logTexts()) {
        EXPECT_EQ(text.find("secret"), std::string::npos);
        EXPECT_EQ(text.find("token"), std::string::npos);
    }
}

TEST_F(SendingAnswersTest, RefusedAndUnreadableAnswersLeaveAThirdLineAndNeverTheBody) {
    auto client = makeClient();
    // The 503 body is 19 bytes and the later 200 body is 21; a refusal logs its answer line before
    // the warning, and an unreadable answer is logged at error level.
    transport_->reply(503, R"({"session":"valid"})");
    EXPECT_EQ(outcome([&] { (void)client.account("t"); }), "QuorinError.status(503) ");
    transport_->reply(200, R"({"mystery":"payload"})");
    EXPECT_EQ(outcome([&] { (void)client.account("t"); }), "QuorinError.invalidResponse ");
    EXPECT_EQ(logMessages(),
              (Messages{{Level::debug, "GET /vornabel/v1/account started"},
                        {Level::info, "GET /vornabel/v1/account answered: HTTP 503, 19 bytes, 0s"},
                        {Level::warning, "GET /vornabel/v1/account refused: HTTP 503"},
                        {Level::debug, "GET /vornabel/v1/account started"},
                        {Level::info, "GET /vornabel/v1/account answered: HTTP 200, 21 bytes, 0s"},
                        {Level::error, "GET /vornabel/v1/account answered HTTP 200 with 21 bytes this version cannot read"}}));
}

TEST_F(SendingAnswersTest, OfflineRequestsAreRefusedBeforeTheTransport) {
    auto client = makeClient();
    // The offline refusal happens before the transport and is logged at notice level, not warning.
    online_ = false;
    EXPECT_EQ(outcome([&] { (void)client.health(); }), "QuorinError.transport offline");
    EXPECT_TRUE(transport_->sent().empty());
    EXPECT_EQ(logMessages(), (Messages{{Level::notice, "GET /vornabel/v1/health not sent: offline"}}));
    EXPECT_EQ(QuorinError::transport("offline").userText(), "The service cannot be reached. You can continue offline.");
}

TEST_F(SendingAnswersTest, ACancelledTaskSendsNothingAndLogsNothing) {
    auto client = makeClient();
    bool asked = false;
    // A second client whose online check records being asked; a task cancelled beforehand ends the
    // call before that check, so `asked` stays false and nothing is logged.
    quorin::QuorinClient watching(testConfiguration(), testIdentity(), transport_, [&] {
        asked = true;
        return true;
    });
    auto task = CancellationToken::make();
    task.cancel();
    EXPECT_EQ(outcome([&] { (void)watching.health(task); }), "cancelled");
    EXPECT_FALSE(asked);
    EXPECT_TRUE(transport_->sent().empty());
    EXPECT_TRUE(logMessages().empty());
}

TEST_F(SendingAnswersTest, TransportFailuresMapToCancellationOrTransportReasons) {
    auto client = makeClient();
    // Make an archive so the upload path can be driven through the general answer step.
    const auto request = client.makeRequest("x", {}, "PUT", std::nullopt);
    const std::optional<std::filesystem::path> file = std::filesystem::path("/tmp/archive.zip");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::optional<std::filesystem::path> uploading;
        std::string expected;
    };
    // A timeout reads "upload timed out" only when a file was being uploaded, and "unavailable"
    // otherwise. A lost connection is "unavailable" even for an upload. Both cancel forms end as
    // cancelled, and any other exception is "unavailable".
    const Case cases[] = {
        {"time-out without a file", [&] { transport_->fail(URLError(URLError::timedOut)); }, std::nullopt,
         "QuorinError.transport unavailable"},
        {"time-out of an upload", [&] { transport_->fail(URLError(URLError::timedOut)); }, file,
         "QuorinError.transport upload timed out"},
        {"lost connection of an upload", [&] { transport_->fail(URLError(URLError::networkConnectionLost)); }, file,
         "QuorinError.transport unavailable"},
        {"a cancelled transfer", [&] { transport_->fail(URLError(URLError::cancelled)); }, std::nullopt, "cancelled"},
        {"a cancellation error", [&] { transport_->fail(CancellationError()); }, file, "cancelled"},
        {"anything else", [&] { transport_->fail(std::runtime_error("boom")); }, std::nullopt,
         "QuorinError.transport unavailable"},
    };
    for (const auto& c : cases) {
        capture_.clear();
        c.arrange();
        EXPECT_EQ(outcome([&] { (void)client.answer(request, c.uploading); }), c.expected) << c.name;
        const auto lines = logMessages();
        // Every failure, cancellation included, leaves the start line and then a warning "got no
        // answer" line; the clock does not move, so it reads 0s.
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[1].first, Level::warning);
        EXPECT_EQ(lines[1].second.rfind("PUT /vornabel/v1/x got no answer after 0s; ", 0), 0u) << lines[1].second;
    }
}

TEST_F(SendingAnswersTest, ATaskCancelledDuringTheTransferEndsCancelledYetKeepsAnAnswer) {
    auto client = makeClient();
    auto task = CancellationToken::make();
    // Cancelling during the send turns the timeout into a cancellation, yet the no-answer line is
    // still logged.
    transport_->onSend([task] { task.cancel(); });
    transport_->fail(URLError(URLError::timedOut));
    EXPECT_EQ(outcome([&] { (void)client.health(task); }), "cancelled");
    // The match position equals the length of the method-and-path prefix, so the phrase follows it
    // directly.
    EXPECT_EQ(logMessages().back().second.find("got no answer after"), std::string("GET /vornabel/v1/health ").size());

    auto second = CancellationToken::make();
    // A task cancelled during a send that succeeds still returns the decoded answer.
    transport_->onSend([second] { second.cancel(); });
    transport_->reply(200, R"({"service":"quorin"})");
    EXPECT_EQ(client.health(second).service, "quorin");
}

TEST_F(SendingAnswersTest, ARequestWithoutMethodOrAddressIsNamedInTheLog) {
    // A default request is named with GET and "?" for the missing path.
    EXPECT_EQ(quorin::QuorinClient::logName(quorin::UrlRequest()), "GET ?");
    quorin::UrlRequest r(quorin::Url::parse("https://h/a%20b/c?q=1"));
    // The path keeps its percent-encoding and the query is dropped.
    EXPECT_EQ(quorin::QuorinClient::logName(r), "GET /a%20b/c");
}

TEST(TransportResponseTest, HeaderNamesAreLowerCasedAndTheFirstOfTwoWins) {
    // Names are lower-cased on construction and the first of two wins, so X-A then x-a keeps "1".
    const quorin::TransportResponse r(200, {{"ETag", "abc"}, {"X-A", "1"}, {"x-a", "2"}}, "body");
    EXPECT_EQ(r.headers, (std::map<std::string, std::string>{{"etag", "abc"}, {"x-a", "1"}}));
    for (const char* name : {"ETag", "etag", "ETAG", "eTaG"}) EXPECT_EQ(r.header(name), "abc") << name;
    EXPECT_FALSE(r.header("missing"));
    // Equality compares the normalized headers, so "etag" and "ETag" build equal responses.
    EXPECT_EQ(r, quorin::TransportResponse(200, {{"etag", "abc"}, {"X-A", "1"}}, "body"));
    EXPECT_NE(r, quorin::TransportResponse(200, {{"etag", "abd"}, {"X-A", "1"}}, "body"));
}

}  // namespace
}  // namespace vornabel::test
