// The mission review and the fact review over a real store: what they load,
// their close buttons, the certificate and its two ways out, and pictures.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Screens/Mission/MissionReviewViewModel.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"
#include "tests/Vornabel/Screens/Mission/MissionWindowSupport.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;
using test::grabItem;

// Builds a store with one profile and one mission in it, and opens the mission review on the
// router, so that the route is on the path before any test calls close().
struct ReviewStore : test::ScreenFixture {
    ReviewStore() : ScreenFixture({.firstId = 0x5000}) {
        profile = mia(12);
        // The summary the first test expects matches three of these values: 30 questions, 0.9
        // shown as 90%, and 245 shown as 4m 5s (4 × 60 + 5).
        mission = Mission{*quorin::Uuid::parse("BBBBBBBB-2222-4333-8444-555555555555"), profile.id, "*",
                          800000000, 30, 60, 52, 245, 0.9};
        mission.insert(ctx());
        // Puts missionReview last on the router's path; each close() test then checks that it
        // leaves this route for the one below it.
        router.showMissionReview(profile, mission);
    }
    StoreContext& ctx() { return store(); }
    // Banks a wallet entry tied to this mission's id and timestamp, which is where the review
    // reads its coins from: after earn(415) missionCoins() is 415, and without earn it is -1.
    void earn(std::int64_t coins) {
        WalletEntry e;
        e.missionId = mission.id;
        e.coins = coins;
        e.timestamp = mission.timestamp;
        bank(profile, e);
    }

    Profile profile;
    Mission mission;
};

TEST(MissionReviewScreen, LoadsTheCoinsShowsTheCardsAndClosesThroughTheRouter) {
    // Runs once for the regular layout and once for the compact layout; each pass makes a new
    // store, so both start from the same route.
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "regular");
        ReviewStore store;
        store.earn(415);
        MissionReviewViewModel vm(store.profile, store.mission, store.context, &store.defaults, "en_US");
        // Until the QML screen has taken the view model, the view model has no router, so close()
        // leaves missionReview on the path.
        EXPECT_FALSE(vm.showsCoins());
        EXPECT_FALSE(vm.hasRouter());
        vm.close();  // no router yet: nothing happens
        EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::missionReview);

        QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MissionReview.qml")),
                                        compact ? QSize(440, 900) : QSize(820, 900),
                                        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)},
                                         {QStringLiteral("isCompact"), compact}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        // Loading MissionReview.qml with this view model is what gives it a router; only after
        // this does close() navigate.
        EXPECT_TRUE(vm.hasRouter());
        EXPECT_EQ(vm.missionCoins(), 415);
        EXPECT_EQ(vm.starCount(), 2);
        EXPECT_EQ(vm.summaryText(), QStringLiteral("30 questions \u00B7 90% \u00B7 4m 5s"));
        QmlHarness::settle(200);
        harness.savePng(harness.grab(), "mission", compact ? "review-compact" : "review");

        auto* share = root->findChild<QQuickItem*>(QStringLiteral("shareButton"));
        ASSERT_NE(share, nullptr);
        EXPECT_TRUE(share->isVisible());

        // Now that there is a router, close() drops the review, and the route below it,
        // profileChooser, comes back on top.
        vm.close();
        EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::profileChooser);
    }
}

// Checks the certificate's size and the two ways it leaves the screen: saved to a file and copied
// to the clipboard.
TEST(MissionReviewScreen, TheCertificateIsSevenHundredPointsAndCanBeSavedOrCopied) {
    ReviewStore store;
    store.earn(415);
    MissionReviewViewModel vm(store.profile, store.mission, store.context, &store.defaults, "en_US");
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MissionReview.qml")),
                                    QSize(440, 700), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)},
                                                      {QStringLiteral("isCompact"), true}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* certificate = root->findChild<QQuickItem*>(QStringLiteral("certificate"));
    ASSERT_NE(certificate, nullptr);
    // The certificate keeps its fixed 700 by 700 size even though the window is only 440 wide.
    EXPECT_EQ(certificate->width(), 700);
    EXPECT_EQ(certificate->height(), 700);
    QmlHarness::settle(200);

    // Grabbing at twice the item's size gives a 1400 by 1400 picture, the size that saving is then
    // expected to keep.
    const QImage picture = grabItem(certificate, QSize(1400, 1400));  // a density-2 screen
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1400, 1400));
    const QImage shown = grabItem(certificate, QSize(700, 700));
    harness.savePng(shown, "mission", "certificate");

    const QString file = QString::fromStdString((store.dir / "Mission.png").string());
    // A save succeeds only with a picture that is not null and a local-file URL; the two calls
    // below, with an empty image and with an https URL, each return false.
    EXPECT_TRUE(vm.saveCertificate(QVariant::fromValue(picture), QUrl::fromLocalFile(file)));
    EXPECT_EQ(QImage(file).size(), QSize(1400, 1400));
    EXPECT_FALSE(vm.saveCertificate(QVariant::fromValue(QImage()), QUrl::fromLocalFile(file + "2")));
    EXPECT_FALSE(vm.saveCertificate(QVariant::fromValue(picture), QUrl(QStringLiteral("https://example.test/x.png"))));
    // Copying uses the 700 by 700 grab, and the clipboard then holds an image of that size.
    EXPECT_TRUE(vm.copyCertificate(QVariant::fromValue(shown)));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(700, 700));
}

TEST(MissionReviewScreen, AppReviewHidesShareAndAMissionWithoutCoinsShowsNoCoinLine) {
    ReviewStore store;
    // Sets the isAppReview default before the view model is built, which hides the share button;
    // earn() is not called, so the mission has no coins to show.
    store.defaults.set("isAppReview", quorin::DefaultsValue::boolean(true));
    MissionReviewViewModel vm(store.profile, store.mission, store.context, &store.defaults, "en_US");
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MissionReview.qml")),
                                    QSize(820, 900), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_TRUE(vm.isAppReview());
    EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("shareButton"))->isVisible());
    EXPECT_EQ(vm.missionCoins(), -1);
    EXPECT_FALSE(vm.showsCoins());
}

// A fact is reviewed over the mission review that the fixture already opened, so closing it goes
// back to missionReview.
TEST(FactReviewScreen, ShowsTheFactAndClosesThroughTheRouter) {
    ReviewStore store;
    // With 7 and 8 the equation text is "7 × 8 = 56"; the chips are attempts, correct and streak,
    // in that order.
    FactTrainer::FactState fact({7, 8});
    fact.attempts = 12;
    fact.correct = 9;
    fact.streak = 4;
    fact.masteryScore = 0.8;
    fact.lastSeen = 800000000;
    store.router.showFact(store.profile, fact);
    FactViewModel vm(store.profile, fact, store.context, "en_US");
    EXPECT_EQ(vm.look().explorer(), QStringLiteral("lion"));
    EXPECT_EQ(vm.equationText(), QStringLiteral("7 \u00D7 8 = 56"));
    EXPECT_EQ(vm.starCount(), 2);
    EXPECT_EQ(vm.chips(), (QStringList{QStringLiteral("12 tries"), QStringLiteral("9 right"), QStringLiteral("Streak 4")}));
    // Both layouts are only loaded and shot here; the view model and its router are shared by both
    // passes.
    for (const bool compact : {false, true}) {
        QmlHarness harness;
        QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/FactReview.qml")),
                                        compact ? QSize(440, 1000) : QSize(820, 1000),
                                        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)},
                                         {QStringLiteral("isCompact"), compact}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        QmlHarness::settle(200);
        harness.savePng(harness.grab(), "mission", compact ? "fact-review-compact" : "fact-review");
    }
    vm.close();
    EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::missionReview);
}

// The item showing this text inside the screen's scrolling content (the
// certificate, kept out of sight for sharing, holds the same texts).
QQuickItem* scrolledText(QQuickItem* item, const QString& text) {
    // Matches a visible item whose text is exactly the given one, and only if some ancestor is a
    // Flickable, so the certificate's copy of the same text is skipped.
    if (item->property("text").toString() == text && item->isVisible()) {
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
            if (p->inherits("QQuickFlickable")) return item;
    }
    // The search is depth first and returns the first match; an item with matching text but no
    // Flickable above it does not stop the search.
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = scrolledText(child, text)) return found;
    return nullptr;
}

// Both review screens at every window side the game opens: nothing cut, covered
// or drawn over another, and "Close", scrolled to with the wheel and clicked,
// closes the screen.
TEST(MissionReviewScreen, BothReviewsFitEverySideAndCloseWithTheMouse) {
    // Square windows at four sides, the narrowest first, each checked for both reviews in its own
    // scope so that stores and harnesses do not carry over.
    for (const int side : {400, 558, 870, 1024}) {
        SCOPED_TRACE(side);
        const QString name = QString::number(side);
        {
            ReviewStore store;
            // A long name, so the commander's label and value cannot fit on one line and have to
            // stack.
            store.profile.name = "Maximiliana Theodora";
            store.earn(415);
            MissionReviewViewModel vm(store.profile, store.mission, store.context, &store.defaults, "en_US");
            QmlHarness harness;
            QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/MissionReview.qml")),
                                            QSize(side, side), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
            ASSERT_NE(root, nullptr) << harness.errors().toStdString();
            test::WindowReader w(harness.window());
            test::pump(400);
            EXPECT_EQ(test::problems(w), "") << "mission review";
            w.shoot("mission", "review-" + name);
            QQuickItem* const content = harness.window()->contentItem();
            // A label and a value too wide to share a line stand one under the other, whole.
            for (const char* text : {"Mission Commander", "Maximiliana Theodora", "Avg Answer Time"}) {
                QQuickItem* shown = scrolledText(content, QString::fromUtf8(text));
                ASSERT_NE(shown, nullptr) << text;
                // A stacked text must be shown whole: not truncated, and no wider than its parent,
                // with half a pixel allowed for rounding.
                EXPECT_FALSE(shown->property("truncated").toBool()) << text;
                EXPECT_LE(shown->width(), shown->parentItem()->width() + 0.5) << text;
            }
            ASSERT_NE(scrolledText(content, QStringLiteral("Avg Answer Time")), nullptr);
            // Scrolls to the last row of the list, checks the layout there, and then scrolls on to
            // Close, so both positions are checked for problems.
            ASSERT_TRUE(w.scrollTo(scrolledText(content, QStringLiteral("Avg Answer Time"))));
            EXPECT_EQ(test::problems(w), "") << "mission review, scrolled";
            w.shoot("mission", "review-end-" + name);
            ASSERT_TRUE(w.scrollTo(scrolledText(content, QStringLiteral("Close"))));
            EXPECT_EQ(test::problems(w), "") << "mission review, at the end";
            // Clicking the scrolled-to Close must close the review through the router, just as
            // close() does.
            w.click(scrolledText(content, QStringLiteral("Close")));
            EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::profileChooser);
        }
        {
            ReviewStore store;
            // Big counts and a two-digit fact make the widest chips and equation the test can
            // expect, to check that they still fit the narrowest window.
            FactTrainer::FactState fact({12, 12});
            fact.attempts = 1234;
            fact.correct = 1200;
            fact.streak = 321;
            fact.masteryScore = 0.95;
            fact.lastSeen = 800000000;
            store.router.showFact(store.profile, fact);
            FactViewModel vm(store.profile, fact, store.context, "en_US");
            QmlHarness harness;
            QObject* root = harness.loadUrl(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/Screens/Mission/FactReview.qml")),
                                            QSize(side, side), {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm)}});
            ASSERT_NE(root, nullptr) << harness.errors().toStdString();
            test::WindowReader w(harness.window());
            test::pump(400);
            EXPECT_EQ(test::problems(w), "") << "fact review";
            w.shoot("mission", "fact-review-" + name);
            // The fact review is searched with anyText rather than scrolledText; Notes sits
            // further down, so it is scrolled to before Close.
            ASSERT_TRUE(w.scrollTo(w.anyText(QStringLiteral("Notes"))));
            EXPECT_EQ(test::problems(w), "") << "fact review, scrolled";
            w.shoot("mission", "fact-review-notes-" + name);
            ASSERT_TRUE(w.scrollTo(w.anyText(QStringLiteral("Close"))));
            EXPECT_EQ(test::problems(w), "") << "fact review, at the end";
            w.click(w.anyText(QStringLiteral("Close")));
            EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::missionReview);
        }
    }
}

}  // namespace
}  // namespace vornabel
