/*
 * Checks the HTTP transport against a server on this machine, then checks a whole client through
 * that transport. The first tests look at the wire: the request as it arrives, redirects, uploads
 * from a file, how failures are coded, and the upload time limits. The last two tests point a
 * client at the loopback server to see one check-in, its status mapping and a refused connection.
 * `loopbackTransport` builds a transport that may reach the loopback address, with a body cap.
 * `request` builds a request with a method and timeout. `failureCode` turns a thrown `URLError`
 * into its code.
 */
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinTransport/CurlTransport.hpp"
#include "QuorinTransport/QuorinClient.hpp"
#include "QuorinTransport/URLError.hpp"
#include "support/core/LoopbackHttpServer.hpp"
#include "support/core/TestEnvironment.hpp"
#include "tests/QuorinTransport/ClientFixture.hpp"

namespace vornabel::test {
namespace {

using quorin::CurlTransport;
using quorin::URLError;
using quorin::UrlRequest;

// The address policy flag is what lets this transport reach the loopback server's plain http
// address; a default-built `CurlTransport` refuses it, as shown below. The default body cap is 16
// << 20 = 16,777,216 bytes.
std::shared_ptr<CurlTransport> loopbackTransport(std::uint64_t maxBody = 16u << 20) {
    return std::make_shared<CurlTransport>(CurlTransport::Config{quorin::AddressPolicy{true}, maxBody});
}

UrlRequest request(const std::string& url, const std::string& method, double timeout = 5) {
    UrlRequest r(quorin::Url::parse(url), timeout);
    r.setHttpMethod(method);
    return r;
}

// Returns the code of a `URLError` thrown by `fn`, or 0 if `fn` returns normally; any other
// exception type escapes and fails the test.
std::int64_t failureCode(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const URLError& e) {
        return e.code();
    }
    return 0;
}

TEST(CurlTransportTest, TheRequestArrivesAsBuiltAndTheAnswerComesBackWithLowerCaseHeaders) {
    LoopbackHttpServer server(std::chrono::seconds(60), 10);
    // The response headers repeat X-Twice in two casings, so the test can see which value survives
    // once the names are lower-cased.
    server.route("/v1/things", {201, R"({"ok":true})", {{"ETag", "\"e1\""}, {"X-Twice", "a"}, {"x-twice", "b"}}, true});
    UrlRequest r = request(server.url("/v1/things?q=1%2B1"), "POST");
    r.setValue("application/json", "Accept");
    r.setValue("Bearer t", "Authorization");
    r.setValue("application/json", "Content-Type");
    r.setHttpBody(R"({"deviceID":"D"})");
    const auto response = loopbackTransport()->send(r, std::nullopt, {});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, R"({"ok":true})");
    EXPECT_EQ(response.header("etag"), "\"e1\"");
    EXPECT_EQ(response.headers.at("x-twice"), "b");  // a later field replaces an earlier one

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // The percent-encoded `%2B` must reach the server as sent, not decoded into a plus sign.
    EXPECT_EQ(got[0].target, "/v1/things?q=1%2B1");
    EXPECT_EQ(got[0].header("Authorization"), "Bearer t");
    EXPECT_EQ(got[0].header("Content-Type"), "application/json");
    EXPECT_EQ(got[0].header("Cookie"), std::nullopt);
    EXPECT_EQ(got[0].header("Expect"), std::nullopt);
    EXPECT_EQ(got[0].body, R"({"deviceID":"D"})");
}

TEST(CurlTransportTest, BodilessMethodsSendNoContentTypeAndRedirectsComeBackUnfollowed) {
    LoopbackHttpServer server(std::chrono::seconds(60), 10);
    server.route("/moved", {302, "", {{"Location", server.url("/elsewhere")}}, true});
    server.route("/elsewhere", {200, "x", {}, true});
    // Each method hits `/moved` and gets the 302 itself back with its Location header;
    // `/elsewhere` is never requested, as the count below shows.
    for (const char* method : {"DELETE", "POST", "GET"}) {
        const auto response = loopbackTransport()->send(request(server.url("/moved"), method), std::nullopt, {});
        EXPECT_EQ(response.status, 302) << method;
        EXPECT_EQ(response.header("location"), server.url("/elsewhere"));
    }
    EXPECT_EQ(server.count("/elsewhere"), 0);
    for (const auto& got : server.received()) EXPECT_EQ(got.header("Content-Type"), std::nullopt) << got.method;
    // The requests arrive in loop order, so index 0 is the DELETE and index 1 is the POST, which
    // has no body yet still states a zero length.
    EXPECT_EQ(server.received()[0].method, "DELETE");
    EXPECT_EQ(server.received()[1].header("Content-Length"), "0");
}

TEST(CurlTransportTest, AnUploadStreamsTheFileAsTheBody) {
    LoopbackHttpServer server(std::chrono::seconds(60), 10);
    server.route("/archive", {200, "{}", {}, true});
    TempDir dir;
    const auto file = dir / "logs.zip";
    std::string bytes(100'000, '\0');
    // Byte i is the low byte of i*7, and 7 shares no factor with 256, so every 256-byte run holds
    // all byte values including zero; any truncation or text-mode conversion would change the
    // body.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(file, std::ios::binary) << bytes;
    UrlRequest r = request(server.url("/archive"), "PUT", 8);
    r.setValue(std::to_string(bytes.size()), "Content-Length");
    r.setValue("application/zip", "Content-Type");
    // The path passed as the second argument becomes the body; the request itself carries no
    // in-memory body.
    EXPECT_EQ(loopbackTransport()->send(r, file, {}).status, 200);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "PUT");
    EXPECT_EQ(got[0].header("Content-Type"), "application/zip");
    EXPECT_EQ(got[0].header("Content-Length"), "100000");
    EXPECT_EQ(got[0].body, bytes);

    EXPECT_EQ(failureCode([&] { (void)loopbackTransport()->send(r, dir / "missing.zip", {}); }),
              URLError::fileDoesNotExist);
}

TEST(CurlTransportTest, TimeOutsCancellationsAndRefusalsStayDistinct) {
    LoopbackHttpServer server(std::chrono::seconds(60), 10);
    // The fifth route field delays the answer by 6000 ms, longer than both the 1 s timeout and the
    // 200 ms cancel used below.
    server.route("/slow", {200, "{}", {}, true, std::chrono::milliseconds(6000)});
    EXPECT_EQ(failureCode([&] { (void)loopbackTransport()->send(request(server.url("/slow"), "GET", 1), std::nullopt, {}); }),
              URLError::timedOut);

    // The thread gets a copy of the token; the test expects that copy's cancel to reach the send
    // running on this thread.
    auto task = quorin::CancellationToken::make();
    std::thread canceller([task] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        task.cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    // With a 15 s timeout only the cancel can end the transfer before the 6 s reply, so the code
    // must be `cancelled`, not `timedOut`.
    EXPECT_EQ(failureCode([&] { (void)loopbackTransport()->send(request(server.url("/slow"), "GET", 15), std::nullopt, task); }),
              URLError::cancelled);
    canceller.join();
    // A measured time, so not free of timing: the transfer looks for a cancel about once a
    // second, and the limit leaves a loaded machine seconds more before the answer would come.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(5000));

    // The shipped transport fetches https only; plain http never leaves the machine in tests.
    const auto before = server.received().size();
    EXPECT_EQ(failureCode([&] { (void)CurlTransport().send(request(server.url("/slow"), "GET"), std::nullopt, {}); }),
              URLError::unsupportedURL);
    // A header value with a line break would smuggle in another header.
    UrlRequest injected = request(server.url("/slow"), "GET");
    injected.setValue("\"e\"\r\nX-Evil: 1", "If-None-Match");
    EXPECT_EQ(failureCode([&] { (void)loopbackTransport()->send(injected, std::nullopt, {}); }), URLError::badURL);
    EXPECT_EQ(server.received().size(), before);

    // A 5000-byte body against a 4096-byte cap on this transport.
    server.route("/big", {200, std::string(5000, 'x'), {}, false});
    EXPECT_EQ(failureCode([&] { (void)loopbackTransport(4096)->send(request(server.url("/big"), "GET"), std::nullopt, {}); }),
              URLError::dataLengthExceedsMaximum);
}

// `timeouts` gives the request's own timeout first and an overall limit second. For an upload
// file, the limit is one second per 32 KiB (32,768 bytes), with 60 s as the floor.
TEST(CurlTransportTest, UploadsGetASecondPer32KiBAndAtLeastAMinute) {
    TempDir dir;
    const auto sized = [&](std::uintmax_t bytes) {
        const auto path = dir / ("f" + std::to_string(bytes));
        // Writing one byte and then resizing sets the size without writing every byte, so the 50
        // MiB case stays cheap.
        std::ofstream(path, std::ios::binary).put('x');
        std::filesystem::resize_file(path, bytes);
        return path;
    };
    const UrlRequest r = request("https://service.test/x", "PUT", 8);
    EXPECT_EQ(CurlTransport::timeouts(r, sized(22)), (CurlTransport::Timeouts{8, 60}));
    // 1,966,080 / 32,768 = 60, exactly the floor; one more 32 KiB block is what first raises the
    // limit.
    EXPECT_EQ(CurlTransport::timeouts(r, sized(1'966'080)), (CurlTransport::Timeouts{8, 60}));
    // 2,097,152 bytes (2 MiB) / 32,768 = 64 s.
    EXPECT_EQ(CurlTransport::timeouts(r, sized(2'097'152)), (CurlTransport::Timeouts{8, 64}));
    // 52,428,800 bytes (50 MiB) / 32,768 = 1600 s.
    EXPECT_EQ(CurlTransport::timeouts(r, sized(52'428'800)), (CurlTransport::Timeouts{8, 1600}));
    // A file that cannot be sized falls back to the 60 s floor.
    EXPECT_EQ(CurlTransport::timeouts(r, dir / "unreadable"), (CurlTransport::Timeouts{8, 60}));
    // Without an upload file, both values are the request's own timeout.
    EXPECT_EQ(CurlTransport::timeouts(request("https://service.test/x", "GET", 12), std::nullopt),
              (CurlTransport::Timeouts{12, 12}));
}

// The whole client against a service on this machine.
class LoopbackServiceTest : public ::testing::Test {
protected:
    // The base URL is the server root, so the routes below must carry the `/vornabel/v1` prefix
    // that the client adds; the online check always answers true.
    quorin::QuorinClient client() {
        quorin::QuorinConfiguration config{"vornabel", *quorin::Url::parse(server_.url("")), "scheme"};
        return quorin::QuorinClient(config, testIdentity(), loopbackTransport(), [] { return true; });
    }
    LoopbackHttpServer server_{std::chrono::seconds(60), 20};
};

TEST_F(LoopbackServiceTest, ACheckInTravelsTheWireAndItsAnswerIsDecoded) {
    server_.route("/vornabel/v1/devices/check-in",
                  {200, R"({"session":"valid","accountConfigured":true,"account":{"accountID":"A","email":"e","name":"n"}})",
                   {{"Content-Type", "application/json"}}, true});
    // The second argument is the account token; it must arrive as a bearer Authorization header.
    const auto answer = client().checkIn({"DEV", "PC", "Linux 6.1", "en"}, std::string("tok"));
    EXPECT_EQ(answer.session, quorin::CheckInResponse::Session::valid);
    EXPECT_TRUE(answer.status.accountConfigured);
    const auto got = server_.received().at(0);
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.header("Authorization"), "Bearer tok");
    EXPECT_EQ(got.header("X-Quorin-Bundle-ID"), "com.zelto.Vornabel");
    EXPECT_EQ(got.header("X-Quorin-Platform"), "macos");
    EXPECT_EQ(got.header("Accept"), "application/json");
    // The device description is encoded in field order, with no whitespace.
    EXPECT_EQ(got.body, R"({"deviceID":"DEV","model":"PC","osVersion":"Linux 6.1","locale":"en"})");
}

TEST_F(LoopbackServiceTest, StatusesAndSilenceMapToServiceErrors) {
    server_.route("/vornabel/v1/account", {401, R"({"error":"expired"})", {}, true});
    server_.route("/vornabel/v1/apps", {304, "", {}, true});
    // The rethrow inside the nested try lets `EXPECT_THROW` check the type while the catch checks
    // that the value is `status(401)`.
    EXPECT_THROW(
        {
            try {
                (void)client().account("old");
            } catch (const quorin::QuorinError& e) {
                EXPECT_EQ(e, quorin::QuorinError::status(401));
                throw;
            }
        },
        quorin::QuorinError);
    // A 304 to a tagged apps request is no error; it yields an empty optional, and the tag went
    // out as If-None-Match.
    EXPECT_EQ(client().apps(std::string("\"v1\"")), std::nullopt);
    EXPECT_EQ(server_.received().back().header("If-None-Match"), "\"v1\"");

    int port = 0;
    {
        // The server is built and destroyed at once, leaving a port on which nothing is expected
        // to listen, so the connection is refused.
        LoopbackHttpServer closed(std::chrono::milliseconds(1), 0);
        port = closed.port();
    }
    quorin::QuorinConfiguration nowhere{"vornabel", *quorin::Url::parse("http://127.0.0.1:" + std::to_string(port)), ""};
    quorin::QuorinClient unreachable(nowhere, testIdentity(), loopbackTransport(), [] { return true; });
    try {
        (void)unreachable.health();
        ADD_FAILURE();
    } catch (const quorin::QuorinError& e) {
        // A refused connection maps to the "unavailable" transport reason, distinct from
        // "offline", which is used when the online check fails.
        EXPECT_EQ(e, quorin::QuorinError::transport("unavailable"));
    }
}

}  // namespace
}  // namespace vornabel::test
