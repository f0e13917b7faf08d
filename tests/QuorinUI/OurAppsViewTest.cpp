/*
 * Exercises the screen listing promoted apps: OurAppsViewModel over a PromoModel fed by a scripted
 * FakeServiceTransport, the card list model, static helpers for platform lines, column counts and
 * web links, icon decoding and caching, and the QML page in a harness window. The Rig owns the
 * service, a ManualExecutor and a queue of background jobs. A test queues an answer, calls
 * refresh, then calls drain, which runs main-thread work and jobs in turn until the answer reaches
 * the view model. The tests then read states, cards, opened links and reported taps, and drive the
 * page by mouse and keyboard.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <atomic>
#include <deque>
#include <set>

#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "QuorinUI/AppIconCache.hpp"
#include "QuorinUI/AppIconItem.hpp"
#include "QuorinUI/OurAppsViewModel.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/FakeLaunchers.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/ModelLog.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
// QRCodeImageTest.cpp: every QR code a reader finds in the picture.
std::vector<std::string> decodeQRCodes(const QImage& picture);
}  // namespace vornabel::test

namespace vornabel {
namespace {

using quorin::AppPlatform;
using test::findItem;
using quorin::OurAppsViewModel;
using quorin::PromotedApp;

// A minimal app for macos with no links, bundle or description; each test adds only the fields it
// needs.
PromotedApp makeApp(const std::string& id, const std::string& name) {
    PromotedApp app;
    app.id = id;
    app.project = "other";
    app.name = name;
    app.platforms = {"macos"};
    return app;
}

// The service's answer with these apps.
std::string appsReply(const std::vector<PromotedApp>& apps) {
    // The apps are serialised in the order given, so the order of the list in an answer follows
    // the vector.
    quorin::json::Json list = quorin::json::Json::array();
    for (const auto& app : apps) list.push_back(app.toJson());
    return quorin::json::dumpCompact(quorin::json::Json{{"apps", list}});
}

// Serialises a PromoModel cache that holds these apps; Rig stores it so the model starts from a
// cached list.
std::string cacheText(const std::vector<PromotedApp>& apps) {
    quorin::PromoModel::Cache cache{std::nullopt, apps, 10};
    return quorin::json::dumpCompact(cache.toJson());
}

// A list model over a scripted service, with every background job run on demand.
struct Rig {
    test::TempDir dir;
    quorin::DefaultsStore defaults{dir / "defaults.json"};
    std::shared_ptr<test::FakeServiceTransport> transport = std::make_shared<test::FakeServiceTransport>();
    quorin::ManualExecutor main;
    quorin::ManualClock clock{1000};
    // Background jobs the model hands out are parked here instead of running, so each test decides
    // when they run.
    std::deque<std::function<void()>> jobs;
    std::shared_ptr<quorin::PromoModel> model;
    std::vector<QUrl> opened;
    // Decides what the open callback reports back for each link; by default every link opens.
    std::function<bool(const QUrl&)> accepts = [](const QUrl&) { return true; };
    // Counts calls of the close callback, for example from the page's Done button.
    int closed = 0;

    // A cached list is written as raw bytes under "Quorin.otherApps", the same key handed to
    // PromoModel::make, before the model is made.
    explicit Rig(std::optional<std::vector<PromotedApp>> cached = std::nullopt) {
        if (cached) {
            const auto text = cacheText(*cached);
            defaults.set("Quorin.otherApps",
                         quorin::DefaultsValue::data(std::vector<std::uint8_t>(text.begin(), text.end())));
        }
        quorin::QuorinClient client({"vornabel", *quorin::Url::parse("https://service.test"), "cb"},
                                    {"com.zelto.Vornabel", "1.4", "77", {"direct"}, quorin::ClientPlatform::macos},
                                    transport, [] { return true; });
        model = quorin::PromoModel::make(std::move(client), defaults, "Quorin.otherApps", false, main, clock,
                                         [this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    }
    // The open callback records every link it is asked to open, including refused ones, then
    // answers with accepts. The defaults are the mac platform and this app's own bundle.
    std::unique_ptr<OurAppsViewModel> viewModel(AppPlatform platform = AppPlatform::mac,
                                                std::optional<std::string> bundle = "com.zelto.Vornabel") {
        return std::make_unique<OurAppsViewModel>(
            model, platform, bundle,
            [this](const QUrl& url) {
                opened.push_back(url);
                return accepts(url);
            },
            [this] { ++closed; });
    }
    // Alternates running due main-thread work and one queued job, since a job's result comes back
    // through main and may queue another job. Twenty rounds bound a chain that never ends, and the
    // final runDue delivers the last job's result.
    void drain() {
        for (int i = 0; i < 20; ++i) {
            main.runDue();
            if (jobs.empty()) break;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        main.runDue();
    }
    // Only POST bodies count as tap reports; the list loads are not POSTs, so they are left out.
    [[nodiscard]] std::vector<std::string> taps() const {
        std::vector<std::string> out;
        for (const auto& sent : transport->sent())
            if (sent.request.httpMethod() == "POST") out.push_back(*sent.request.httpBody());
        return out;
    }
};

TEST(OurAppsViewTest, StateFollowsTheListAndTheLoad) {
    {
        // Without a cache, the state is "loading" until the first answer arrives. A 503 then gives
        // "unavailable", and an empty list gives "empty".
        Rig rig;  // no cache, no answer yet
        auto vm = rig.viewModel();
        EXPECT_EQ(vm->state(), "loading");
        rig.transport->fail(quorin::QuorinError::status(503));
        vm->refresh();
        rig.drain();
        EXPECT_EQ(vm->state(), "unavailable");
        vm->refresh();  // "Try Again": placeholders while it runs
        rig.main.runDue();
        EXPECT_EQ(vm->state(), "loading");
        rig.transport->reply(200, R"({"apps":[]})");
        rig.drain();
        EXPECT_EQ(vm->state(), "empty");
    }
    {
        // A cached list keeps the state "list" through a failed refresh, with its one card kept.
        Rig rig(std::vector<PromotedApp>{makeApp("a", "Alpha")});  // cached list survives a failure
        auto vm = rig.viewModel();
        EXPECT_EQ(vm->state(), "list");
        rig.transport->fail(quorin::QuorinError::status(503));
        vm->refresh();
        rig.drain();
        EXPECT_EQ(vm->state(), "list");
        EXPECT_EQ(vm->cards()->count(), 1);
    }
    {
        // A cached empty list shows "empty", but unlike a cached list it falls back to "loading"
        // while a refresh runs.
        Rig rig(std::vector<PromotedApp>{});  // a cached empty list
        auto vm = rig.viewModel();
        EXPECT_EQ(vm->state(), "empty");
        vm->refresh();
        rig.main.runDue();
        EXPECT_EQ(vm->state(), "loading");
    }
}

// The cards follow the list as it arrives and is refreshed: the first answer
// inserts them, a refresh moves, changes, adds and drops cards by the app's id,
// and the same answer again (or the load's own comings and goings) sends nothing.
TEST(OurAppsViewTest, CardsFollowTheListAppByApp) {
    Rig rig;
    auto vm = rig.viewModel();
    // Warns about any breach of the item-model contract in the signals the card model sends.
    QAbstractItemModelTester tester(vm->cards(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Logs the model's signals as text; take() returns what was logged since the previous take.
    test::ModelLog log(vm->cards());
    const auto ids = [&] {
        QStringList out;
        for (const auto& card : vm->cards()->rows()) out << card["id"].toString();
        return out.join(' ').toStdString();
    };
    std::vector<PromotedApp> apps = {makeApp("comet", "Comet"), makeApp("nebula", "Nebula"), makeApp("orbit", "Orbit")};

    rig.transport->reply(200, appsReply(apps));
    vm->refresh();
    rig.drain();
    // The first answer inserts one row at a time, in the list's order.
    EXPECT_EQ(log.take(), "insert 0-0 | insert 1-1 | insert 2-2");
    EXPECT_EQ(ids(), "comet nebula orbit");
    const auto first = vm->cards()->rows();

    // The icon's address arrives with a new name for one app; another leaves, one comes, one moves up.
    apps[2].iconURL = quorin::Url::parse("https://icons.test/orbit.png");
    apps[2].name = "Orbit Atlas";
    std::vector<PromotedApp> next = {apps[2], apps[0], makeApp("pulsar", "Pulsar")};
    rig.transport->reply(200, appsReply(next));
    vm->refresh();
    rig.drain();
    // Traced from comet nebula orbit to orbit comet pulsar: nebula is removed at 1, giving comet
    // orbit; orbit moves from 1 to 0; row 0 changes only its iconURL and name; pulsar is inserted
    // at 2.
    EXPECT_EQ(log.take(), "remove 1-1 | move 1-1 to 0 | change 0: iconURL,name | insert 2-2");
    EXPECT_EQ(ids(), "orbit comet pulsar");
    // A card that only moved compares equal to its earlier row in every value.
    EXPECT_EQ(vm->cards()->rows()[1], first[0]) << "a kept card keeps every value";
    EXPECT_EQ(vm->cards()->rows()[0]["iconURL"].toString(), "https://icons.test/orbit.png");

    // The identical answer again sends no signal at all and the state stays "list".
    rig.transport->reply(200, appsReply(next));
    vm->refresh();
    rig.drain();
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(vm->state(), "list");
}

TEST(OurAppsViewTest, PlatformLineSortsNamesAndBreaksOnlyAfterDots) {
    // The input is unsorted, repeats ios and includes a name with no mapping.
    const std::vector<std::string> words = {"visionos", "macos", "watchos", "ios", "android", "ios"};
    const QString nbsp(QChar(0xA0));
    const QString joint = nbsp + QChar(0xB7) + QChar(0x20);
    // Names are sorted into a fixed order, duplicates are kept, and an unknown name passes through
    // raw at the end. Each joint is a no-break space, a middle dot and a normal space, so a line
    // can break only after a dot. Multi-word names use no-break spaces inside.
    EXPECT_EQ(OurAppsViewModel::platformLine(words),
              "iPhone" + joint + "iPhone" + joint + "Mac" + joint + "Apple" + nbsp + "Vision" + nbsp + "Pro" + joint +
                  "Apple" + nbsp + "Watch" + joint + "android");
    // The spoken form keeps the same order, with plain commas and spaces.
    EXPECT_EQ(OurAppsViewModel::platformAccessibilityLabel(words),
              "iPhone, iPhone, Mac, Apple Vision Pro, Apple Watch, android");
    EXPECT_EQ(OurAppsViewModel::platformLine({}), "");
}

TEST(OurAppsViewTest, CardsCarryBadgeButtonsAndHints) {
    PromotedApp full = makeApp("full", "Full");
    full.appStoreURL = quorin::Url::parse("https://apps.apple.com/app/id123");
    full.testflightURL = quorin::Url::parse("https://testflight.apple.com/join/x");
    full.websiteURL = quorin::Url::parse("https://example.com/");
    full.bundleID = "com.zelto.Vornabel";
    // The copy runs only on ios and has no bundle, so the mac list cannot offer its store link or
    // mark it as this app.
    PromotedApp phoneOnly = full;
    phoneOnly.id = "phone";
    phoneOnly.platforms = {"ios"};
    phoneOnly.bundleID.reset();
    Rig rig(std::vector<PromotedApp>{full, phoneOnly, makeApp("bare", "")});
    auto vm = rig.viewModel();
    const auto cards = vm->cards()->rows();
    ASSERT_EQ(cards.size(), 3);
    auto buttons = [](const QVariantMap& card) {
        std::vector<std::tuple<QString, bool, QString>> out;
        for (const auto& b : card["actions"].toList())
            out.emplace_back(b.toMap()["title"].toString(), b.toMap()["prominent"].toBool(),
                             b.toMap()["hint"].toString());
        return out;
    };
    using B = std::tuple<QString, bool, QString>;
    // A full card leads with the prominent store button, then TestFlight, then Website. It is
    // marked as this app because its bundle equals the Rig's default bundle.
    EXPECT_EQ(buttons(cards[0]), (std::vector<B>{{"App Store", true, "Opens App Store"},
                                                 {"TestFlight", false, "Opens TestFlight"},
                                                 {"Website", false, "Opens the website"}}));
    EXPECT_TRUE(cards[0]["isThisApp"].toBool());
    // With no store button, TestFlight becomes the prominent one.
    EXPECT_EQ(buttons(cards[1]), (std::vector<B>{{"TestFlight", true, "Opens TestFlight"},
                                                 {"Website", false, "Opens the website"}}))
        << "no store button for an app this platform cannot run";
    EXPECT_FALSE(cards[1]["isThisApp"].toBool());
    // An app with no links gets no buttons, and an empty name gives an empty initial.
    EXPECT_TRUE(buttons(cards[2]).empty());
    EXPECT_EQ(cards[2]["initial"].toString(), "");

    // Without a known bundle for the running app, no card is marked as this app, even one that
    // carries a bundle.
    for (const auto& bundle : std::vector<std::optional<std::string>>{std::nullopt, std::string()})
        EXPECT_FALSE(OurAppsViewModel::isThisApp(full, bundle));
}

TEST(OurAppsViewTest, ButtonsReportOpenFallBackOrShowTheCode) {
    PromotedApp app = makeApp("app-1", "Comet");
    app.platforms = {"macos", "ios", "tvos"};
    app.appStoreURL = quorin::Url::parse("https://apps.apple.com/app/comet/id42");
    app.websiteURL = quorin::Url::parse("https://example.com/comet");
    app.websiteClickURL = quorin::Url::parse("https://service.test/c?from=x");

    {   // Mac: the store application's link is refused here, so the web store link opens; one report.
        Rig rig(std::vector<PromotedApp>{app});
        // Only https is accepted, so the store application's own scheme is refused.
        rig.accepts = [](const QUrl& url) { return url.scheme() == "https"; };
        auto vm = rig.viewModel();
        vm->perform(0, 0);
        rig.drain();
        ASSERT_EQ(rig.opened.size(), 2u);
        // The store link is first tried in the store application's scheme and, when refused, again
        // as the https link. Together they produce one tap report.
        EXPECT_EQ(rig.opened[0].toString(), "macappstore://apps.apple.com/app/comet/id42");
        EXPECT_EQ(rig.opened[1].toString(), "https://apps.apple.com/app/comet/id42");
        EXPECT_EQ(rig.taps(), (std::vector<std::string>{R"({"destination":"appstore"})"}));
        // A link that opens at once needs no fallback.
        vm->perform(0, 1);
        rig.drain();
        EXPECT_EQ(rig.opened.size(), 3u);
        EXPECT_EQ(rig.taps().size(), 2u);
        EXPECT_FALSE(vm->isShowingCode());
    }
    {   // TV: a refused store link shows the code instead and reports nothing; a code action never reports.
        Rig rig(std::vector<PromotedApp>{app});
        rig.accepts = [](const QUrl&) { return false; };
        // On the TV every link is refused, so each button ends in a code sheet.
        auto vm = rig.viewModel(AppPlatform::appleTV, "com.zelto.Vornabel");
        vm->perform(0, 0);
        rig.drain();
        ASSERT_TRUE(vm->isShowingCode());
        // The sheet's title joins the app's name and the button's title with a middle dot.
        EXPECT_EQ(vm->shownCodeMap()["title"].toString(), QString::fromUtf8("Comet \u00B7 App Store"));
        EXPECT_EQ(vm->shownCodeMap()["url"].toString(), "https://apps.apple.com/app/comet/id42");
        vm->dismissCode();
        vm->perform(0, 1);
        rig.drain();
        // The code carries the click-tracking address with its "from" value swapped for the
        // running app's bundle (from=x becomes from=com.zelto.Vornabel). The visible link stays
        // the plain website.
        EXPECT_EQ(vm->shownCodeMap()["code"].toString(), "https://service.test/c?from=com.zelto.Vornabel");
        EXPECT_EQ(vm->shownCodeMap()["url"].toString(), "https://example.com/comet");
        EXPECT_TRUE(rig.taps().empty());
    }
    {   // Phone: the store sheet reports and opens the web store link.
        Rig rig(std::vector<PromotedApp>{app});
        auto vm = rig.viewModel(AppPlatform::iPhone);
        vm->perform(0, 0);
        rig.drain();
        ASSERT_EQ(rig.opened.size(), 1u);
        EXPECT_EQ(rig.opened[0].toString(), "https://apps.apple.com/app/comet/id42");
        EXPECT_EQ(rig.taps().size(), 1u);
        // A card index past the list, or an action index past the card's buttons, opens and
        // reports nothing.
        vm->perform(5, 0);  // out of range: nothing
        vm->perform(0, 9);
        EXPECT_EQ(rig.opened.size(), 1u);
    }
}

TEST(OurAppsViewTest, OnlyWebLinksReachTheDesktop) {
    // Records the programs the view model launches instead of letting them start.
    test::FakeLaunchers launchers;
    // Links with store, file, script and other non-web schemes are refused before any launch.
    for (const char* link : {"macappstore://apps.apple.com/app/id1", "file:///etc/passwd", "javascript:alert(1)",
                             "itms-apps://x"})
        EXPECT_FALSE(OurAppsViewModel::openWebLink(QUrl(QString::fromLatin1(link)))) << link;
    const QUrl web(QStringLiteral("https://example.com/comet"));
    EXPECT_TRUE(OurAppsViewModel::openWebLink(web));
    // The launch happens asynchronously, so the test waits for it before reading the record.
    ASSERT_TRUE(launchers.waitForLaunches(1));
    const auto launches = launchers.launches();
    ASSERT_EQ(launches.size(), 1u) << "only the web link started a program";
    // The web link is passed as one argument to xdg-open.
    EXPECT_EQ(launches.front().text(), "xdg-open [https://example.com/comet]");
}

TEST(OurAppsViewTest, AdaptiveColumnsNeedThreeHundredPointsEach) {
    // The boundaries: below 656 gives one column, 656 gives two, and 972 gives three. 655 and 971
    // sit just under a boundary.
    for (const auto& [width, columns] : std::vector<std::pair<double, int>>{
             {200, 1}, {608, 1}, {655, 1}, {656, 2}, {971, 2}, {972, 3}})
        EXPECT_EQ(OurAppsViewModel::columnCount(width), columns) << width;
}

// A solid picture with a white ellipse half its size in the middle, encoded as PNG. The corners
// keep the fill colour, so the glow's corner can be compared to it.
QByteArray pngOf(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QPainter p(&image);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(size.width() * 0.25, size.height() * 0.25, size.width() * 0.5, size.height() * 0.5));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(OurAppsViewTest, IconsDecodeToThumbnailsAndAGlow) {
    // A 1024-point square is scaled down to a 256-point thumbnail, with a separate 48-point glow
    // picture.
    const auto icon = quorin::AppIconRendering::icon(pngOf({1024, 1024}, QColor(200, 60, 40)));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image.size(), QSize(256, 256));
    ASSERT_TRUE(icon->hasGlow());
    EXPECT_EQ(icon->glow.size(), QSize(48, 48));
    // The corner keeps its colour under the clamped blur, a little more saturated.
    const QColor corner = icon->glow.pixelColor(0, 0);
    EXPECT_GT(corner.red(), 200);
    EXPECT_LT(corner.green(), 60);
    EXPECT_EQ(corner.alpha(), 255);

    // The longest side becomes 256 and the ratio is kept: 600×300 becomes 256×128.
    const auto wide = quorin::AppIconRendering::icon(pngOf({600, 300}, Qt::blue));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->image.size(), QSize(256, 128));
    const auto small = quorin::AppIconRendering::icon(pngOf({40, 40}, Qt::blue));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->image.size(), QSize(40, 40)) << "never enlarged";

    // Bytes that are not a picture, and no bytes at all, give no icon rather than an error.
    EXPECT_FALSE(quorin::AppIconRendering::icon(QByteArray("not a picture")));
    EXPECT_FALSE(quorin::AppIconRendering::icon(QByteArray()));
}

TEST(OurAppsViewTest, IconCacheReadsEachAddressOnceAndForgetsFailures) {
    std::atomic<int> reads{0};
    std::atomic<bool> failNext{false};
    // The reader counts every read. failNext makes exactly one read fail, since exchange(false)
    // clears the flag as it reads it.
    quorin::AppIconCache cache([&](const QString&) -> quorin::AppIconCache::Result {
        ++reads;
        if (failNext.exchange(false)) return std::nullopt;
        return quorin::AppIconRendering::icon(pngOf({64, 64}, Qt::red));
    });
    // The receiver context for answers; the third part below checks what happens when it is gone.
    QObject owner;
    int answered = 0, withIcon = 0;
    auto done = [&](const quorin::AppIconCache::Result& r) {
        ++answered;
        if (r) ++withIcon;
    };
    // Two requests made while the first read runs share that read: both are answered with the icon
    // and only one read happens.
    cache.icon("https://a/icon.png", &owner, done);
    cache.icon("https://a/icon.png", &owner, done);
    EXPECT_TRUE(cache.isReading("https://a/icon.png"));
    EXPECT_TRUE(test::waitUntil([&] { return answered >= 2; })) << answered;
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(withIcon, 2);
    EXPECT_EQ(reads.load(), 1);
    EXPECT_TRUE(cache.cached("https://a/icon.png"));
    // A cached icon is answered synchronously, before icon() returns.
    cache.icon("https://a/icon.png", &owner, done);
    EXPECT_EQ(answered, 3) << "a cached icon answers at once";

    // A failed read answers without an icon and is not cached, so the next request reads again,
    // making three reads in all.
    failNext = true;
    cache.icon("https://b/icon.png", &owner, done);
    EXPECT_TRUE(test::waitUntil([&] { return answered >= 4; })) << answered;
    EXPECT_FALSE(cache.cached("https://b/icon.png"));
    EXPECT_FALSE(cache.isReading("https://b/icon.png"));
    cache.icon("https://b/icon.png", &owner, done);
    EXPECT_TRUE(test::waitUntil([&] { return answered >= 5; })) << answered;
    EXPECT_EQ(reads.load(), 3) << "a failed read is tried again";
    EXPECT_TRUE(cache.cached("https://b/icon.png"));

    // A receiver that went away is not called, but the read still fills the cache.
    auto gone = std::make_unique<QObject>();
    cache.icon("https://c/icon.png", gone.get(), done);
    gone.reset();
    // The cache is waited on directly, because the destroyed receiver's callback never fires.
    EXPECT_TRUE(test::waitUntil([&] { return static_cast<bool>(cache.cached("https://c/icon.png")); }));
    EXPECT_TRUE(cache.cached("https://c/icon.png"));
    EXPECT_EQ(answered, 5);
}

TEST(OurAppsViewTest, ScreenShowsLoadingListAndPanels) {
    // Icons are coloured by address, teal or orange, so the screenshots show which icon went to
    // which card.
    quorin::AppIconCache icons([](const QString& url) -> quorin::AppIconCache::Result {
        return quorin::AppIconRendering::icon(pngOf({512, 512}, url.contains("teal") ? QColor(30, 180, 160)
                                                                                      : QColor(230, 120, 40)));
    });
    // AppIconItem reads one shared cache; it is cleared after the loop so this local cache is not
    // used after it is gone.
    quorin::AppIconItem::setCache(&icons);

    PromotedApp comet = makeApp("comet", "Comet Counter");
    comet.shortDescription = "Counting games for the smallest explorers, with stars to collect on every level.";
    comet.platforms = {"ios", "ipados", "macos", "visionos"};
    comet.iconURL = quorin::Url::parse("https://icons.test/teal.png");
    comet.appStoreURL = quorin::Url::parse("https://apps.apple.com/app/id1");
    comet.testflightURL = quorin::Url::parse("https://testflight.apple.com/join/a");
    comet.websiteURL = quorin::Url::parse("https://example.com/comet");
    PromotedApp self = makeApp("vornabel", "Vornabel");
    self.bundleID = "com.zelto.Vornabel";
    self.shortDescription = "Multiplication facts up to 20 × 20.";
    self.iconURL = quorin::Url::parse("https://icons.test/orange.png");
    self.websiteURL = quorin::Url::parse("https://example.com/vornabel");
    PromotedApp bare = makeApp("bare", "Nebula Notes");
    bare.platforms = {"ios"};

    struct Case {
        const char* name;
        std::optional<std::vector<PromotedApp>> cached;
        std::function<void(Rig&)> script;
        const char* state;
    };
    // "loading" queues no answer and is never drained, so its load stays pending.
    const std::vector<Case> cases = {
        {"loading", std::nullopt, [](Rig&) {}, "loading"},
        {"list", std::vector<PromotedApp>{comet, self, bare}, [](Rig&) {}, "list"},
        {"unavailable", std::nullopt, [](Rig& r) { r.transport->fail(quorin::QuorinError::status(503)); },
         "unavailable"},
        {"empty", std::nullopt, [](Rig& r) { r.transport->reply(200, R"({"apps":[]})"); }, "empty"},
    };
    for (const auto& c : cases) {
        Rig rig(c.cached);
        auto vm = rig.viewModel();
        c.script(rig);
        test::QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml"),
                                        QSize(720, 900), {{"viewModel", QVariant::fromValue<QObject*>(vm.get())}});
        ASSERT_TRUE(root) << harness.errors().toStdString();
        EXPECT_EQ(root->property("navigationTitle").toString(), "Our Apps");
        // Draining delivers the scripted answer or failure; the loading case skips it to keep
        // showing placeholders.
        if (std::string(c.state) != "loading") rig.drain();
        test::QmlHarness::settle(400);
        EXPECT_EQ(vm->state(), c.state) << c.name;
        if (std::string(c.name) == "list") {
            // The icons are read and drawn on workers: late on a loaded machine.
            EXPECT_TRUE(test::waitUntil([&] { return static_cast<bool>(icons.cached("https://icons.test/teal.png")); }));
            test::QmlHarness::settle();
        }
        const auto image = harness.grab();
        ASSERT_FALSE(image.isNull());
        harness.savePng(image, "OurApps", c.name);
        if (std::string(c.name) == "list") {
            auto* rootItem = qobject_cast<QQuickItem*>(root);
            // "card2" is the third card, the one without links.
            EXPECT_TRUE(findItem(rootItem, "card2"));
            // The card whose bundle matches the running app carries the this-app badge.
            auto* badge = findItem(rootItem, "thisAppBadge");
            ASSERT_TRUE(badge);
        }
        if (std::string(c.name) == "unavailable") {
            auto* tryAgain = root->findChild<QQuickItem*>("tryAgain");
            ASSERT_TRUE(tryAgain);
            EXPECT_TRUE(tryAgain->isVisible());
            // Invoking the clicked signal directly runs Try Again, which shows loading again once
            // main work has run.
            QMetaObject::invokeMethod(tryAgain, "clicked");
            rig.main.runDue();
            EXPECT_EQ(vm->state(), "loading");
        }
        // Every state offers Done, and pressing it closes the screen exactly once.
        auto* done = root->findChild<QQuickItem*>("doneButton");
        ASSERT_TRUE(done);
        QMetaObject::invokeMethod(done, "clicked");
        EXPECT_EQ(rig.closed, 1);
    }
    quorin::AppIconItem::setCache(nullptr);
}

TEST(OurAppsViewTest, ACodeButtonShowsTheSheetWithACodeThatReadsBack) {
    PromotedApp app = makeApp("app-1", "Comet");
    app.platforms = {"macos", "ios", "tvos"};
    app.appStoreURL = quorin::Url::parse("https://apps.apple.com/app/comet/id42");
    app.websiteURL = quorin::Url::parse("https://example.com/comet");
    app.websiteClickURL = quorin::Url::parse("https://service.test/c?from=x");
    // The click-tracking address with "from" set to the running app's bundle, which is what the
    // code must encode.
    const std::string code = "https://service.test/c?from=com.zelto.Vornabel";
    for (const int side : {400, 1024}) {
        SCOPED_TRACE(side);
        Rig rig(std::vector<PromotedApp>{app});
        // The TV's list: its Website button shows a code to scan.
        auto vm = rig.viewModel(AppPlatform::appleTV);
        test::QmlHarness harness;
        ASSERT_TRUE(harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml"),
                                    QSize(side, side), {{"viewModel", QVariant::fromValue<QObject*>(vm.get())}}))
            << harness.errors().toStdString();
        test::WindowReader w(harness.window());
        // The cards come from the Rig's cached list, so the page can show them without draining.
        ASSERT_TRUE(test::waitUntil([&] { return w.text("Website") != nullptr; }));
        ASSERT_TRUE(w.clickText("Website"));
        ASSERT_TRUE(test::waitUntil([&] { return w.named("qrCode") != nullptr; }));
        test::pump(200);
        EXPECT_TRUE(w.waitStill());
        // A code action on the TV never reports a tap.
        EXPECT_TRUE(rig.taps().empty());
        EXPECT_TRUE(w.text(QString::fromUtf8("Comet \u00B7 Website")));
        EXPECT_TRUE(w.anyText("https://example.com/comet"));
        QQuickItem* qr = w.named("qrCode");
        QString label;
        // Reads the spoken name from the attached accessibility object, found by its class name.
        for (QObject* child : qr->children())
            if (QString(child->metaObject()->className()).contains("Accessible")) label = child->property("name").toString();
        EXPECT_EQ(label, "QR code for https://example.com/comet");
        // The picture is taken once and used both for decoding and for the pixel checks.
        const QImage picture = w.grab();
        w.shoot("our-apps", QString("code-sheet-%1").arg(side));
        EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();

        // The picture on screen reads back as the code's link.
        EXPECT_EQ(test::decodeQRCodes(picture), std::vector<std::string>{code});
        // Drawn at full size where it fits, on a white card with a fourteenth of its side around it.
        const QRectF box = test::WindowReader::windowRect(qr);
        // Worked for both sides: at 1024 the full 240 fits, and at 400 the formula gives (400 − 32
        // − 48) × 14 / 16 = 280, so min() still yields 240.
        EXPECT_NEAR(box.width(), side >= 520 ? 240 : std::min(240.0, (side - 32 - 48) * 14.0 / 16), 1);
        const qreal dpr = harness.window()->devicePixelRatio();
        // Maps a point in window coordinates to device pixels and drops the alpha channel.
        auto at = [&](QPointF p) { return picture.pixel((p * dpr).toPoint()) & 0xFFFFFF; };
        // The white margin is a fourteenth of the side, about 17 points at 240. A 28th, about 8.6
        // points, lands inside the margin, while a seventh, about 34 points, lands past the card.
        EXPECT_EQ(at(box.topLeft() - QPointF(box.width() / 28, box.width() / 28)), 0xFFFFFFu);
        EXPECT_NE(at(box.topLeft() - QPointF(box.width() / 7, box.width() / 7)), 0xFFFFFFu);  // past the card
        // Sharp: nothing but black and white inside the code.
        std::set<QRgb> colours;
        const QRect pixels((box.topLeft() * dpr).toPoint(), (box.size() * dpr).toSize());
        // The outermost row and column of the box are skipped, where the code meets the card's
        // edge.
        for (int y = pixels.top() + 1; y < pixels.bottom(); ++y)
            for (int x = pixels.left() + 1; x < pixels.right(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFFFFFF}));

        w.click(w.anyNamed("codeDone"));  // below the fold at 400: the wheel brings it in
        EXPECT_TRUE(test::waitUntil([&] { return w.named("qrCode") == nullptr; }));
        EXPECT_FALSE(vm->isShowingCode());
        // Closing the sheet does not close the screen.
        EXPECT_EQ(rig.closed, 0);
    }
}

// The list shown scrolled, then refreshed from the keyboard while the service
// answers with one app described anew and one more app: the grid stays where it
// was scrolled and each kept card keeps its own item, with the new text in it.
TEST(OurAppsViewTest, ARefreshedListKeepsItsCardsAndWhereItWasScrolled) {
    std::vector<PromotedApp> apps;
    for (const char* name : {"Comet Counter", "Nebula Notes", "Orbit Atlas", "Pulsar Piano"}) {
        // The id is the lower-cased name with hyphens for spaces; "Comet Counter" becomes
        // "comet-counter".
        PromotedApp app = makeApp(QString::fromUtf8(name).toLower().replace(' ', '-').toStdString(), name);
        app.shortDescription = std::string(name) + " for the smallest explorers, with stars to collect on every level.";
        app.websiteURL = quorin::Url::parse("https://example.com/" + app.id);
        apps.push_back(app);
    }
    Rig rig(apps);
    auto vm = rig.viewModel();
    test::QmlHarness harness;
    ASSERT_TRUE(harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml"), QSize(400, 560),
                                {{"viewModel", QVariant::fromValue<QObject*>(vm.get())}}))
        << harness.errors().toStdString();
    test::WindowReader w(harness.window());
    rig.transport->reply(200, appsReply(apps));  // the load the page starts finds the same list
    rig.drain();
    ASSERT_TRUE(test::waitUntil([&] { return w.text("Comet Counter") != nullptr; }));
    QPointer<QQuickItem> scroller = w.anyNamed("scroller");
    ASSERT_TRUE(scroller);
    // At most three wheel steps, each followed by a wait for the motion to stop, until the grid
    // reaches its end.
    for (int i = 0; i < 3 && !scroller->property("atYEnd").toBool(); ++i) {
        w.wheel(test::WindowReader::windowRect(scroller).center(), -1);
        test::waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
    }
    EXPECT_TRUE(w.waitStill());
    const qreal scrolled = scroller->property("contentY").toReal();
    // The window is small enough that scrolling must have moved the grid.
    ASSERT_GT(scrolled, 0);
    // The card most in view is the one described anew.
    QQuickItem* shown = nullptr;
    std::size_t chosen = 0;
    // Picks the first card whose name and description are both found as shown text. Its index i
    // matches the card's objectName "card<i>".
    for (std::size_t i = 0; i < apps.size() && !shown; ++i)
        if (QQuickItem* name = w.text(QString::fromStdString(apps[i].name)); name && w.text(QString::fromStdString(apps[i].shortDescription))) {
            shown = findItem(harness.window()->contentItem(), QStringLiteral("card%1").arg(i));
            chosen = i;
        }
    ASSERT_NE(shown, nullptr);
    // A QPointer becomes null if the item is destroyed, so a recreated card would show up as a
    // null pointer.
    const QPointer<QQuickItem> kept(shown);

    // One description changes and a fifth app is appended after the existing four.
    auto next = apps;
    next[chosen].shortDescription = "Now with a night sky to explore.";
    PromotedApp added = makeApp("quasar-quiz", "Quasar Quiz");
    added.shortDescription = "Questions about the stars.";
    next.push_back(added);
    rig.transport->reply(200, appsReply(next));
    // F5 starts the refresh from the keyboard; drain then delivers the queued answer.
    w.press(Qt::Key_F5);
    rig.drain();
    ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Now with a night sky to explore.") != nullptr; }));
    EXPECT_TRUE(w.waitStill());
    w.shoot("our-apps", "refreshed-400");
    // The scroll position must be exactly the same, not merely close.
    EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
    ASSERT_FALSE(kept.isNull()) << "the card's item was made anew";
    QQuickItem* description = w.anyText("Now with a night sky to explore.");
    bool inKept = false;
    // Walks up from the new description to check that it sits inside the kept card item.
    for (QQuickItem* p = description; p; p = p->parentItem()) inKept = inKept || p == kept.data();
    EXPECT_TRUE(inKept);
    EXPECT_TRUE(w.anyText("Quasar Quiz"));
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
}

// By keyboard, at a narrow and a wide window: "Done" and every card's buttons (or
// "Try Again") are reached once, in reading order, each with its ring; a code sheet
// takes the keys on its "Done", keeps Tab inside, and Escape gives them back to the
// button that showed it.
TEST(OurAppsViewTest, EveryButtonTakesTheKeysAndTheCodeSheetGivesThemBack) {
    PromotedApp comet = makeApp("comet", "Comet");
    comet.platforms = {"macos", "ios", "tvos"};
    comet.appStoreURL = quorin::Url::parse("https://apps.apple.com/app/comet/id42");
    comet.websiteURL = quorin::Url::parse("https://example.com/comet");
    PromotedApp nebula = makeApp("nebula", "Nebula Notes");
    nebula.shortDescription = "Notes about the stars.";
    nebula.websiteURL = quorin::Url::parse("https://example.com/nebula");
    for (const int side : {400, 1024}) {
        SCOPED_TRACE(side);
        const auto shot = [&](const char* name) { return QStringLiteral("our-apps-%1-%2").arg(name).arg(side); };
        {
            // The TV's list: its Website buttons show a code to scan.
            Rig rig(std::vector<PromotedApp>{comet, nebula});
            auto vm = rig.viewModel(AppPlatform::appleTV);
            test::QmlHarness harness;
            ASSERT_TRUE(harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml"), QSize(side, side),
                                        {{"viewModel", QVariant::fromValue<QObject*>(vm.get())}}))
                << harness.errors().toStdString();
            test::WindowReader w(harness.window());
            // The load the page starts when it opens receives the same two apps.
            rig.transport->reply(200, appsReply({comet, nebula}));
            rig.drain();
            ASSERT_TRUE(test::waitUntil([&] { return w.anyText("Nebula Notes") != nullptr; }));
            // The expected order is Done followed by every shown item whose name starts with
            // "action", leaving out the "actionArea" container.
            QStringList buttons{"doneButton"};
            for (const QString& name : test::shownNamedUnder(harness.window()->contentItem(), "action"))
                if (name != "actionArea") buttons << name;
            // At least Done plus the two cards' buttons.
            ASSERT_GE(buttons.size(), 3) << buttons.join(", ").toStdString();
            EXPECT_EQ(test::walkProblems(w, buttons, shot("list")), "");

            QQuickItem* website = nullptr;
            // Tabs at most twenty times to land on a Website button, remembering which one showed
            // the sheet.
            for (int i = 0; i < 20 && !website; ++i) {
                w.press(Qt::Key_Tab);
                QQuickItem* now = test::focused(w);
                if (now && now->property("text").toString() == "Website") website = now;
            }
            ASSERT_NE(website, nullptr);
            w.press(Qt::Key_Return);
            ASSERT_TRUE(test::waitUntil([&] { return w.named("qrCode") != nullptr; }));
            // The sheet takes the keys on its own Done button.
            EXPECT_TRUE(test::waitUntil([&] { return test::keysOn(w) == "codeDone"; })) << test::keysOn(w);
            // Tab stays inside the sheet, where Done is the only stop.
            EXPECT_EQ(test::walkProblems(w, {"codeDone"}, shot("code-sheet")), "");
            w.press(Qt::Key_Escape);
            ASSERT_TRUE(test::waitUntil([&] { return w.named("qrCode") == nullptr; }));
            EXPECT_FALSE(vm->isShowingCode());
            // Escape returns focus to the very button that opened the sheet.
            EXPECT_TRUE(test::waitUntil([&] { return test::focused(w) == website; })) << test::keysOn(w);
            EXPECT_EQ(rig.closed, 0) << "Escape closed the sheet, not the screen";
        }
        {
            // No cache, with a 503 queued before the page loads, so the page's first load fails.
            Rig rig;
            auto vm = rig.viewModel();
            rig.transport->fail(quorin::QuorinError::status(503));
            test::QmlHarness harness;
            ASSERT_TRUE(harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/Screens/OurApps/qml/OurAppsPage.qml"), QSize(side, side),
                                        {{"viewModel", QVariant::fromValue<QObject*>(vm.get())}}))
                << harness.errors().toStdString();
            test::WindowReader w(harness.window());
            rig.drain();
            ASSERT_TRUE(test::waitUntil([&] { return w.text("Our Apps Unavailable") != nullptr; }));
            // In the unavailable state, the chain is Done and then Try Again.
            EXPECT_EQ(test::walkProblems(w, {"doneButton", "tryAgain"}, shot("unavailable")), "");
        }
    }
}

}  // namespace
}  // namespace vornabel
