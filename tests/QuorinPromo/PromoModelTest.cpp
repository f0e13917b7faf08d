/*
 * These tests check a model that fetches a list of promoted apps from a service and caches it as
 * JSON bytes under one defaults key, together with the ETag and the time of the answer. The model
 * exposes apps, loadedAt, isLoading, loadFailed and visibleApps, and reports taps. Rig wires a
 * fake transport, a manual main executor, a manual clock and a queue of background jobs into each
 * model. A test scripts the transport's next answer, calls refresh or reportTap, then drains the
 * queues. Models made from one Rig share its store and transport, so a second model starts from
 * the first one's cache.
 */
#include <gtest/gtest.h>

#include <deque>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel {
namespace {

using quorin::PromoModel;
using quorin::PromotedApp;

// Every model from one Rig reads and writes this key, which is how a later model sees an earlier
// model's cache.
constexpr const char* kKey = "Quorin.otherApps";

// Builds one app object named "App <id>" with an empty short description; for example,
// appJson("a") yields id "a" and project "other". A project is given only where visibility depends
// on it.
std::string appJson(const std::string& id, const std::string& project = "other") {
    return R"({"id":")" + id + R"(","project":")" + project + R"(","name":"App )" + id +
           R"(","shortDescription":"","platforms":["macos"]})";
}
// Joins ready-made app objects with commas, keeping their order; an empty list gives {"apps":[]},
// which still counts as a valid fresh answer.
std::string listJson(std::initializer_list<std::string> apps) {
    std::string out = R"({"apps":[)";
    bool first = true;
    for (const auto& a : apps) {
        if (!first) out += ",";
        out += a;
        first = false;
    }
    return out + "]}";
}

// Background jobs wait in a queue until the test runs them, so a load can be caught mid-flight.
struct Rig {
    test::TempDir dir;
    // The store lives in a fresh temp directory, so each Rig starts with no cache.
    quorin::DefaultsStore defaults{dir / "defaults.json"};
    std::shared_ptr<test::FakeServiceTransport> transport = std::make_shared<test::FakeServiceTransport>();
    quorin::ManualExecutor main;
    // The clock starts at 1000, and tests move it before draining so that loadedAt records when
    // the answer arrived.
    quorin::ManualClock clock{1000};
    // Background jobs are queued here instead of running, so a test can stop while a load is in
    // progress.
    std::deque<std::function<void()>> jobs;
    int notifications = 0;

    // The project "vornabel" here is what visibleApps compares against when hiding is on.
    quorin::QuorinClient client() const {
        return quorin::QuorinClient({"vornabel", *quorin::Url::parse("https://service.test"), "cb"},
                                    {"com.zelto.Vornabel", "1.4", "77", {"direct"}, quorin::ClientPlatform::macos},
                                    transport, [] { return true; });
    }
    // The observer counts every change notification, and the notification test reads that count.
    std::shared_ptr<PromoModel> make(bool hides = false) {
        auto model = PromoModel::make(client(), defaults, kKey, hides, main, clock,
                                      [this](std::function<void()> job) { jobs.push_back(std::move(job)); });
        model->addObserver([this] { ++notifications; });
        return model;
    }
    // Runs posted main-thread work and background jobs until both are idle.
    void drain() {
        // Main-thread work runs before each job because refresh hands its work to the background
        // only after its posted main step runs. The cap of 20 rounds stops jobs that keep queueing
        // more jobs.
        for (int i = 0; i < 20; ++i) {
            main.runDue();
            if (jobs.empty()) break;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        // This delivers whatever the last job posted back to the main executor, such as
        // completions and state changes.
        main.runDue();
    }
    // The cache is stored as a data value; the unreadable-cache test shows that a text value under
    // the same key is ignored.
    void storeText(const std::string& text) {
        defaults.set(kKey, quorin::DefaultsValue::data(std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    [[nodiscard]] std::optional<std::string> storedText() const {
        auto bytes = defaults.data(kKey);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
};

std::vector<std::string> ids(const std::vector<PromotedApp>& apps) {
    std::vector<std::string> out;
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

// The first model has no cache, so it sends no If-None-Match. The answer's ETag and time are
// saved, and a second model starts from them and sends the tag.
TEST(PromoModelTest, FirstRunLoadsUnconditionallyCachesAndSendsTheTagNextTime) {
    Rig rig;
    test::LogCapture capture;
    auto model = rig.make();
    EXPECT_TRUE(model->apps().empty());
    EXPECT_FALSE(model->loadedAt());

    rig.transport->reply(200, listJson({appJson("b"), appJson("a")}), {{"ETag", "\"v1\""}});
    bool done = false;
    model->refresh([&] { done = true; });
    // Running only main work starts the load but leaves its job queued, so the model is seen
    // mid-flight.
    rig.main.runDue();
    EXPECT_TRUE(model->isLoading());
    EXPECT_FALSE(model->loadedAt()) << "no answer yet";
    // The clock moves after the request starts, so the loadedAt of 2000 proves the time is taken
    // when the answer arrives.
    rig.clock.set(2000);
    rig.drain();
    ASSERT_TRUE(done);
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(ids(model->apps()), (std::vector<std::string>{"b", "a"})) << "service order kept";
    EXPECT_EQ(model->loadedAt(), 2000);
    ASSERT_EQ(rig.transport->sent().size(), 1u);
    EXPECT_FALSE(rig.transport->last().value("If-None-Match"));

    // The stored bytes must parse back through Cache::fromJson with the same tag, time and app
    // order.
    const auto cache = PromoModel::Cache::fromJson(quorin::json::parseDocument(*rig.storedText()));
    EXPECT_EQ(cache.etag, "\"v1\"");
    EXPECT_EQ(cache.loadedAt, 2000);
    EXPECT_EQ(ids(cache.apps), (std::vector<std::string>{"b", "a"}));

    bool infoLine = false;
    // A matching line counts only if it was logged at info level.
    for (const auto& line : capture.lines())
        if (line.category == "quorin.promo" && line.text.find("] load() → Our Apps loaded: 2") != std::string::npos)
            infoLine = line.level == quorin::QuorinLogger::Level::info;
    EXPECT_TRUE(infoLine);

    // A new run starts from the cache and asks conditionally.
    auto next = rig.make();
    EXPECT_EQ(ids(next->apps()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(next->loadedAt(), 2000);
    rig.transport->reply(304, "");
    next->refresh();
    rig.drain();
    EXPECT_EQ(rig.transport->last().value("If-None-Match"), "\"v1\"");
}

// Each case starts from a cache with tag t0, app c and loadedAt 100, then answers at time 5000. A
// 304 keeps app c but moves loadedAt to 5000 without rewriting storage. Errors, bad bodies and
// transport failures leave the cached apps and time and set loadFailed.
TEST(PromoModelTest, AnswersAndFailuresMoveTheStateAsTheTableSays) {
    struct Case {
        const char* name;
        std::function<void(test::FakeServiceTransport&)> script;
        std::vector<std::string> apps;
        std::optional<quorin::Date> loadedAt;
        bool failed;
        bool cacheRewritten;
    };
    const std::vector<Case> cases = {
        {"fresh list", [](auto& t) { t.reply(200, listJson({appJson("n")})); }, {"n"}, 5000, false, true},
        {"not modified", [](auto& t) { t.reply(304, ""); }, {"c"}, 5000, false, false},
        {"server error", [](auto& t) { t.reply(500, "{}"); }, {"c"}, 100, true, false},
        {"unreadable answer", [](auto& t) { t.reply(200, "{\"apps\":7}"); }, {"c"}, 100, true, false},
        {"transport failure", [](auto& t) { t.fail(quorin::QuorinError::status(503)); }, {"c"}, 100, true, false},
    };
    for (const auto& c : cases) {
        Rig rig;
        const std::string cached = R"({"etag":"t0","apps":[)" + appJson("c") + R"(],"loadedAt":100})";
        rig.storeText(cached);
        auto model = rig.make();
        c.script(*rig.transport);
        rig.clock.set(5000);
        model->refresh();
        rig.drain();
        EXPECT_EQ(ids(model->apps()), c.apps) << c.name;
        EXPECT_EQ(model->loadedAt(), c.loadedAt) << c.name;
        EXPECT_EQ(model->loadFailed(), c.failed) << c.name;
        EXPECT_FALSE(model->isLoading()) << c.name;
        // The whole stored text is compared, so any rewrite counts, even one with the same
        // content.
        EXPECT_EQ(rig.storedText() != cached, c.cacheRewritten) << c.name;
    }
}

// loadFailed stays set while a new load is running and is cleared only once that load gets an
// answer; an empty list is enough.
TEST(PromoModelTest, FailureFlagStaysThroughTheNextLoadUntilItIsAnswered) {
    Rig rig;
    auto model = rig.make();
    rig.transport->fail(quorin::QuorinError::status(503));
    model->refresh();
    rig.drain();
    ASSERT_TRUE(model->loadFailed());
    rig.transport->reply(200, listJson({}));
    model->refresh();
    rig.main.runDue();
    EXPECT_TRUE(model->isLoading());
    EXPECT_TRUE(model->loadFailed()) << "cleared only by an answer";
    rig.drain();
    EXPECT_FALSE(model->loadFailed());
    EXPECT_TRUE(model->loadedAt());
}

// The second and third refresh join the pending load. Each completion still runs, and only one
// request goes out.
TEST(PromoModelTest, ConcurrentRefreshesShareOneRequest) {
    Rig rig;
    auto model = rig.make();
    rig.transport->reply(200, listJson({appJson("a")}));
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        model->refresh([&] { ++done; });
        rig.main.runDue();
    }
    rig.drain();
    EXPECT_EQ(done, 3);
    EXPECT_EQ(rig.transport->sent().size(), 1u);
    // Once it ended, the next refresh asks again: there is no age threshold.
    model->refresh();
    rig.drain();
    EXPECT_EQ(rig.transport->sent().size(), 2u);
}

// A 200 without an ETag header stores a cache with no etag field, so the next request is
// unconditional.
TEST(PromoModelTest, FreshListWithoutTagDropsTheTag) {
    Rig rig;
    rig.storeText(R"({"etag":"old","apps":[],"loadedAt":1})");
    auto model = rig.make();
    rig.transport->reply(200, listJson({appJson("a")}));
    model->refresh();
    rig.drain();
    EXPECT_EQ(rig.transport->last().value("If-None-Match"), "old");
    EXPECT_EQ(rig.storedText()->find("etag"), std::string::npos);
    rig.transport->reply(304, "");
    model->refresh();
    rig.drain();
    EXPECT_FALSE(rig.transport->last().value("If-None-Match"));
}

// The bad inputs are text that is not JSON, a cache without loadedAt, apps that are not an array,
// an id that is not a string, and a top-level array. Each one loads as empty, and the bytes stay
// in the store until a successful answer replaces them.
TEST(PromoModelTest, UnreadableCacheStartsEmptyAndStaysStoredUntilReplaced) {
    for (const std::string bad : {"not json", R"({"apps":[]})", R"({"apps":{},"loadedAt":1})",
                                  R"({"apps":[{"id":1}],"loadedAt":1})", R"([1,2])"}) {
        Rig rig;
        rig.storeText(bad);
        auto model = rig.make();
        EXPECT_TRUE(model->apps().empty()) << bad;
        EXPECT_FALSE(model->loadedAt()) << bad;
        EXPECT_EQ(rig.storedText(), bad);
        rig.transport->reply(500, "");
        model->refresh();
        rig.drain();
        EXPECT_EQ(rig.storedText(), bad) << "a failure leaves it";
        EXPECT_FALSE(rig.transport->last().value("If-None-Match"));
    }
    // A text value under the key is not a cache either.
    Rig rig;
    // Valid cache JSON stored as text rather than data still gives no loadedAt.
    rig.defaults.set(kKey, quorin::DefaultsValue::text(R"({"apps":[],"loadedAt":1})"));
    EXPECT_FALSE(rig.make()->loadedAt());
}

// Hiding compares the project exactly, so app 4 with "Vornabel" stays visible while apps 1 and 3
// are hidden.
TEST(PromoModelTest, VisibleAppsHideThisProjectOnlyWhenAsked) {
    Rig rig;
    rig.storeText(R"({"apps":[)" + appJson("1", "vornabel") + "," + appJson("2", "other") + "," +
                  appJson("3", "vornabel") + "," + appJson("4", "Vornabel") + R"(],"loadedAt":1})");
    EXPECT_EQ(ids(rig.make(true)->visibleApps()), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(ids(rig.make(false)->visibleApps()), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// A 304 with no cache still notifies at least once. A repeated identical failure notifies exactly
// twice, for isLoading turning on and off, because loadFailed does not change.
TEST(PromoModelTest, ObserversHearOnlyRealChanges) {
    Rig rig;
    auto model = rig.make();
    rig.transport->reply(304, "");
    model->refresh();
    rig.drain();
    const int afterFirst = rig.notifications;
    EXPECT_GE(afterFirst, 1);
    // The same failure twice: the second load changes only isLoading on and off.
    rig.transport->fail(quorin::QuorinError::status(500));
    model->refresh();
    rig.drain();
    rig.transport->fail(quorin::QuorinError::status(500));
    const int beforeSecond = rig.notifications;
    model->refresh();
    rig.drain();
    EXPECT_EQ(rig.notifications - beforeSecond, 2);
}

// The last reference is dropped while the load job is still queued; the job then runs and must not
// write the cache.
TEST(PromoModelTest, LoadEndsQuietlyWhenTheModelIsGone) {
    Rig rig;
    auto model = rig.make();
    rig.transport->reply(200, listJson({appJson("a")}));
    model->refresh();
    rig.main.runDue();
    model.reset();
    rig.drain();
    EXPECT_FALSE(rig.storedText()) << "nothing is written for a model that no longer exists";
}

// reportTap only queues a job. The app id is percent-encoded in the path (a space becomes %20, a
// slash %2F), and the body names the destination.
TEST(PromoModelTest, TapReportsRunInTheBackgroundAndFailuresAreOnlyLogged) {
    Rig rig;
    test::LogCapture capture;
    auto model = rig.make();
    PromotedApp app;
    app.id = "a b/c";
    rig.transport->reply(204, "");
    model->reportTap(app, quorin::OurAppDestination::testFlight);
    EXPECT_TRUE(rig.transport->sent().empty()) << "returns before sending";
    rig.drain();
    ASSERT_EQ(rig.transport->sent().size(), 1u);
    const auto& request = rig.transport->last();
    EXPECT_EQ(request.httpMethod(), "POST");
    EXPECT_NE(request.url()->absoluteString().find("/apps/a%20b%2Fc/clicks"), std::string::npos)
        << request.url()->absoluteString();
    EXPECT_EQ(quorin::json::parseDocument(*request.httpBody()), quorin::json::Json({{"destination", "testflight"}}));

    // A failed tap is sent once and never retried, leaves loadFailed unchanged and is logged only
    // at debug level.
    rig.transport->reply(500, "{}");
    model->reportTap(app, quorin::OurAppDestination::website);
    rig.drain();
    EXPECT_EQ(rig.transport->sent().size(), 2u) << "not retried";
    EXPECT_FALSE(model->loadFailed());
    bool logged = false;
    for (const auto& line : capture.lines())
        if (line.text.find("reportTap(on:destination:) → Our Apps tap not recorded: ") != std::string::npos)
            logged = line.level == quorin::QuorinLogger::Level::debug;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace vornabel
