/*
 * Drives the two-request diagnostics submission and the apps endpoints through the scripted
 * transport of `ClientFixture`. A submission first posts a ticket, then PUTs the archive file
 * using the ticket's upload token. The tests cover the input limits checked before anything is
 * sent, where each token and field goes, the refusal of dot-segment ids, which upload failures
 * earn one repeat, and a network drop between the two requests. The apps tests cover the tagged
 * list fetch, status and decoding failures, and tap reports. `failure` reduces each call to "ok"
 * or the error's `logDescription` text.
 */
#include <fstream>

#include "tests/QuorinTransport/ClientFixture.hpp"

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinTransport/URLError.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {
namespace {

using quorin::DiagnosticsInputError;
using quorin::QuorinError;
using quorin::URLError;
using Level = quorin::QuorinLogger::Level;

// The id contains a slash so the upload path must escape it; the reference appears in the repeat
// log line; the upload token authorizes the PUT.
const char* ticketJson = R"({"id":"T/1","reference":"REF-9","uploadToken":"up-tok"})";
const char* receiptJson = R"({"id":"T/1","reference":"REF-9","receivedAt":"2026-12-13T10:00:00Z"})";

quorin::DeviceDescription device() { return {"DEV", "Standard PC", "Linux 6.1", "en_GB"}; }

class DiagnosticUploadTest : public ClientFixture {
protected:
    // Writes at most 64 bytes and then resizes, so a 50 MiB archive costs little writing.
    std::filesystem::path archive(std::uintmax_t bytes) {
        const auto path = dir_ / ("a" + std::to_string(bytes) + ".zip");
        std::ofstream(path, std::ios::binary) << std::string(std::min<std::uintmax_t>(bytes, 64), 'z');
        std::filesystem::resize_file(path, bytes);
        return path;
    }
    quorin::DiagnosticReceipt submit(const std::filesystem::path& file, const std::string& description = "It froze",
                                     std::optional<std::string> token = std::nullopt,
                                     std::optional<std::string> category = std::nullopt) {
        // A new client on every call, so it uses whatever `transport_` the test just installed.
        auto client = makeClient();
        return client.submitDiagnostics(file, description, "", device(), token, category);
    }
    TempDir dir_;
};

// Unlike `outcome` in SendingAnswersTest, this keeps only the `logDescription` text and appends no
// reason.
template <class Fn>
std::string failure(Fn&& fn) {
    try {
        fn();
        return "ok";
    } catch (const std::exception& e) {
        return quorin::logDescription(e);
    }
}

TEST_F(DiagnosticUploadTest, InputLimitsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string description;
        std::string expected;
    };
    const std::string astral = "\xF0\x9F\x9A\x80";  // one character, two UTF-16 units
    // Descriptions are counted in UTF-16 units with a limit of 4000: 4001 ASCII units is too long,
    // and 3999 + 2 = 4001 is too long too. Archives must be 22 bytes to 52,428,800 bytes (50 MiB),
    // so 21 bytes counts as empty. A missing file or a folder also counts as empty.
    const Case cases[] = {
        {"4001 units", archive(100), std::string(4001, 'a'), "DiagnosticsInputError.descriptionTooLong"},
        {"astral over", archive(100), std::string(3999, 'a') + astral, "DiagnosticsInputError.descriptionTooLong"},
        {"21 bytes", archive(21), "x", "DiagnosticsInputError.emptyArchive"},
        {"missing", dir_ / "missing.zip", "x", "DiagnosticsInputError.emptyArchive"},
        {"a folder", dir_.path(), "x", "DiagnosticsInputError.emptyArchive"},
        {"one byte too many", archive(52'428'801), "x", "DiagnosticsInputError.archiveTooLarge"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure([&] { (void)submit(c.file, c.description); }), c.expected) << c.name;
    // None of the refused inputs reached the transport.
    EXPECT_TRUE(transport_->sent().empty());

    // The passing edges: 22 bytes with exactly 4000 units, and 50 MiB with 3998 + 2 = 4000 units.
    for (const auto& [bytes, description] : std::vector<std::pair<std::uintmax_t, std::string>>{
             {22, std::string(4000, 'a')}, {52'428'800, std::string(3998, 'a') + astral}}) {
        transport_->reply(200, ticketJson);
        transport_->reply(200, receiptJson);
        EXPECT_EQ(submit(archive(bytes), description).reference, "REF-9") << bytes;
    }
}

TEST_F(DiagnosticUploadTest, TicketThenArchiveWithTheTicketsUploadToken) {
    const auto file = archive(1000);
    transport_->reply(200, ticketJson);
    transport_->reply(200, receiptJson);
    const auto receipt = submit(file, "Slow", std::nullopt, std::nullopt);
    EXPECT_EQ(receipt, (quorin::DiagnosticReceipt{"T/1", "REF-9", "2026-12-13T10:00:00Z"}));
    const auto sent = transport_->sent();
    ASSERT_EQ(sent.size(), 2u);
    const auto& ticket = sent[0].request;
    EXPECT_EQ(ticket.httpMethod(), "POST");
    EXPECT_EQ(ticket.url()->absoluteString(), "https://service.test/vornabel/v1/diagnostics");
    // The ticket request uses 12 s while the upload below uses 8 s, the same split the apps fetch
    // and tap report show.
    EXPECT_EQ(ticket.timeoutInterval(), 12);
    // No account token was passed, so the ticket goes out without Authorization.
    EXPECT_FALSE(ticket.value("Authorization"));
    EXPECT_EQ(ticket.httpBody(),
              R"({"deviceID":"DEV","model":"Standard PC","osVersion":"Linux 6.1","description":"Slow","email":"","bytes":1000})");
    // `uploading` is the file handed to the transport; the ticket sends none.
    EXPECT_FALSE(sent[0].uploading);

    const auto& upload = sent[1].request;
    EXPECT_EQ(upload.httpMethod(), "PUT");
    // The ticket id is the service's text: it stays one path segment.
    EXPECT_EQ(upload.url()->absoluteString(), "https://service.test/vornabel/v1/diagnostics/T%2F1/archive");
    EXPECT_EQ(upload.timeoutInterval(), 8);
    EXPECT_EQ(upload.value("Authorization"), "Bearer up-tok");
    EXPECT_EQ(upload.value("Accept"), "application/json");
    EXPECT_EQ(upload.value("Content-Length"), "1000");
    EXPECT_EQ(upload.value("Content-Type"), "application/zip");
    // The archive is streamed from the file, so the PUT has no in-memory body.
    EXPECT_FALSE(upload.httpBody());
    EXPECT_EQ(sent[1].uploading, file);
}

TEST_F(DiagnosticUploadTest, ATicketIdThatIsADotSegmentIsRefusedBeforeTheUpload) {
    const auto file = archive(100);
    // Empty, "." and ".." would not stay one path segment once the URL is resolved, so the client
    // refuses the ticket as an invalid response.
    for (const std::string id : {"", ".", ".."}) {
        // A fresh transport per id keeps `sent()` to this round, and `submit` makes its client
        // after the swap.
        transport_ = std::make_shared<FakeServiceTransport>();
        transport_->reply(200, R"({"id":")" + id + R"(","reference":"REF-9","uploadToken":"up-tok"})");
        transport_->reply(200, receiptJson);
        EXPECT_EQ(failure([&] { (void)submit(file); }), "QuorinError.invalidResponse") << "\"" << id << "\"";
        // Only the ticket request left: the upload token never went anywhere.
        ASSERT_EQ(transport_->sent().size(), 1u) << "\"" << id << "\"";
        EXPECT_EQ(transport_->sent()[0].request.httpMethod(), "POST");
    }
    // Dots inside an id are plain text.
    transport_ = std::make_shared<FakeServiceTransport>();
    transport_->reply(200, R"({"id":"...","reference":"REF-9","uploadToken":"up-tok"})");
    transport_->reply(200, receiptJson);
    (void)submit(file);
    // Three dots are not a dot segment and are left unescaped in the path.
    EXPECT_EQ(transport_->last().url()->absoluteString(), "https://service.test/vornabel/v1/diagnostics/.../archive");
}

TEST_F(DiagnosticUploadTest, TheAccountTokenAndCategoryGoOnlyIntoTheTicketRequest) {
    transport_->reply(200, ticketJson);
    transport_->reply(200, receiptJson);
    (void)submit(archive(50), "d", std::string("session"), std::string("crash"));
    const auto sent = transport_->sent();
    EXPECT_EQ(sent[0].request.value("Authorization"), "Bearer session");
    // The category is placed after `bytes`, at the end of the ticket JSON.
    EXPECT_NE(sent[0].request.httpBody()->find(R"("bytes":50,"category":"crash"})"), std::string::npos);
    EXPECT_EQ(sent[1].request.value("Authorization"), "Bearer up-tok");
}

TEST_F(DiagnosticUploadTest, TheArchiveIsSentOnceMoreOnlyAfterTransportFailuresOrGatewayStatuses) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string expected;
        std::size_t requests;
    };
    // The ticket always succeeds first, so `requests` is 2 plus any repeat. For example, in "502
    // then 504" the first PUT gets 502 and is repeated, and the repeat's 504 is final. That case
    // gives `status(504)`, 3 requests and one warning line. Status 500, status 413, an unreadable
    // receipt and a cancel all end after the first PUT.
    const Case cases[] = {
        {"503 then 200", [&] { transport_->reply(503, ""); transport_->reply(200, receiptJson); }, "ok", 3},
        {"502 then 504", [&] { transport_->reply(502, ""); transport_->reply(504, ""); }, "QuorinError.status(504)", 3},
        {"500 at once", [&] { transport_->reply(500, ""); }, "QuorinError.status(500)", 2},
        {"413 at once", [&] { transport_->reply(413, ""); }, "QuorinError.status(413)", 2},
        {"unreadable at once", [&] { transport_->reply(200, "{}"); }, "QuorinError.invalidResponse", 2},
        {"two lost connections",
         [&] {
             transport_->fail(URLError(URLError::networkConnectionLost));
             transport_->fail(URLError(URLError::timedOut));
         },
         "QuorinError.transport", 3},
        {"cancelled at once", [&] { transport_->fail(URLError(URLError::cancelled)); }, "Swift.CancellationError", 2},
    };
    for (const auto& c : cases) {
        transport_ = std::make_shared<FakeServiceTransport>();
        // Clearing the capture makes the repeat-line count below belong to this case only.
        capture_.clear();
        transport_->reply(200, ticketJson);
        c.script();
        EXPECT_EQ(failure([&] { (void)submit(archive(30)); }), c.expected) << c.name;
        EXPECT_EQ(transport_->sent().size(), c.requests) << c.name;
        std::size_t retries = 0;
        for (const auto& [level, message] : logMessages())
            if (message == "Diagnostic archive REF-9 upload failed; trying once more") {
                EXPECT_EQ(level, Level::warning);
                ++retries;
            }
        // Exactly one warning line for each extra request.
        EXPECT_EQ(retries, c.requests - 2) << c.name;
    }
}

// After two upload timeouts, the second one's "upload timed out" reason is what the caller sees.
TEST_F(DiagnosticUploadTest, AnUploadTimeOutIsReportedAsSuchAfterTheRepeat) {
    transport_->reply(200, ticketJson);
    transport_->fail(URLError(URLError::timedOut));
    transport_->fail(URLError(URLError::timedOut));
    try {
        (void)submit(archive(30));
        ADD_FAILURE();
    } catch (const QuorinError& e) {
        EXPECT_EQ(e, QuorinError::transport("upload timed out"));
    }
}

TEST_F(DiagnosticUploadTest, TheNetworkDroppingBetweenTheRequestsFailsOfflineTwice) {
    transport_->reply(200, ticketJson);
    // The hook runs when the ticket is sent, so the online check fails before the upload. That
    // offline refusal still earns the one repeat, which is refused again, giving two log lines and
    // one request sent.
    transport_->onSend([this] { online_ = false; });
    try {
        (void)submit(archive(30));
        ADD_FAILURE();
    } catch (const QuorinError& e) {
        EXPECT_EQ(e, QuorinError::transport("offline"));
    }
    EXPECT_EQ(transport_->sent().size(), 1u);
    std::size_t offline = 0;
    for (const auto& [level, message] : logMessages()) offline += message.find("not sent: offline") != std::string::npos;
    EXPECT_EQ(offline, 2u);
}

class AppsEndpointTest : public ClientFixture {};

// The second app has an empty platform list, which still decodes.
const char* appsJson =
    R"({"apps":[{"id":"a1","project":"p","name":"One","shortDescription":"d","platforms":["mac"]},
                {"id":"a2","project":"p","name":"Two","shortDescription":"d","platforms":[]}]})";

TEST_F(AppsEndpointTest, TheListIsFetchedWithItsTagAndUnchangedListsGiveNothing) {
    auto client = makeClient();
    transport_->reply(200, appsJson, {{"etag", "\"v2\""}});
    const auto page = client.apps(std::nullopt);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->apps.size(), 2u);
    EXPECT_EQ(page->apps[1].id, "a2");
    EXPECT_EQ(page->etag, "\"v2\"");
    // A first fetch has no tag to send, and the apps list is requested without a token.
    EXPECT_FALSE(transport_->last().value("If-None-Match"));
    EXPECT_FALSE(transport_->last().value("Authorization"));
    EXPECT_EQ(transport_->last().timeoutInterval(), 12);

    // A 304 yields no page even though a body came with it.
    transport_->reply(304, appsJson);
    EXPECT_FALSE(client.apps(std::string("\"v2\"")));
    // If-None-Match is the last header added to the request.
    EXPECT_EQ(transport_->last().allHeaderFields().back(),
              (std::pair<std::string, std::string>{"If-None-Match", "\"v2\""}));

    transport_->reply(200, appsJson);
    // A 200 without an etag header gives a page whose etag is empty.
    EXPECT_EQ(client.apps(std::nullopt)->etag, std::nullopt);
}

TEST_F(AppsEndpointTest, OtherStatusesAndUnreadableListsFail) {
    auto client = makeClient();
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    // A 302 is not followed and fails as a status. A body without "apps", or an app missing
    // fields, fails decoding.
    const Case cases[] = {
        {500, appsJson, "QuorinError.status(500)"},
        {302, "", "QuorinError.status(302)"},
        {200, R"({"items":[]})", "QuorinError.invalidResponse"},
        {200, R"({"apps":[{"id":"x"}]})", "QuorinError.invalidResponse"},
    };
    for (const auto& c : cases) {
        capture_.clear();
        transport_->reply(c.status, c.body);
        EXPECT_EQ(failure([&] { (void)client.apps(std::nullopt); }), c.expected) << c.status << c.body;
        // A refused status is the caller's business: no "refused" line here.
        for (const auto& [level, message] : logMessages()) EXPECT_EQ(message.find("refused"), std::string::npos);
    }
}

TEST_F(AppsEndpointTest, ATapReportPostsItsDestinationAndAcceptsAny2xx) {
    auto client = makeClient();
    // Any 2xx is accepted here, including a 204 with an empty body, which `endSession` in
    // SendingAnswersTest treats as unreadable.
    for (int status : {200, 201, 204}) {
        transport_->reply(status, "");
        client.recordTap("a/1", quorin::OurAppDestination::website);
    }
    const auto& r = transport_->last();
    EXPECT_EQ(r.httpMethod(), "POST");
    // The app id "a/1" is escaped so it stays one path segment.
    EXPECT_EQ(r.url()->absoluteString(), "https://service.test/vornabel/v1/apps/a%2F1/clicks");
    EXPECT_EQ(r.timeoutInterval(), 8);
    EXPECT_EQ(r.httpBody(), R"({"destination":"website"})");
    EXPECT_EQ(r.value("Content-Type"), "application/json");
    EXPECT_FALSE(r.value("Authorization"));

    // Unlike the apps list, a 304 to a tap report is a failure.
    for (int status : {304, 404}) {
        transport_->reply(status, "{}");
        EXPECT_EQ(failure([&] { client.recordTap("a1", quorin::OurAppDestination::appStore); }),
                  "QuorinError.status(" + std::to_string(status) + ")");
    }
    online_ = false;
    EXPECT_EQ(failure([&] { client.recordTap("a1", quorin::OurAppDestination::testFlight); }),
              "QuorinError.transport");
}

TEST_F(AppsEndpointTest, AnAppIdThatIsADotSegmentIsRefusedBeforeSending) {
    auto client = makeClient();
    // The same dot-segment rule as for ticket ids; nothing reaches the transport.
    for (const std::string id : {"", ".", ".."}) {
        EXPECT_EQ(failure([&] { client.recordTap(id, quorin::OurAppDestination::website); }),
                  "QuorinError.invalidResponse")
            << "\"" << id << "\"";
    }
    EXPECT_TRUE(transport_->sent().empty());
}

}  // namespace
}  // namespace vornabel::test
