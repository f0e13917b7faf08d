// The trophy case in the real game, by mouse and keyboard: opened from the launch
// pad, left by its close button and by Escape, kept in place while the store
// changes under it, and played with the keys alone.
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <cmath>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
namespace {

// The launch pad is on top (perhaps scrolled, so its close button may be out of sight).
bool trophyCaseRealInputOnLaunchPad(const WindowReader& w) {
    const QQuickItem* close = w.anyNamed(QStringLiteral("launchPad.close"));
    return close && close->isVisible() && !w.text(QStringLiteral("Trophy Case"));
}

// What the theater says without the network, which the game under test never has.
QString trophyCaseRealInputOffline() {
    return QStringLiteral("The theater needs the internet to open. Try again when you\u2019re online.");
}

void openTrophies(WindowReader& w) {
    w.click(w.anyNamed(QStringLiteral("launchPad.trophies")));
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Trophy Case")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
}

TEST(TrophyCaseRealInput, OpensFromTheLaunchPadAndLeavesByCloseAndEscape) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    openTrophies(w);
    EXPECT_NE(w.text(QStringLiteral("Level 0 \u00B7 Recruit")), nullptr);
    EXPECT_NE(w.text(QStringLiteral("0 trophies")), nullptr);
    // No network in the game under test: the theater says so.
    const QString offline = trophyCaseRealInputOffline();
    // The theater tries the network on a worker first: late on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return w.anyText(offline) != nullptr; }, 30000));
    w.scrollTo(w.anyText(offline));
    EXPECT_NE(w.text(offline), nullptr);
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-real", "theater-offline");

    w.click(w.named(QStringLiteral("trophyCase.close")));
    EXPECT_TRUE(waitUntil([&] { return trophyCaseRealInputOnLaunchPad(w); }));
    openTrophies(w);
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return trophyCaseRealInputOnLaunchPad(w); }));
    EXPECT_TRUE(eventually([&] { return game.window()->title().toStdString(); }, std::string("Ada")));
}

// A mission's trophies committed while the case is open and scrolled: the column
// stays where it was and the tiles that stay are the same items, showing their new state.
TEST(TrophyCaseRealInput, AStoreCommitWhileScrolledKeepsThePlaceAndTheTiles) {
    TempDir dir;
    GameSession game({.folder = dir.path(), .side = 558});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    openTrophies(w);
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("repeatable:perfect")) != nullptr; }));
    w.scrollTo(w.anyNamed(QStringLiteral("repeatable:perfect")));
    w.settle();
    QQuickItem* scroller = w.anyNamed(QStringLiteral("trophyScroller"));
    ASSERT_NE(scroller, nullptr);
    const double scrolled = scroller->property("contentY").toDouble();
    ASSERT_GT(scrolled, 100);

    QPointer<QQuickItem> perfect = w.named(QStringLiteral("repeatable:perfect"));
    QPointer<QQuickItem> firstFlight = w.anyNamed(QStringLiteral("milestone:first-flight"));
    QPointer<QQuickItem> tour = w.anyNamed(QStringLiteral("secret:secret-tour"));
    QPointer<QQuickItem> planet = w.anyNamed(QStringLiteral("planet:3"));
    ASSERT_TRUE(perfect && firstFlight && tour && planet);
    ASSERT_EQ(w.text(QStringLiteral("\u00D71")), nullptr);
    const QString tourName = QString::fromStdString(TrophyInfo::info("secret-tour")->name);
    ASSERT_EQ(w.anyText(tourName), nullptr);

    StoreContext& store = game.app().store().mainContext();
    const auto profiles = ProfileRecord::fetchAll(store);
    ASSERT_EQ(profiles.size(), 1u);
    WalletEntry earned;
    earned.id = store.uuids().make();
    earned.profileId = profiles[0].profile().id;
    earned.missionId = store.uuids().make();
    earned.kind = WalletEntry::Kind::earned;
    earned.timestamp = store.clock().now();
    const std::string planet3 = "planet-3@" + std::to_string(profiles[0].profile().maxFactor);
    earned.detail.trophies = {{"first-flight", 250}, {"perfect", 250}, {planet3, 100}, {"secret-tour", 500}};
    (void)earned.insert(store);
    store.save();

    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("\u00D71")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
    w.settle();
    EXPECT_EQ(scroller->property("contentY").toDouble(), scrolled);
    ASSERT_TRUE(perfect && firstFlight && tour && planet);
    EXPECT_EQ(w.named(QStringLiteral("repeatable:perfect")), perfect.data());
    EXPECT_EQ(perfect->property("count").toDouble(), 1);
    EXPECT_TRUE(firstFlight->property("isEarned").toBool());
    EXPECT_TRUE(planet->property("earned").toBool());
    EXPECT_EQ(w.anyNamed(QStringLiteral("secret:secret-tour")), tour.data());
    EXPECT_NE(w.anyText(tourName), nullptr);
    EXPECT_EQ(scroller->property("contentY").toDouble(), scrolled);
    EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
    w.shoot("trophycase-real", "after-commit");
}

// With the keys alone: the case opened from the launch pad with the keys on its close
// button, the records scrolled by Page Down, a postcard of the album opened by Return
// (the records under it stay put) and put away by Escape with the keys back on it, and
// Escape back to the launch pad's "Trophies". No mouse event reaches the window.
TEST(TrophyCaseRealInput, APostcardOpenedAndClosedWithTheKeysAlone) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    StoreContext& store = game.app().store().mainContext();
    Profile ada;
    ada.id = quorin::Uuid::random();
    ada.name = "Ada";
    ada.avatarSymbolName = "lion";
    ada.save(store);
    WalletEntry card;
    card.id = store.uuids().make();
    card.profileId = ada.id;
    card.kind = WalletEntry::Kind::used;
    card.itemID = "fun.postcard";
    card.timestamp = store.clock().now();
    Postcard postcard;
    postcard.date = 700000000;
    postcard.taken = 700000000;
    postcard.explorer = "lion";
    postcard.stars = 3;
    postcard.coins = 120;
    postcard.questions = 20;
    card.detail.postcard = postcard;
    (void)card.insert(store);
    store.save();

    ASSERT_TRUE(waitUntil([&] { return w.anyNamed(QStringLiteral("chooser.card.Ada")) != nullptr; }));
    ASSERT_TRUE(tabTo(w, QStringLiteral("chooser.card.Ada"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("launchPad.close")) != nullptr; }));
    ASSERT_TRUE(tabTo(w, QStringLiteral("launchPad.trophies"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Trophy Case")) != nullptr; }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("trophyCase.close"))) << keysOn(w);

    // The theater's answer comes from a worker, late on a loaded machine, and changes the
    // column's height: the records are read once it is in.
    ASSERT_TRUE(waitUntil([&] { return w.anyText(trophyCaseRealInputOffline()) != nullptr; }, 30000));

    // The records hold no control: Page Down and Home scroll them.
    QQuickItem* scroller = w.anyNamed(QStringLiteral("trophyScroller"));
    ASSERT_NE(scroller, nullptr);
    w.press(Qt::Key_PageDown);
    EXPECT_TRUE(waitUntil([&] { return scroller->property("contentY").toDouble() > 100; }));
    EXPECT_EQ(keysOn(w), "trophyCase.close") << "scrolling keeps the focus";
    w.press(Qt::Key_Home);
    EXPECT_TRUE(waitUntil([&] { return scroller->property("contentY").toDouble() == 0; }));

    ASSERT_TRUE(tabTo(w, QStringLiteral("albumPostcard"))) << keysOn(w);
    EXPECT_TRUE(waitUntil([&] { return w.isShown(focused(w)); })) << "Tab brings the postcard into view";
    // The records stay where they are under the postcard: the keys are the postcard's, and
    // the column keeps its height while out of sight.
    const double under = scroller->property("contentY").toDouble();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named(QStringLiteral("enlargedPostcard")) != nullptr; }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("postcard.close"))) << keysOn(w);
    w.press(Qt::Key_End);
    w.press(Qt::Key_PageUp);
    ASSERT_TRUE(w.waitStill());
    EXPECT_EQ(scroller->property("contentY").toDouble(), under);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !w.named(QStringLiteral("enlargedPostcard")); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("albumPostcard"))) << keysOn(w);
    EXPECT_NE(w.text(QStringLiteral("Trophy Case")), nullptr) << "Escape closed only the postcard";

    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return trophyCaseRealInputOnLaunchPad(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("launchPad.trophies"))) << keysOn(w);
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// The records scroll by the keys as every page does: Page Down by most of the view and
// Up by a step, each on a whole pixel so the text stays sharp; End to the very end,
// where the album shows; Home back to the top. The keys stay on the close button.
TEST(TrophyCaseRealInput, TheKeysScrollTheRecordsOnWholePixelsToTheEnd) {
    for (const int side : {400, 558, 1024}) {
        SCOPED_TRACE(side);
        TempDir dir;
        GameSession game({dir.path(), double(side)});
        auto& w = game.reader();
        makeExplorer(w, "Ada");
        ASSERT_TRUE(tabTo(w, QStringLiteral("launchPad.trophies"))) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Trophy Case")) != nullptr; }));
        ASSERT_TRUE(keysReach(w, QStringLiteral("trophyCase.close"))) << keysOn(w);
        QQuickItem* scroller = w.anyNamed(QStringLiteral("trophyScroller"));
        ASSERT_NE(scroller, nullptr);
        // The theater's answer changes the column's height: scroll the settled page.
        ASSERT_TRUE(waitUntil([&] { return w.anyText(trophyCaseRealInputOffline()) != nullptr; }, 30000));
        ASSERT_TRUE(w.waitStill());
        const auto scrolled = [&] { return scroller->property("contentY").toDouble(); };
        const double view = scroller->height();
        const double end = scroller->property("contentHeight").toDouble() - view;
        ASSERT_GT(end, view) << "the records fit the window: nothing to scroll";
        ASSERT_EQ(scrolled(), 0);

        w.press(Qt::Key_PageDown);
        EXPECT_TRUE(eventually(scrolled, std::round(0.9 * view))) << "a view of " << view;
        w.press(Qt::Key_End);
        ASSERT_TRUE(waitUntil([&] { return scrolled() > end - 1; })) << scrolled() << " of " << end;
        EXPECT_EQ(scrolled(), std::floor(end)) << "the end on a whole pixel, never past the records";
        EXPECT_TRUE(w.isShown(w.anyText(QStringLiteral("Postcard Album"))));
        w.press(Qt::Key_Up);
        EXPECT_TRUE(eventually(scrolled, std::floor(end) - 48));
        w.press(Qt::Key_Home);
        EXPECT_TRUE(eventually(scrolled, 0.0));
        EXPECT_EQ(keysOn(w), "trophyCase.close") << "scrolling keeps the keys where they are";
    }
}

}  // namespace
}  // namespace vornabel::test
