// The trophy case on screen: every section in both layouts, the theater's
// states, the video player over the column and the enlarged postcard, by mouse
// and by keyboard.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <stdexcept>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Shell/RouteDestination.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Screens/TrophyCase/TheaterPictureItem.hpp"
#include "Vornabel/Screens/TrophyCase/VLTrophyCaseViewModel.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/LayoutSweep.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;
using test::findItem;
using test::WindowReader;
using test::waitUntil;

// The page every test loads, either through the harness directly or, in the route test, compared
// against the page the route destination builds.
const QUrl kTrophyCaseScreenPage(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/TrophyCase/qml/TrophyCasePage.qml"));

// A player whose calls do nothing, so a video can be chosen and the player overlay shown without
// any real playback. model() gives the view model a factory that makes one of these.
struct SilentPlayer final : VideoPlayer {
    void playMuted(const QUrl&) override {}
    void setVideoOutput(QObject*) override {}
};

// Fixture shared by most tests. It saves progress for a profile and puts that profile's trophy
// case on the router. It then replaces both theater services with lambdas that only store their
// completion callbacks, so each test decides when, and with what, the video list and a video file
// arrive. The tests call fill() before model(), and model() before load(): load() passes vm.get(),
// which stays null until model() has run.
struct TrophyCaseScreenScreen : test::ScreenFixture {
    TrophyCaseScreenScreen() : ScreenFixture({.firstId = 0x9500}) {
        profile = mia(10);
        Progress progress;
        progress.profileId = profile.id;
        progress.problems = 310;
        progress.accuracy = 1;
        progress.missions = 12;
        progress.save(ctx());
        // Puts the trophy case on the router's path. The route test later expects a close to leave
        // the path ending at the profile chooser.
        router.showTrophyCase(profile);
        // The list request is held open: only its callback is kept. Until a test calls listDone,
        // the theater stays in its loading state, which the first test checks through
        // theaterSpinner.
        services.theaterVideos = [this](auto done) { listDone = std::move(done); };
        // Each file request only stores its callback, overwriting the one before, so a test
        // answers the most recent request. The URL is ignored here; one test swaps in a lambda
        // that records it.
        services.cachedAwardVideo = [this](const std::string&, auto done) { fileDone = std::move(done); };
    }
    StoreContext& ctx() { return store(); }
    // Gives every inserted entry its own increasing timestamp from the counter n. The first insert
    // gets 700000001, the second 700000002, and so on, so entries keep the order they were
    // inserted in.
    void insert(WalletEntry e) {
        e.timestamp = 700000000 + static_cast<double>(++n);
        bank(profile, e);
    }
    // Fills the wallet with one earned entry carrying trophies and a trophy history, three
    // seen-video entries and one used postcard. Without it the case is empty, as in the offline
    // test.
    void fill() {
        WalletEntry earned;
        earned.kind = WalletEntry::Kind::earned;
        earned.missionId = ids.make();
        earned.detail.trophies = {{"first-flight", 250}, {"first-star", 250}, {"missions-10", 500}, {"perfect", 250},
                                  {"planet-2@10", 100}, {"planet-3@10", 100}, {"planet-5@12", 100},
                                  {"secret-squares", 500}};
        // A trophy history beside the trophies themselves, so the records part of the case has
        // something to show.
        earned.detail.trophyHistory = {{"perfect", 22}, {"comeback", 3}};
        insert(earned);
        // Seen videos are stored as "video." plus the file name. These three files match three of
        // the six in videos(). That gives the "3 of 6 seen" subtitle, and these are the only tiles
        // the keyboard walk expects Tab to reach.
        for (const char* file : {"lion-50.mp4", "lion-100.mp4", "robot-80.mp4"}) {
            WalletEntry seen;
            seen.kind = WalletEntry::Kind::seen;
            seen.itemID = std::string("video.") + file;
            insert(seen);
        }
        // The single album postcard. Clicking albumPostcard or calling openPostcardAt(0) opens
        // this one.
        WalletEntry card;
        card.kind = WalletEntry::Kind::used;
        card.itemID = "fun.postcard";
        Postcard p;
        p.date = 700000000;
        p.taken = 700000000;
        p.explorer = "lion";
        p.stars = 3;
        p.coins = 120;
        p.questions = 20;
        card.detail.postcard = p;
        insert(card);
    }
    // Six theater videos across three keys, each built from a key, a file, a URL made from a fixed
    // prefix plus the file, and a percent. Only lion-50, lion-100 and robot-80 have seen entries
    // from fill().
    std::vector<TheaterVideo> videos() const {
        auto v = [](const char* key, const char* file, std::int64_t percent) {
            return TheaterVideo{key, file, std::string("https://example.test/") + file, percent};
        };
        return {v("lion", "lion-50.mp4", 50), v("lion", "lion-100.mp4", 100), v("lion", "lion-90.mp4", 90),
                v("robot", "robot-80.mp4", 80), v("robot", "robot-100.mp4", 100), v("owl", "owl-0.mp4", 0)};
    }
    // Builds the view model from the fixture's profile, context, services and defaults, with a
    // SilentPlayer factory and the en_US locale. Each call replaces vm and destroys the previous
    // model, so the tests call it once, before loading the page.
    TrophyCaseViewModel* model() {
        vm = std::make_unique<TrophyCaseViewModel>(
            profile, context, services, [] { return std::unique_ptr<VideoPlayer>(new SilentPlayer); }, &defaults,
            "en_US");
        return vm.get();
    }
    // Loads the page at the given window size, with the view model and the compact flag as its
    // initial properties.
    QObject* load(QmlHarness& harness, bool compact, QSize size) {
        return harness.loadUrl(kTrophyCaseScreenPage, size, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get())},
                                             {QStringLiteral("isCompact"), compact}});
    }
    // Scrolls the column so that an item is at the top.
    void scrollTo(QObject* root, const char* name) {
        auto* scroller = root->findChild<QQuickItem*>(QStringLiteral("trophyScroller"));
        auto* item = findItem(qobject_cast<QQuickItem*>(root), QString::fromLatin1(name));
        // Does nothing if either the scroller or the item is missing, leaving the column where it
        // was.
        if (!scroller || !item) return;
        auto* content = scroller->property("contentItem").value<QQuickItem*>();
        // The item's top in the scroller's content coordinates, which is the scale contentY uses.
        const double y = item->mapToItem(content, QPointF(0, 0)).y();
        // The furthest the column can scroll, never below zero. For example, content 2000 tall in
        // a 900 viewport gives maxY 1100.
        const double maxY = std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height());
        // Leaves a 20 margin above the item and clamps to [0, maxY]. With maxY 1100, an item at y
        // 1500 gives contentY 1100, and an item at y 10 gives 0.
        scroller->setProperty("contentY", std::min(std::max(0.0, y - 20), maxY));
        // Lets the scroll take effect before any screenshot that follows.
        QmlHarness::settle(100);
    }

    Profile profile;
    TheaterServices services;
    // Callback kept by the list service. Calling it with success or failure ends the theater's
    // loading state.
    std::function<void(TheaterServices::Videos)> listDone;
    // Callback of the latest file request. Calling it with a failure shows the player's error
    // state.
    std::function<void(TheaterServices::File)> fileDone;
    std::unique_ptr<TrophyCaseViewModel> vm;
    // Counter behind the increasing timestamps in insert().
    int n = 0;
};

// Runs the full case once per layout: compact in a 440-wide window, regular in a 900-wide one.
// Each run gets a fresh fixture and harness.
TEST(TrophyCaseScreen, ShowsEverySectionInBothLayouts) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        TrophyCaseScreenScreen screen;
        screen.fill();
        screen.model();
        QmlHarness harness;
        QObject* root = screen.load(harness, compact, compact ? QSize(440, 900) : QSize(900, 900));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        // The view model must already have asked for the video list once the page is loaded;
        // otherwise listDone is still empty and calling it below would throw.
        ASSERT_TRUE(screen.listDone);
        // While the list is pending the spinner shows. After the answer it hides, as checked
        // below.
        EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("theaterSpinner"))->isVisible());
        screen.listDone(TheaterServices::Videos::success(screen.videos()));
        QmlHarness::settle(300);
        const QString name = compact ? QStringLiteral("trophy-case-compact") : QStringLiteral("trophy-case");
        harness.savePng(harness.grab(), "trophycase", name);
        screen.scrollTo(root, "theaterHeader");
        harness.savePng(harness.grab(), "trophycase", name + "-theater");
        auto* levelCard = root->findChild<QQuickItem*>(QStringLiteral("levelCard"));
        ASSERT_NE(levelCard, nullptr);
        // The level card keeps to at most 820 wide, even in the 900-wide window.
        EXPECT_LE(levelCard->width(), 820);
        EXPECT_EQ(root->findChild<QQuickItem*>(QStringLiteral("otherPlanets"))->property("text").toString(),
                  QStringLiteral("1 more planet at other table sizes"));
        EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("theaterSpinner"))->isVisible());
        EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("albumHint"))->isVisible());
        // Three of the six listed files have seen entries in fill(), hence "3 of 6".
        EXPECT_EQ(screen.vm->theaterSubtitle(), QStringLiteral("3 of 6 seen"));
    }
}

// No fill(), so the wallet has no entries. The list request then fails, and the page shows both
// its empty-album hint and the theater's offline message, while hiding the other-planets line.
TEST(TrophyCaseScreen, AnEmptyCaseOfflineShowsTheHintAndTheOfflineMessage) {
    TrophyCaseScreenScreen screen;
    screen.model();
    QmlHarness harness;
    QObject* root = screen.load(harness, false, QSize(900, 900));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    screen.listDone(TheaterServices::Videos::failure(std::make_exception_ptr(std::runtime_error("offline"))));
    QmlHarness::settle(200);
    EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("theaterOffline"))->isVisible());
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("theaterSpinner"))->isVisible());
    EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("albumHint"))->isVisible());
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("otherPlanets"))->isVisible());
    harness.savePng(harness.grab(), "trophycase", "trophy-case-empty");
    screen.scrollTo(root, "theaterHeader");
    harness.savePng(harness.grab(), "trophycase", "trophy-case-offline");
}

// A chosen video covers the column with the player. It shows a spinner while the file request is
// pending and an error once it fails, and stopVideo() makes the overlay inactive again.
TEST(TrophyCaseScreen, ThePlayerCoversTheColumnWhileAVideoIsChosen) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        TrophyCaseScreenScreen screen;
        screen.fill();
        screen.model();
        QmlHarness harness;
        QObject* root = screen.load(harness, compact, compact ? QSize(440, 900) : QSize(900, 900));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        screen.listDone(TheaterServices::Videos::success(screen.videos()));
        QmlHarness::settle(100);
        // Chooses the video by file name on the view model itself, not by clicking a tile.
        screen.vm->play(QStringLiteral("lion-50.mp4"));
        QmlHarness::settle(300);
        auto* spinner = root->findChild<QQuickItem*>(QStringLiteral("videoSpinner"));
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        harness.savePng(harness.grab(), "trophycase", compact ? "theater-loading-compact" : "theater-loading");
        // Answers the pending file request with a failure, which turns the spinner into the error
        // message.
        screen.fileDone(TheaterServices::File::failure(std::make_exception_ptr(std::runtime_error("404"))));
        QmlHarness::settle(300);
        EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("videoError"))->isVisible());
        harness.savePng(harness.grab(), "trophycase", compact ? "theater-error-compact" : "theater-error");
        screen.vm->stopVideo();
        QmlHarness::settle(300);
        auto* overlay = root->findChild<QQuickItem*>(QStringLiteral("playerOverlay"));
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->property("active").toBool());
    }
}

// Once with sharing allowed and once with the app-review flag set. The postcard viewer's canShare
// must be the opposite of that flag.
TEST(TrophyCaseScreen, AnAlbumPostcardOpensLargerAndAppReviewHidesItsSharing) {
    for (const bool review : {false, true}) {
        TrophyCaseScreenScreen screen;
        screen.fill();
        // The flag goes into the defaults before model() runs, because the view model is given the
        // defaults when it is built.
        if (review) screen.defaults.set("isAppReview", quorin::DefaultsValue::boolean(true));
        screen.model();
        QmlHarness harness;
        QObject* root = screen.load(harness, false, QSize(900, 900));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        screen.listDone(TheaterServices::Videos::success(screen.videos()));
        screen.scrollTo(root, "albumPostcard");
        if (!review) harness.savePng(harness.grab(), "trophycase", "album");
        auto* button = findItem(qobject_cast<QQuickItem*>(root), QStringLiteral("albumPostcard"));
        ASSERT_NE(button, nullptr) << harness.errors().toStdString();
        // Emits the button's clicked signal directly, with no mouse event, so only the page's
        // handler is tested.
        EXPECT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
        QmlHarness::settle(300);
        ASSERT_NE(screen.vm->openPostcardModel(), nullptr);
        auto* overlay = root->findChild<QQuickItem*>(QStringLiteral("postcardOverlay"));
        ASSERT_NE(overlay, nullptr);
        auto* viewer = overlay->property("item").value<QQuickItem*>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->property("canShare").toBool(), !review);
        if (!review) harness.savePng(harness.grab(), "trophycase", "postcard-open");
        // Emitting the viewer's closed signal must clear the open postcard model.
        QMetaObject::invokeMethod(viewer, "closed");
        QmlHarness::settle(100);
        EXPECT_EQ(screen.vm->openPostcardModel(), nullptr);
    }
}

// With motion reduced, both overlays are fully opaque right after opening. Otherwise they start
// below full opacity and fade in; the final wait checks that the postcard's fade reaches 1.
TEST(TrophyCaseScreen, OverlaysFadeInUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "animated");
        TrophyCaseScreenScreen screen;
        screen.fill();
        screen.model();
        QmlHarness harness;
        QObject* root = harness.loadUrl(kTrophyCaseScreenPage, QSize(900, 900),
                                        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.vm.get())},
                                         {QStringLiteral("reduceMotion"), reduce}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        screen.listDone(TheaterServices::Videos::success(screen.videos()));
        screen.vm->openPostcardAt(0);
        screen.vm->play(QStringLiteral("lion-50.mp4"));
        // Only one round of events, so an animated fade has not yet finished when the opacities
        // are read.
        QCoreApplication::processEvents();
        for (const char* name : {"postcardOverlay", "playerOverlay"}) {
            auto* overlay = root->findChild<QQuickItem*>(QString::fromLatin1(name));
            ASSERT_NE(overlay, nullptr);
            if (reduce)
                EXPECT_EQ(overlay->opacity(), 1) << name;
            else
                EXPECT_LT(overlay->opacity(), 1) << name;
        }
        auto* postcard = root->findChild<QQuickItem*>(QStringLiteral("postcardOverlay"));
        EXPECT_TRUE(waitUntil([&] { return postcard->opacity() == 1; })) << postcard->opacity();
    }
}

// Builds the trophy case from its route and the fixture's context. The built view model reports no
// router of its own, yet after appeared() and close() the fixture's router path ends at the
// profile chooser. The test owns the built view model and deletes it.
TEST(TrophyCaseScreen, TheRouteBuildsTheTrophyCaseAndTheCloseButtonLeavesIt) {
    TrophyCaseScreenScreen screen;
    const auto built = destination(AppRoute::trophyCase(screen.profile), screen.context);
    EXPECT_EQ(built.page, kTrophyCaseScreenPage);
    auto* vm = qobject_cast<TrophyCaseViewModel*>(built.viewModel);
    ASSERT_NE(vm, nullptr);
    EXPECT_FALSE(vm->hasRouter());
    vm->appeared();
    vm->close();
    EXPECT_EQ(screen.router.path().back().kind(), AppRoute::Kind::profileChooser);
    delete built.viewModel;
}

// An opaque red pixel takes the given colour, a half-transparent pixel keeps its alpha of 128, and
// a transparent pixel stays transparent. So only the shape of the picture survives.
TEST(TrophyCaseScreen, AnUnseenPictureIsAOneColourSilhouette) {
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixelColor(2, 2, QColor(200, 30, 40));
    picture.setPixelColor(5, 5, QColor(10, 200, 40, 128));
    const QImage out = TheaterPictureItem::silhouetteOf(picture, QColor(246, 243, 255));
    EXPECT_EQ(out.pixelColor(2, 2), QColor(246, 243, 255));
    EXPECT_EQ(out.pixelColor(5, 5).alpha(), 128);
    EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0);
}

// The shown "xmark" button inside an overlay.
QQuickItem* closeButtonIn(const WindowReader& w, QQuickItem* overlay) {
    // Returns null when there is no overlay, or when no xmark button lies inside it. A click on
    // null then has nothing to hit, and the wait after it fails.
    if (!overlay) return nullptr;
    for (QQuickItem* button : w.ofType("QuietCircleButton"))
        if (button->property("symbol").toString() == QStringLiteral("xmark") && overlay->isAncestorOf(button))
            return button;
    return nullptr;
}

// The window sides the game opens at, smallest to largest.
constexpr int kTrophyCaseSides[] = {400, 558, 870, 1024};

// One window side each, so the sides run side by side.
class TrophyCaseAtEverySide : public testing::TestWithParam<int> {};

// At one window side: the column must show no layout problems at any scroll position. Then the
// player is opened and checked while loading and after failing, then the enlarged postcard, and
// each is closed by its own close button.
TEST_P(TrophyCaseAtEverySide, EveryPartFits) {
    const int side = GetParam();
    const QString s = QString::number(side);
    TrophyCaseScreenScreen screen;
    screen.fill();
    screen.model();
    QmlHarness harness;
    QObject* root = harness.loadUrl(kTrophyCaseScreenPage, QSize(side, side),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.vm.get())}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    screen.listDone(TheaterServices::Videos::success(screen.videos()));
    WindowReader w(harness.window());
    test::pump(300);
    auto* column = w.anyNamed(QStringLiteral("trophyScroller"));
    // An empty string means layoutProblemsWhileScrolling found nothing. Any problem found shows up
    // in the failure message, one per line.
    EXPECT_EQ(test::layoutProblemsWhileScrolling(w, column, "trophycase-sides", "column-" + s).join('\n').toStdString(), "");

    // The player, loading and then failing.
    auto* tile = w.anyNamed(QStringLiteral("theaterTile:lion-50.mp4"));
    w.scrollTo(tile);
    w.click(tile);
    // The file request stays pending after the click, so the player must reach its spinner.
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("videoSpinner")) != nullptr; }));
    test::pump(300);
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-sides", "player-loading-" + s);
    screen.fileDone(TheaterServices::File::failure(std::make_exception_ptr(std::runtime_error("404"))));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("videoError")) != nullptr; }));
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-sides", "player-error-" + s);
    w.click(w.named(QStringLiteral("closeVideo")));
    // The player is gone only once its videoBox no longer exists.
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("videoBox")); }));

    // The enlarged postcard.
    auto* postcard = w.anyNamed(QStringLiteral("albumPostcard"));
    w.scrollTo(postcard);
    w.click(postcard);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("enlargedPostcard")) != nullptr; }));
    test::pump(300);
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-sides", "postcard-" + s);
    // The enlarged postcard's close button is the xmark button found inside it.
    w.click(closeButtonIn(w, w.named(QStringLiteral("enlargedPostcard"))));
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("enlargedPostcard")); }));
}

// One run per side in kTrophyCaseSides, four in all.
INSTANTIATE_TEST_SUITE_P(WindowSides, TrophyCaseAtEverySide, testing::ValuesIn(kTrophyCaseSides));

// Only the dimmed background around an overlay closes it: clicks on what it
// shows leave it open.
struct OverlayScreen : TrophyCaseScreenScreen {
    // Builds a filled case in a 700 by 700 window and answers the video list. The reader is
    // pointed at the harness window only after the page is loaded.
    OverlayScreen() {
        fill();
        model();
        root = harness.loadUrl(kTrophyCaseScreenPage, QSize(700, 700),
                               {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get())}});
        listDone(TheaterServices::Videos::success(videos()));
        w.setWindow(harness.window());
        test::pump(200);
    }
    // Scrolls the item into view first, so the click lands on it rather than on whatever covers
    // that spot.
    void open(const QString& name) {
        QQuickItem* item = w.anyNamed(name);
        w.scrollTo(item);
        w.click(item);
    }
    // Declared before the reader, so the harness outlives it.
    QmlHarness harness;
    QObject* root = nullptr;
    WindowReader w;
};

// Clicks on the video box, its error text and its title must leave the player open. A click in the
// dimmed margin beside the box closes it, and so does the close button.
TEST(TrophyCaseScreen, TheVideoPlayerClosesOnlyFromItsBackground) {
    OverlayScreen screen;
    auto& w = screen.w;
    ASSERT_NE(screen.root, nullptr) << screen.harness.errors().toStdString();
    screen.open(QStringLiteral("theaterTile:lion-50.mp4"));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("videoBox")) != nullptr; }));
    screen.fileDone(TheaterServices::File::failure(std::make_exception_ptr(std::runtime_error("404"))));
    test::pump(300);
    for (const QString& part : {QStringLiteral("videoBox"), QStringLiteral("videoError"), QStringLiteral("videoTitle")}) {
        w.click(w.named(part));
        test::pump(300);
        EXPECT_NE(w.named(QStringLiteral("videoBox")), nullptr) << part.toStdString();
    }
    // Beside the box, level with it, is background.
    ASSERT_NE(w.named(QStringLiteral("videoBox")), nullptr);
    const QRectF box = WindowReader::windowRect(w.named(QStringLiteral("videoBox")));
    // Halfway between the window's left edge and the box, at the box's vertical centre. For a box
    // whose left edge is at 200, the click lands at x 100.
    w.clickAt(QPointF(box.left() / 2, box.center().y()));
    EXPECT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("videoBox")); }));
    // The page title shows again once the player is closed.
    EXPECT_NE(w.text(QStringLiteral("Trophy Case")), nullptr);

    // The close button closes too.
    screen.open(QStringLiteral("theaterTile:lion-50.mp4"));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("closeVideo")) != nullptr; }));
    w.click(w.named(QStringLiteral("closeVideo")));
    EXPECT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("videoBox")); }));
}

// Every shown item of the window with that object name.
void collectNamed(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (!item) return;
    // Invisible items are left out, but their children are still visited.
    if (item->objectName() == name && item->isVisible()) out << item;
    for (QQuickItem* child : item->childItems()) collectNamed(child, name, out);
}

// Two avatars list a video with the same file name but different URLs. Each tile must show its own
// avatar's name as the player title and request its own URL.
TEST(TrophyCaseScreen, ATilePlaysItsOwnEntryWhenAvatarsShareAFileName) {
    TrophyCaseScreenScreen screen;
    screen.fill();
    WalletEntry seen;
    seen.kind = WalletEntry::Kind::seen;
    // A seen entry for the shared file name, added after fill(), so the tiles for that file are
    // playable.
    seen.itemID = "video.win.mp4";
    screen.insert(seen);
    std::string requested;
    // Records the requested URL as well as the callback. It is set before model(), which is given
    // the services.
    screen.services.cachedAwardVideo = [&](const std::string& url, auto done) {
        requested = url;
        screen.fileDone = std::move(done);
    };
    screen.model();
    QmlHarness harness;
    QObject* root = screen.load(harness, false, QSize(870, 870));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    screen.listDone(TheaterServices::Videos::success(
        {{"lion", "win.mp4", "https://example.test/lion/win.mp4", 50},
         {"robot", "win.mp4", "https://example.test/robot/win.mp4", 50}}));
    WindowReader w(harness.window());
    test::pump(300);

    const QString robotName = QString::fromStdString(displayName(AvatarKind::robot));
    const QString lionName = QString::fromStdString(displayName(AvatarKind::lion));
    for (const auto& [name, url] : {std::pair{robotName, "https://example.test/robot/win.mp4"},
                                    std::pair{lionName, "https://example.test/lion/win.mp4"}}) {
        SCOPED_TRACE(name.toStdString());
        QList<QQuickItem*> tiles;
        collectNamed(harness.window()->contentItem(), QStringLiteral("theaterTile:win.mp4"), tiles);
        // Both tiles share an object name, so they are told apart by the label in their model
        // data.
        ASSERT_EQ(tiles.size(), 2);
        QQuickItem* tile = nullptr;
        for (QQuickItem* t : tiles)
            if (t->property("modelData").toMap().value(QStringLiteral("label")).toString().startsWith(name)) tile = t;
        ASSERT_NE(tile, nullptr);
        w.scrollTo(tile);
        w.click(tile);
        ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("videoTitle")) != nullptr; }));
        EXPECT_EQ(w.named(QStringLiteral("videoTitle"))->property("text").toString(), name);
        EXPECT_EQ(requested, url);
        w.click(w.named(QStringLiteral("closeVideo")));
        ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("videoBox")); }));
    }
}

// The enlarged postcard is the award's postcard viewer: only its dimmed backdrop puts it away.
TEST(TrophyCaseScreen, TheEnlargedPostcardClosesOnlyFromItsBackground) {
    OverlayScreen screen;
    auto& w = screen.w;
    ASSERT_NE(screen.root, nullptr) << screen.harness.errors().toStdString();
    screen.open(QStringLiteral("albumPostcard"));
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("enlargedPostcard")) != nullptr; }));
    test::pump(300);
    // The middle of the viewer is on the card.
    w.click(w.named(QStringLiteral("enlargedPostcard")));
    test::pump(300);
    EXPECT_NE(w.named(QStringLiteral("enlargedPostcard")), nullptr);
    // A point near the bottom-left corner of the 700 by 700 window, away from the centred card, on
    // the dimmed backdrop.
    w.clickAt(QPointF(6, 694));
    EXPECT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("enlargedPostcard")); }));
}

// ---- by keyboard ----

// Tab reaches the close button, every seen video of the theater and every postcard of
// the album, in reading order with their rings; the unseen videos, which cannot be
// played, and the records, which do nothing, are passed by. Return opens a video and a
// postcard over the column with the keys on their first control; Tab stays inside
// each, the postcard's share menu takes the keys while it shows, and Escape closes
// one layer at a time with the keys back where it was opened.
class TrophyCaseKeyboard : public testing::TestWithParam<int> {};

// At one window side, walks Tab through the page in the expected order. It then opens a video and
// a postcard by key and checks where the keys land on opening and after each Escape.
TEST_P(TrophyCaseKeyboard, TabReachesTheTheaterAndTheAlbumAndTheirOverlays) {
    const int side = GetParam();
    TrophyCaseScreenScreen screen;
    screen.fill();
    screen.model();
    QmlHarness harness;
    QObject* root = harness.loadUrl(kTrophyCaseScreenPage, QSize(side, side),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(screen.vm.get())}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    screen.listDone(TheaterServices::Videos::success(screen.videos()));
    WindowReader w(harness.window());
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("theaterTile:lion-50.mp4")) != nullptr; }));
    // The expected Tab order. The unseen tiles (lion-90, robot-100 and the owl video) must not
    // appear between these.
    EXPECT_EQ(test::walkProblems(w, {"trophyCase.close", "theaterTile:lion-50.mp4", "theaterTile:lion-100.mp4",
                          "theaterTile:robot-80.mp4", "albumPostcard"}, test::shotAt("trophy-case", side)), "");

    // A video: the player takes the keys on its close button; Escape gives them back.
    ASSERT_TRUE(test::tabTo(w, QStringLiteral("theaterTile:robot-80.mp4"))) << test::keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("videoBox")) != nullptr; }));
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("closeVideo"))) << test::keysOn(w);
    // Fails the pending file request so the player shows its error before its keys are walked.
    screen.fileDone(TheaterServices::File::failure(std::make_exception_ptr(std::runtime_error("404"))));
    // A click on the dimmed edge closes the layer; one on the video box does nothing.
    EXPECT_EQ(test::walkProblems(w, {"closeVideo"}, test::shotAt("trophy-video", side), WindowReader::windowRect(w.named(QStringLiteral("videoBox"))).center()), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("videoBox")); }));
    // Escape returns the keys to the tile the video was opened from.
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("theaterTile:robot-80.mp4"))) << test::keysOn(w);

    // A postcard, its share menu, and back out by Escape.
    ASSERT_TRUE(test::tabTo(w, QStringLiteral("albumPostcard"))) << test::keysOn(w);
    // Space opens a postcard just as Return opens a video.
    w.press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("enlargedPostcard")) != nullptr; }));
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("postcard.close"))) << test::keysOn(w);
    const QPointF onTheCard = WindowReader::windowRect(w.named(QStringLiteral("enlargedPostcard"))).center();
    // Inside the postcard, Tab must cycle only through its close and share buttons. The card's
    // centre is given as the point where a click must not close it.
    EXPECT_EQ(test::walkProblems(w, {"postcard.close", "postcard.share"}, test::shotAt("trophy-postcard", side), onTheCard), "");
    ASSERT_TRUE(test::tabTo(w, QStringLiteral("postcard.share"))) << test::keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("postcard.save")) != nullptr; }));
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("postcard.save"))) << test::keysOn(w);
    // While the share menu shows, the keys stay within its save and copy items.
    EXPECT_EQ(test::walkProblems(w, {"postcard.save", "postcard.copy"}, test::shotAt("trophy-postcard-share", side), onTheCard), "");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("postcard.save")); }));
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("postcard.share"))) << test::keysOn(w);
    EXPECT_NE(w.named(QStringLiteral("enlargedPostcard")), nullptr) << "Escape closed only the menu";
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("enlargedPostcard")); }));
    EXPECT_TRUE(test::keysReach(w, QStringLiteral("albumPostcard"))) << test::keysOn(w);
    // Closing the postcard by Escape also clears the view model's open postcard.
    EXPECT_EQ(screen.vm->openPostcardModel(), nullptr);
}

// Only the smallest and largest window sides are walked by keyboard.
INSTANTIATE_TEST_SUITE_P(Sides, TrophyCaseKeyboard, testing::Values(400, 1024));

}  // namespace
}  // namespace vornabel
