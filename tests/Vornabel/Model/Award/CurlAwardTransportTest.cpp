/*
 * Drives the award service end to end over the libcurl transport against a loopback HTTP server,
 * and the transport alone against refused and unreachable URLs. The fixture builds each service
 * with its web base on the loopback server, a permissive address policy, and a caches directory
 * inside a temporary folder. Each test routes paths on the server, then fetches through a blocking
 * await helper. It then checks the returned path or error tuple, the files left under the cache,
 * and the requests the server saw.
 */
#include <fstream>

#include "Vornabel/Model/Award/AwardCacheFiles.hpp"
#include "Vornabel/Model/Award/CurlAwardTransport.hpp"
#include "support/core/LoopbackHttpServer.hpp"
#include "tests/Vornabel/Model/Award/AwardServiceFixture.hpp"

namespace vornabel::test {
namespace {

// The whole service over libcurl against a server on this machine.
class CurlAwardServiceTest : public ::testing::Test {
protected:
    // Every cache path the tests check is relative to this folder, which is also what the
    // service's caches-directory callback returns.
    std::filesystem::path cache() const { return dir_.path() / "vornabel"; }

    // Builds a fresh service per call; the default video cap is 200 shifted left by 20, i.e.
    // 209,715,200 bytes, and callers pass a smaller cap to force the size error.
    std::unique_ptr<AwardService> makeService(std::uint64_t maxVideoBytes = 200u << 20) {
        AwardService::Config config;
        config.webBaseUrl = server_.url("");
        // AddressPolicy{true} is what lets the plain http loopback URLs through; the transport
        // test below shows a default-constructed transport refusing that same server URL.
        config.policy = AddressPolicy{true};
        // The callback captures this, so a service must not outlive the fixture; it returns
        // cache() on every call.
        config.cachesDirectory = [this] { return std::optional(cache()); };
        config.maxVideoBytes = maxVideoBytes;
        return std::make_unique<AwardService>(std::make_shared<CurlAwardTransport>(config.policy), config, random_);
    }
    // Builds an awards index with a single enabled lion entry whose fileUrl points at /v/<name> on
    // the loopback server, e.g. index("lion-80.mp4") gives that file at percent 80.
    std::string index(const std::string& name, int percent = 80) {
        return R"({"lion":[{"fileUrl":")" + server_.url("/v/" + name) + R"(","percent":)" + std::to_string(percent) +
               R"(,"enabled":true}]})";
    }
    // Reads the whole file in binary mode so the NUL and high bytes of the test clip compare
    // exactly.
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists every non-directory file under the cache as a path relative to it, sorted so
    // comparisons do not depend on iteration order; an absent cache folder gives an empty list.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(cache())) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(cache()))
            if (!e.is_directory()) out.push_back(std::filesystem::relative(e.path(), cache()).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir dir_;
    LoopbackHttpServer server_{std::chrono::seconds(60), 100};
    quorin::SystemRandomSource random_;
};

// Wraps the callback-style fetchAwardVideoUrl in await so tests get the outcome synchronously; the
// profile carries the given avatar and the accuracy is passed straight through.
AwardOutcome<std::filesystem::path> fetch(AwardService& service, const std::string& avatar, double accuracy) {
    return await<std::filesystem::path>(
        [&](auto done) { service.fetchAwardVideoUrl(profileWith(avatar), accuracy, done); });
}

TEST_F(CurlAwardServiceTest, DownloadsTheIndexAndAVideoIntoTheCache) {
    // 300,000 bytes where byte i is i*31 narrowed to char, so the body contains NUL bytes and
    // every byte value range, which would expose truncation or text-mode handling.
    std::string clip(300000, '\0');
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<char>(i * 31);
    server_.route("/appstuff/awards/awards.json", {200, index("lion-80.mp4"), {}, true});
    // The clip is routed with the last flag false, the setting the cap test treats as an
    // unannounced length.
    server_.route("/v/lion-80.mp4", {200, clip, {{"Content-Type", "video/mp4"}}, false});
    auto service = makeService();
    const auto outcome = fetch(*service, "lion", 0.8);
    ASSERT_TRUE(outcome.ok()) << std::get<2>(errorOf(outcome));
    // The video lands under AwardVideos, named after the last path component of its URL.
    EXPECT_EQ(outcome.get(), cache() / "AwardVideos" / "lion-80.mp4");
    EXPECT_EQ(readFile(outcome.get()), clip);
    // The index is cached next to the video.
    EXPECT_EQ(cacheFiles(), (std::vector<std::string>{"AwardVideos/awards.json", "AwardVideos/lion-80.mp4"}));
    // Exactly two requests, index first, because the video URL is read from the index.
    EXPECT_EQ(server_.requests(), (std::vector<std::string>{"/appstuff/awards/awards.json", "/v/lion-80.mp4"}));
}

TEST_F(CurlAwardServiceTest, ABodyOverItsCapFailsAndLeavesNoFile) {
    server_.route("/appstuff/awards/awards.json", {200, index("big.mp4"), {}, true});
    // Announced and unannounced lengths are both held to the cap.
    for (bool announced : {true, false}) {
        server_.route("/v/big.mp4", {200, std::string(5000, 'x'), {}, announced});
        // A 4096-byte cap against a 5000-byte body; each round builds a new service, but the cache
        // folder carries over between rounds.
        auto service = makeService(4096);
        // Both length modes must fail with the same tuple: the URL-error domain, code -1103 and
        // the maximum-size message.
        EXPECT_EQ(errorOf(fetch(*service, "lion", 0.8)),
                  std::make_tuple(std::string("NSURLErrorDomain"), std::int64_t{-1103},
                                  std::string("The resource exceeds the maximum size.")))
            << announced;
        // Only the index remains, so no partial video is left behind after the failure.
        EXPECT_EQ(cacheFiles(), std::vector<std::string>{"AwardVideos/awards.json"});
    }
}

TEST_F(CurlAwardServiceTest, StatusesAreCheckedAndRedirectsNotFollowed) {
    server_.route("/appstuff/awards/awards.json", {200, index("moved.mp4"), {}, true});
    // A 302 whose Location points at a route that would succeed; the service must report the 302
    // instead of following it.
    server_.route("/v/moved.mp4", {302, "", {{"Location", server_.url("/v/elsewhere.mp4")}}, true});
    server_.route("/v/elsewhere.mp4", {200, "elsewhere", {}, true});
    auto service = makeService();
    EXPECT_EQ(errorOf(fetch(*service, "lion", 0.8)),
              std::make_tuple(std::string("AwardService"), std::int64_t{302}, std::string("Bad status code: 302")));
    // Zero hits on the Location target proves the redirect was not followed.
    EXPECT_EQ(server_.count("/v/elsewhere.mp4"), 0);

    // The wrong-answer video has its own index path; a 500 there is reported with the same
    // status-message format.
    server_.route("/appstuff/wrong/wrong.json", {500, "", {}, true});
    const auto wrong = await<std::filesystem::path>([&](auto done) { service->fetchWrongVideoURL(done); });
    EXPECT_EQ(std::get<2>(errorOf(wrong)), "Bad status code: 500");
}

TEST(CurlAwardTransport, RefusesAddressesOutsideItsPolicyWithoutConnecting) {
    LoopbackHttpServer server(std::chrono::seconds(60), 10);
    server.route("/x", {200, "x", {}, true});
    std::atomic<bool> cancel{false};
    MemorySink sink;
    CurlAwardTransport productTransport;  // https only
    // The loopback http URL, a private-network http address, a file URL and an ftp URL must each
    // be refused with unsupportedURL.
    for (const std::string& url : std::vector<std::string>{server.url("/x"), std::string("http://10.0.0.1/x"), std::string("file:///etc/hostname"),
                                  std::string("ftp://127.0.0.1/x")}) {
        try {
            (void)productTransport.get(TransferRequest{url, false, 5.0, 100}, sink, cancel);
            // Reached only if get returned instead of throwing.
            ADD_FAILURE() << url;
        } catch (const TransferError& e) {
            EXPECT_EQ(e.code(), TransferError::unsupportedURL) << url;
        }
    }
    CurlAwardTransport testTransport(AddressPolicy{true});
    EXPECT_THROW((void)testTransport.get(TransferRequest{"http://10.0.0.1/x", false, 5.0, 100}, sink, cancel),
                 TransferError);
    EXPECT_EQ(testTransport.get(TransferRequest{server.url("/x"), false, 5.0, 100}, sink, cancel).httpStatus, 200);
    EXPECT_EQ(sink.body, "x");
    // Only the permitted request reached the server, so the refused loopback URL in the first loop
    // never connected.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/x"});
}

TEST(CurlAwardTransport, ANoAnswerPortIsCannotConnect) {
    // Opens a server only to learn a free port, then destroys it at the end of the block so
    // nothing listens there when the request is made.
    int port = 0;
    {
        LoopbackHttpServer closed(std::chrono::milliseconds(1), 0);
        port = closed.port();
    }
    std::atomic<bool> cancel{false};
    MemorySink sink;
    CurlAwardTransport transport(AddressPolicy{true});
    try {
        (void)transport.get(TransferRequest{"http://127.0.0.1:" + std::to_string(port) + "/x", false, 5.0, 100}, sink,
                            cancel);
        ADD_FAILURE();
    } catch (const TransferError& e) {
        // A refused connection must map to cannotConnectToHost specifically.
        EXPECT_EQ(e.code(), TransferError::cannotConnectToHost);
    }
}

}  // namespace
}  // namespace vornabel::test
