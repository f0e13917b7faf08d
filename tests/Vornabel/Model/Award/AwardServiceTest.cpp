/*
 * Exercises the award service over the scripted transport and a temporary cache folder. The
 * behaviour covered is the index fetch and its memo, choosing and downloading a video, falling
 * back to the saved index, preloading, the wrong-answer list, the theater list, cancelling on
 * shutdown, refusing documents with unusable addresses, and choosing the web site from
 * configuration. Each test scripts replies, calls the service through the fixture's blocking
 * helpers, and checks the returned path or error triple, the files left on disk, request counts
 * and log lines. restart() drops the service and its in-memory state but keeps the cache folder
 * and the transport.
 */
#include <fstream>
#include <set>

#include "QuorinCore/QuorinBuildInfo.hpp"
#include "support/core/LogCapture.hpp"
#include "tests/Vornabel/Model/Award/AwardServiceFixture.hpp"

namespace vornabel::test {
namespace {

// Builds a one-avatar document. The same text is served and later compared byte for byte with the
// saved awards.json.
std::string awardsJson(const std::string& avatar, const std::vector<std::tuple<std::string, int, bool>>& entries) {
    std::string out = "{\"" + avatar + "\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, percent, enabled] = entries[i];
        if (i) out += ",";
        out += R"({"fileUrl":"https://videos.test/v/)" + name + R"(","percent":)" + std::to_string(percent) +
               R"(,"enabled":)" + (enabled ? "true" : "false") + "}";
    }
    return out + "]}";
}

// Keeps only lines in the quorin.awards category and strips everything up to the first "] ", so
// "[VLAwardService.cpp:N] text" becomes "text".
std::vector<std::string> debugLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.category == "quorin.awards") out.push_back(line.text.substr(line.text.find("] ") + 2));
    return out;
}

// Accuracy 0.29 truncates to 28, so lion-28.mp4 is the exact match and the only video served.
TEST_F(AwardServiceTest, FetchesTheIndexOnceDownloadsTheChosenVideoAndLogs) {
    LogCapture log;
    serveAwards(awardsJson("lion", {{"lion-28.mp4", 28, true}, {"lion-29.mp4", 29, true}}));
    serveVideo("lion-28.mp4");
    const auto first = fetchAward("lion", 0.29);
    ASSERT_TRUE(first.ok()) << std::get<2>(errorOf(first));
    EXPECT_EQ(first.get(), awardFile("lion-28.mp4"));
    EXPECT_EQ(readFile(first.get()), "bytes of lion-28.mp4");
    // The index went through the no-cache request with its time-out and cap.
    const auto details = transport_->requestDetails();
    // Two requests were made: the index first, then the video.
    ASSERT_EQ(details.size(), 2u);
    // The index request bypasses caches, times out after 30 seconds and is capped at
    // maxIndexBytes_. The video request uses normal caching, has no time-out and is capped at 200
    // << 20 = 209,715,200 bytes.
    EXPECT_TRUE(details[0].reloadIgnoringCache);
    EXPECT_EQ(details[0].timeoutSeconds, 30.0);
    EXPECT_EQ(details[0].maxBytes, 1u << 20);
    EXPECT_FALSE(details[1].reloadIgnoringCache);
    EXPECT_EQ(details[1].timeoutSeconds, std::nullopt);
    EXPECT_EQ(details[1].maxBytes, 200u << 20);
    // The saved copy holds the bytes exactly as received.
    EXPECT_EQ(readFile(awardFile("awards.json")), awardsJson("lion", {{"lion-28.mp4", 28, true}, {"lion-29.mp4", 29, true}}));

    // Memo and cache: a second fetch makes no request at all.
    const auto before = transport_->requests().size();
    ASSERT_TRUE(fetchAward("lion", 0.29).ok());
    // With the index held in memory and the file already on disk, the second fetch makes no
    // request, and it logs only its avatar line with no download line.
    EXPECT_EQ(transport_->requests().size(), before);
    EXPECT_EQ(debugLines(log), (std::vector<std::string>{
                                   "fetchAwardVideoUrl → avatar = lion",
                                   "cachedAwardVideo → Downloading award video lion-28.mp4",
                                   "fetchAwardVideoUrl → avatar = lion",
                               }));
    // Every line in this category starts with the bracketed source location that debugLines
    // strips.
    for (const auto& line : log.lines()) {
        if (line.category == "quorin.awards") {
            EXPECT_EQ(line.text.rfind("[VLAwardService.cpp:", 0), 0u) << line.text;
        }
    }
}

// wolf has only disabled entries and unicorn is missing, so both fall back to cowboy's c.mp4.
// Then, with an empty document or an all-disabled one, the error is AwardService -2. restart() is
// needed between documents so the earlier index is not reused from memory.
TEST_F(AwardServiceTest, FallsBackToAnyEnabledAwardOrFailsWithMinusTwo) {
    serveAwards(R"({"cowboy":[{"fileUrl":"https://videos.test/v/c.mp4","percent":90,"enabled":true}],)"
                R"("wolf":[{"fileUrl":"https://videos.test/v/w.mp4","percent":0,"enabled":false}]})");
    serveVideo("c.mp4");
    for (const char* avatar : {"wolf", "unicorn"}) {
        const auto outcome = fetchAward(avatar, 1.0);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.get().filename(), "c.mp4");
    }
    for (const std::string& doc : std::vector<std::string>{std::string("{}"), awardsJson("wolf", {{"w.mp4", 0, false}})}) {
        restart();
        serveAwards(doc);
        EXPECT_EQ(errorOf(fetchAward("wolf", 0.5)),
                  std::make_tuple(std::string("AwardService"), std::int64_t{-2}, std::string("No enabled awards available")));
    }
}

// With no saved copy, a 404 becomes an AwardService error whose code is the status. With a saved
// copy and the video already cached, the call succeeds with no download and logs one warning.
TEST_F(AwardServiceTest, UsesTheSavedIndexOn404WithItsWarningAndAsksAgainNextTime) {
    // Without a saved copy the caller gets the status.
    transport_->set(awardsUrl(), {404, "gone", {}, {}});
    EXPECT_EQ(errorOf(fetchAward("lion", 0.8)),
              std::make_tuple(std::string("AwardService"), std::int64_t{404}, std::string("Bad status code: 404")));

    putFile(awardFile("awards.json"), awardsJson("lion", {{"saved.mp4", 80, true}}));
    putFile(awardFile("saved.mp4"), "cached");
    LogCapture log;
    const auto outcome = fetchAward("lion", 0.8);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.get(), awardFile("saved.mp4"));
    std::vector<std::string> warnings;
    for (const auto& line : log.lines())
        if (line.level == quorin::QuorinLogger::Level::warning) warnings.push_back(line.text.substr(line.text.find("] ") + 2));
    EXPECT_EQ(warnings, (std::vector<std::string>{"loadAwardsIndex → Using the saved awards index (NSError (code 404))"}));

    // The saved copy is not kept as the memo: the next call asks again, and a
    // good answer then replaces the saved copy.
    const int asked = transport_->count(awardsUrl());
    serveAwards(awardsJson("lion", {{"fresh.mp4", 80, true}}));
    serveVideo("fresh.mp4");
    ASSERT_TRUE(fetchAward("lion", 0.8).ok());
    EXPECT_EQ(transport_->count(awardsUrl()), asked + 1);
    EXPECT_EQ(readFile(awardFile("awards.json")), awardsJson("lion", {{"fresh.mp4", 80, true}}));
}

// A served document missing percent is handled like a failed load: the saved copy is used and is
// not overwritten. When the saved copy is unreadable too, the transfer's own error comes back,
// NSURLErrorDomain -1001, rather than the decode error.
TEST_F(AwardServiceTest, ABadIndexFallsBackButAnUnreadableSavedCopyGivesTheDownloadError) {
    serveAwards(R"({"lion":[{"fileUrl":"https://videos.test/v/a.mp4","enabled":true}]})");  // no percent
    putFile(awardFile("awards.json"), awardsJson("lion", {{"saved.mp4", 80, true}}));
    putFile(awardFile("saved.mp4"), "cached");
    EXPECT_TRUE(fetchAward("lion", 0.8).ok());
    // The bad answer did not replace the saved copy.
    EXPECT_EQ(readFile(awardFile("awards.json")), awardsJson("lion", {{"saved.mp4", 80, true}}));

    restart();
    putFile(awardFile("awards.json"), "{ broken");
    transport_->set(awardsUrl(), {std::nullopt, {}, TransferError::timedOut, {}});
    EXPECT_EQ(errorOf(fetchAward("lion", 0.8)),
              std::make_tuple(std::string("NSURLErrorDomain"), std::int64_t{-1001}, std::string("The request timed out.")));
}

// Removing the replies would make any request fail to connect, so these successes prove that both
// calls are served from memory and disk alone.
TEST_F(AwardServiceTest, WithTheMemoSetACachedVideoNeedsNoNetwork) {
    serveAwards(awardsJson("lion", {{"a.mp4", 80, true}}));
    serveVideo("a.mp4");
    ASSERT_TRUE(fetchAward("lion", 0.8).ok());
    transport_->remove(awardsUrl());
    transport_->remove(video("a.mp4"));
    const auto requests = transport_->requests().size();
    EXPECT_TRUE(fetchAward("lion", 0.8).ok());
    EXPECT_TRUE(cached(video("a.mp4")).ok());
    EXPECT_EQ(transport_->requests().size(), requests);

    // A new process with the network down: the saved copy finds the cached video.
    restart();
    EXPECT_EQ(fetchAward("lion", 0.8).get(), awardFile("a.mp4"));
}

// Both addresses end in clip.mp4, so they map to one cache file. The first download has no HTTP
// status and is still accepted and stored as "first". tiger then reuses that file, and its own
// address is never requested.
TEST_F(AwardServiceTest, SameLastPathComponentSharesOneFileAndNonHttpAnswersAreAccepted) {
    serveAwards(R"({"lion":[{"fileUrl":"https://videos.test/one/clip.mp4","percent":10,"enabled":true}],)"
                R"("tiger":[{"fileUrl":"https://videos.test/two/clip.mp4","percent":10,"enabled":true}]})");
    transport_->set("https://videos.test/one/clip.mp4", {std::nullopt, "first", {}, {}});
    transport_->set("https://videos.test/two/clip.mp4", {200, "second", {}, {}});
    EXPECT_EQ(readFile(fetchAward("lion", 0.5).get()), "first");
    EXPECT_EQ(readFile(fetchAward("tiger", 0.5).get()), "first");
    EXPECT_EQ(transport_->count("https://videos.test/two/clip.mp4"), 0);
}

// A 500 answer fails with code 500, and a lost connection fails with -1005. In both cases no
// partial video is left, only awards.json.
TEST_F(AwardServiceTest, ABadVideoAnswerLeavesNothingBehind) {
    serveAwards(awardsJson("lion", {{"a.mp4", 80, true}}));
    transport_->set(video("a.mp4"), {500, "error page", {}, {}});
    EXPECT_EQ(errorOf(fetchAward("lion", 0.8)),
              std::make_tuple(std::string("AwardService"), std::int64_t{500}, std::string("Bad status code: 500")));
    transport_->set(video("a.mp4"), {std::nullopt, {}, TransferError::networkConnectionLost, {}});
    EXPECT_EQ(std::get<1>(errorOf(fetchAward("lion", 0.8))), -1005);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(cache() / "AwardVideos")) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"awards.json"});
}

// The preload walks lion's entries in order and skips the disabled one. It skips 2.mp4 because it
// is already on disk (left intact and never requested), downloads 1.mp4, and stops at 3.mp4's 500,
// so 4.mp4 is never asked for. The error text differs from a fetch's with "while preloading".
TEST_F(AwardServiceTest, PreloadStopsAtTheFirstFailureAndSkipsCachedFiles) {
    LogCapture log;
    serveAwards(awardsJson("lion", {{"1.mp4", 10, true}, {"off.mp4", 10, false}, {"2.mp4", 20, true},
                                    {"3.mp4", 30, true}, {"4.mp4", 40, true}}));
    serveVideo("1.mp4");
    serveVideo("2.mp4");
    transport_->set(video("3.mp4"), {500, "", {}, {}});
    serveVideo("4.mp4");
    putFile(awardFile("2.mp4"), "already here");
    EXPECT_EQ(errorOf(preload("lion")), std::make_tuple(std::string("AwardService"), std::int64_t{500},
                                                        std::string("Bad status code while preloading: 500")));
    EXPECT_TRUE(std::filesystem::exists(awardFile("1.mp4")));
    EXPECT_EQ(readFile(awardFile("2.mp4")), "already here");
    EXPECT_FALSE(std::filesystem::exists(awardFile("3.mp4")));
    EXPECT_FALSE(std::filesystem::exists(awardFile("4.mp4")));
    EXPECT_EQ(transport_->count(video("4.mp4")), 0);
    EXPECT_EQ(transport_->count(video("off.mp4")), 0);
    EXPECT_EQ(transport_->count(video("2.mp4")), 0);
    EXPECT_EQ(debugLines(log), (std::vector<std::string>{
                                   "preloadForProfile → Preloading awards for avatar = lion",
                                   "preloadForProfile → Considering award 1.mp4",
                                   "preloadForProfile → Preloading award video 1.mp4",
                                   "preloadForProfile → Considering award 2.mp4",
                                   "preloadForProfile → Considering award 3.mp4",
                                   "preloadForProfile → Preloading award video 3.mp4",
                               }));

    log.clear();
    // An unknown avatar has nothing to preload; the call succeeds and only logs.
    EXPECT_TRUE(preload("unicorn").ok());
    EXPECT_EQ(debugLines(log).back(), "preloadForProfile → No enabled awards to preload for avatar unicorn");
}

// With every wrong video disabled, the fetch fails with -2, yet the preload downloads every entry
// whatever its flag. The list is requested once and then kept in memory.
TEST_F(AwardServiceTest, WrongVideosChooseAmongEnabledAndPreloadTakesThemAll) {
    serveWrong(R"([{"fileUrl":"https://videos.test/v/w1.mp4","enabled":false},)"
               R"({"fileUrl":"https://videos.test/v/w2.mp4","enabled":false}])");
    serveVideo("w1.mp4");
    serveVideo("w2.mp4");
    EXPECT_EQ(errorOf(fetchWrong()), std::make_tuple(std::string("AwardService"), std::int64_t{-2},
                                                     std::string("No enabled wrong available")));
    ASSERT_TRUE(preloadWrong().ok());
    EXPECT_TRUE(std::filesystem::exists(wrongFile("w1.mp4")));
    EXPECT_TRUE(std::filesystem::exists(wrongFile("w2.mp4")));
    EXPECT_EQ(transport_->count(wrongUrl()), 1);  // the list is kept in memory

    // A bad list fails both calls with the code the test expects for a refused document and is not
    // kept. Each call therefore asks again: one request from before restart plus one per failed
    // call makes 3.
    restart();
    serveWrong(R"([{"fileUrl":"https://videos.test/v/w1.mp4","enabled":true},{"enabled":true}])");
    EXPECT_EQ(std::get<1>(errorOf(fetchWrong())), 4864);
    EXPECT_EQ(std::get<1>(errorOf(preloadWrong())), 4864);  // asked again: no memo after a failure
    EXPECT_EQ(transport_->count(wrongUrl()), 3);
    serveWrong(R"([{"fileUrl":"https://videos.test/v/w3.mp4","enabled":true}])");
    serveVideo("w3.mp4");
    EXPECT_EQ(fetchWrong().get(), wrongFile("w3.mp4"));
}

// The preload's video download is held by a gate, yet the wrong-answer fetch still completes. That
// shows it does not wait behind the preload's transfer, and opening the gate then lets the preload
// finish and write its file.
TEST_F(AwardServiceTest, AWrongAnswerFetchIsNeverQueuedBehindALongPreload) {
    serveAwards(awardsJson("lion", {{"big.mp4", 10, true}}));
    serveWrong(R"([{"fileUrl":"https://videos.test/v/oops.mp4","enabled":true}])");
    auto gate = std::make_shared<Gate>();
    transport_->set(video("big.mp4"), {200, "a long video", {}, gate});
    serveVideo("oops.mp4");

    auto preloadDone = std::make_shared<std::promise<AwardOutcome<AwardService::Done>>>();
    service().preloadForProfile(profileWith("lion"), [preloadDone](auto outcome) { preloadDone->set_value(outcome); });
    auto finished = preloadDone->get_future();
    // While the preload's download hangs, the wrong-answer video arrives.
    const auto wrong = fetchWrong();
    EXPECT_EQ(wrong.get(), wrongFile("oops.mp4"));
    // A zero wait confirms the preload is still pending after the wrong video has arrived.
    EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    gate->open();
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_TRUE(finished.get().ok());
    EXPECT_EQ(readFile(awardFile("big.mp4")), "a long video");
}

// The loop polls until the transfer has reached the transport, so the cancel is sure to hit a
// running download. Destroying the service must cancel and join it, the gate notices the cancel
// within about 10 ms, and the partial file is removed, leaving only the saved index.
TEST_F(AwardServiceTest, StoppingTheServiceEndsAHangingTransfer) {
    serveAwards(awardsJson("lion", {{"big.mp4", 10, true}}));
    auto gate = std::make_shared<Gate>();  // never opened
    transport_->set(video("big.mp4"), {200, "never", {}, gate});
    service().preloadForProfile(profileWith("lion"), [](auto) {});
    while (transport_->count(video("big.mp4")) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    restart();  // joins the transfer: it must notice the cancel
    EXPECT_FALSE(std::filesystem::exists(awardFile("big.mp4")));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(cache() / "AwardVideos")) ++files;
    EXPECT_EQ(files, 1u);  // the saved index only; the partial download is gone
}

// Each document pairs a good entry with one whose name fails the segment rule. The whole document
// is refused, so fetch and preload both fail with the same code, ok.mp4 is never downloaded and no
// awards.json is saved.
TEST_F(AwardServiceTest, AHostileIndexIsRefusedWholeAndNothingIsWrittenOutsideTheCache) {
    for (const std::string& name : std::vector<std::string>{"..", "a%2Fb", "%2F..", "%2E%2E%2Fescape.mp4"}) {
        restart();
        const std::string doc = R"({"lion":[{"fileUrl":"https://videos.test/v/ok.mp4","percent":80,"enabled":true},)"
                                R"({"fileUrl":"https://videos.test/v/)" + name + R"(","percent":80,"enabled":true}]})";
        serveAwards(doc);
        serveVideo("ok.mp4");
        transport_->set("https://videos.test/v/" + name, {200, "payload", {}, {}});
        EXPECT_EQ(std::get<1>(errorOf(fetchAward("lion", 0.8))), 4864) << name;
        EXPECT_EQ(std::get<1>(errorOf(preload("lion"))), 4864) << name;
        EXPECT_FALSE(std::filesystem::exists(awardFile("awards.json"))) << name;
    }
    // An address handed in directly is refused the same way.
    for (const std::string& url : std::vector<std::string>{"https://videos.test/v/..", "https://videos.test/v/a%2F..%2F..%2Fx",
                                  "http://videos.test/v/x.mp4", "file:///etc/hostname"}) {
        transport_->set(url, {200, "payload", {}, {}});
        EXPECT_EQ(errorOf(cached(url)), std::make_tuple(std::string("AwardService"), std::int64_t{-3},
                                                        std::string("The video address cannot be used")))
            << url;
    }
    // Only the cache folder exists under the test's home, and it holds no file.
    std::vector<std::string> files;
    // Walks the whole temporary folder: after all the refusals no regular file exists anywhere,
    // inside the cache or outside it.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
        if (!e.is_directory()) files.push_back(e.path().string());
    EXPECT_TRUE(files.empty()) << files.front();
}

// Without a caches folder the index still loads (the theater list has one video), but every call
// that must produce a file fails with AwardService -1 "No caches directory".
TEST_F(AwardServiceTest, WithoutACachesFolderTheIndexStillLoadsButVideosFail) {
    noCaches_ = true;
    serveAwards(awardsJson("lion", {{"a.mp4", 80, true}}));
    serveVideo("a.mp4");
    const auto list = theater();
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.get().size(), 1u);
    const auto noCache =
        std::make_tuple(std::string("AwardService"), std::int64_t{-1}, std::string("No caches directory"));
    EXPECT_EQ(errorOf(fetchAward("lion", 0.8)), noCache);
    EXPECT_EQ(errorOf(preload("lion")), noCache);
    serveWrong(R"([{"fileUrl":"https://videos.test/v/w.mp4","enabled":true}])");
    EXPECT_EQ(errorOf(fetchWrong()), noCache);
}

TEST_F(AwardServiceTest, TheaterListsEnabledVideosAndFailsWithoutAnIndex) {
    // With nothing served, the transport throws cannotConnectToHost, which surfaces as code -1004.
    EXPECT_EQ(std::get<1>(errorOf(theater())), -1004);
    serveAwards(R"({"tiger":[{"fileUrl":"https://videos.test/v/b.mp4","percent":50,"enabled":true},)"
                R"({"fileUrl":"https://videos.test/v/a.mp4","percent":50,"enabled":true},)"
                R"({"fileUrl":"https://videos.test/v/c.mp4","percent":5,"enabled":false}]})");
    const auto list = theater().get();
    ASSERT_EQ(list.size(), 2u);
    // Equal percents sort by file name, so a.mp4 precedes b.mp4, and the disabled c.mp4 is left
    // out.
    EXPECT_EQ(list[0], (TheaterVideo{"tiger", "a.mp4", "https://videos.test/v/a.mp4", 50}));
    EXPECT_EQ(list[1].fileName, "b.mp4");
    // The theater address is not served, so caching it fails.
    EXPECT_EQ(cached(list[0].fileUrl).ok(), false);  // not served: the download fails
}

// The saved copy is well over the 64-byte cap, so it is ignored and the 404 from the server is
// what the caller sees.
TEST_F(AwardServiceTest, AnOversizedSavedIndexIsIgnored) {
    maxIndexBytes_ = 64;
    putFile(awardFile("awards.json"), awardsJson("lion", {{"a-long-name-for-a-video.mp4", 80, true}}));
    putFile(awardFile("a-long-name-for-a-video.mp4"), "x");
    transport_->set(awardsUrl(), {404, "", {}, {}});
    EXPECT_EQ(std::get<1>(errorOf(fetchAward("lion", 0.8))), 404);
}

// A null or empty setting keeps the build's site. An https address with a host (and optionally a
// port or an IP) replaces it, with a trailing slash trimmed. Plain http, a path, user info,
// another scheme or a trailing newline all fall back to the build's site.
TEST(AwardServiceSite, OnlyAnHttpsHostReplacesTheBuildsSite) {
    const std::string built(quorin::build::webBaseURL);
    struct Case {
        const char* configured;
        std::string site;
    };
    for (const Case& c : {Case{nullptr, built}, Case{"", built}, Case{"https://example.org", "https://example.org"},
                          Case{"https://example.org/", "https://example.org"},
                          Case{"https://127.0.0.1:9", "https://127.0.0.1:9"}, Case{"http://example.org", built},
                          Case{"https://example.org/videos", built}, Case{"https://a@example.org", built},
                          Case{"file:///etc", built}, Case{"https://example.org\n", built}})
        EXPECT_EQ(AwardService::webSite(c.configured), c.site) << (c.configured ? c.configured : "(none)");
}

}  // namespace
}  // namespace vornabel::test
