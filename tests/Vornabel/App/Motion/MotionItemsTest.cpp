// The moving items in QML, offscreen: bursts, celebrations, trails and the
// fly-by band, with time from a manual executor. Frames are grabbed to
// test-output/motion-items for a person to look at.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Motion/AvatarFlybyBandItem.hpp"
#include "Vornabel/App/Motion/CelebrationViewItem.hpp"
#include "Vornabel/App/Motion/StarBurstItem.hpp"
#include "Vornabel/App/Motion/SwatchItems.hpp"
#include "Vornabel/App/Motion/TrailPreviewItem.hpp"
#include "support/core/ArtItems.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using vornabel::test::QmlHarness;

namespace {

// Counts the pixels that are not pure black inside area, or in the whole image when area is left
// null. Each scene draws on a black Rectangle, so the count is how much the items under test drew.
// Both edges are inclusive: QRect(0, 0, 100, 100) covers 100 × 100 = 10000 pixels.
int motionItemsInked(const QImage& image, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) != QColor(Qt::black);
    return n;
}

// Builds a fly-by look for the scenes: two everyday cheers and a single victory cheer, so a
// victory always shows "Victory lap!". The burst's two colours are reused for the star cloud, and
// the trail is a visible three-colour ribbon. The celebration uses the given style.
FlybyLook partyFlyby(CelebrationLook::Style celebration) {
    FlybyLook look;
    look.cheers.everyday = {"Zoom!", "Nice one!"};
    look.cheers.victory = {"Victory lap!"};
    look.burst.colors = ShopColor::palette({"#FFD24A", "#4DE3C1"});
    look.starCloud = look.burst;
    look.trail.style.kind = TrailLook::Kind::ribbon;
    look.trail.colors = ShopColor::palette({"#FF5C7A", "#FFD24A", "#4DE3C1"});
    // An invisible trail gets no trail run, so the trail must be visible for anything to show
    // behind the avatar.
    look.trail.isVisible = true;
    look.celebration = CelebrationLook::make(celebration, ShopColor::palette({"#FFD24A", "#4DE3C1", "#FF5C7A"}));
    return look;
}

}  // namespace

TEST(MotionItems, AStarBurstFiresOnChangesOnlyAndCleansUpOnTime) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property int count: 4
            StarBurst { objectName: "burst"; anchors.centerIn: parent; trigger: parent.count }
        }
    )", QSize(400, 400));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* burst = root->findChild<StarBurstItem*>("burst");
    ASSERT_NE(burst, nullptr);
    // Replacing the item's executor means its time moves only on advance(), which makes every
    // grabbed frame repeatable.
    quorin::ManualExecutor executor;
    burst->setExecutor(executor);
    BurstLook look;
    look.style.kind = BurstLook::Kind::confetti;
    look.colors = ShopColor::palette({"#FF5C7A", "#FFD24A", "#4DE3C1"});
    burst->setLook(BurstLookValue(look));
    // The item sizes itself from its overhang, so a burst can spread beyond its centre point
    // without being clipped.
    EXPECT_DOUBLE_EQ(burst->width(), 2 * StarBurstItem::overhang(1));

    // The QML binding hands the item the count 4 as its first trigger, and that value only records
    // where counting starts.
    EXPECT_EQ(burst->burstCount(), 0);  // the starting value fires nothing
    QSignalSpy frames(harness.window(), &QQuickWindow::frameSwapped);
    harness.settle(100);
    EXPECT_LE(frames.count(), 1);  // idle: no redraws
    // Changing the trigger from 4 to 5 fires exactly one burst, synchronously, before any event
    // processing.
    root->setProperty("count", 5);
    EXPECT_EQ(burst->burstCount(), 1);
    EXPECT_TRUE(burst->isAnimating());
    frames.clear();
    // A frame after each frame while the burst flies (a loaded machine draws them late).
    EXPECT_TRUE(test::waitUntil([&] { return frames.count() >= 3; })) << frames.count();
    // Advancing the executor moves the burst's time, and refresh() makes the item draw at that
    // time before the grab.
    executor.advance(0.25);
    burst->refresh();
    const QImage mid = harness.grab();
    harness.savePng(mid, "motion-items", "star-burst-confetti");
    EXPECT_GT(motionItemsInked(mid), 50);
    // The burst is now 0.25 + 0.7 = 0.95 s old, which is past its lifetime, so its removal timer
    // has taken it out.
    executor.advance(0.7);
    EXPECT_EQ(burst->burstCount(), 0);
    // The event loop has to run before the item notices that the last burst is gone and stops
    // asking for frames.
    harness.settle(40);
    EXPECT_FALSE(burst->isAnimating());
    EXPECT_EQ(motionItemsInked(harness.grab()), 0);
    frames.clear();
    harness.settle(100);
    EXPECT_LE(frames.count(), 1);

    // With reduce motion on, a trigger change still arrives but fires no burst.
    burst->setReduceMotion(true);
    root->setProperty("count", 6);
    EXPECT_EQ(burst->burstCount(), 0);
}

TEST(MotionItems, ACelebrationPlaysItsRunAndShowsStillFrames) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property int tick: 0
            CelebrationView { objectName: "show"; anchors.fill: parent; trigger: parent.tick }
        }
    )", QSize(480, 320));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* show = root->findChild<CelebrationViewItem*>("show");
    ASSERT_NE(show, nullptr);
    quorin::ManualExecutor executor;
    show->setExecutor(executor);
    show->setLook(CelebrationLookValue(
        CelebrationLook::make(CelebrationLook::Style::balloons, ShopColor::palette({"#FF5C7A", "#4DE3C1", "#7C5CFF"}))));
    // Until the trigger changes, the view draws nothing.
    EXPECT_EQ(motionItemsInked(harness.grab()), 0);
    root->setProperty("tick", 1);
    // This is 1.2 s into the balloons run, which is well inside its length.
    executor.advance(1.2);
    show->refresh();
    const QImage frame = harness.grab();
    harness.savePng(frame, "motion-items", "celebration-balloons-1.2s");
    EXPECT_GT(motionItemsInked(frame), 500);
    // At 1.2 + 1.6 = 2.8 s the run has ended, so start() reports no run and the next grab is
    // blank.
    executor.advance(1.6);
    EXPECT_FALSE(show->runner().start());
    show->refresh();
    EXPECT_EQ(motionItemsInked(harness.grab()), 0);

    // A still view draws its still frame whether or not a run is going.
    show->setIsStill(true);
    const QImage still = harness.grab();
    harness.savePng(still, "motion-items", "celebration-balloons-still");
    EXPECT_GT(motionItemsInked(still), 500);
}

TEST(MotionItems, TheFlybyFliesItsMovesAndRunsTheVictoryCelebration) {
    // The default locale is fixed so that the shown text does not depend on the machine's
    // settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property int answered: 0
            property int streak: 0
            AvatarFlyby {
                objectName: "flyby"
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: implicitHeight
                explorer: "astronaut"; shineLevel: 5; size: 110
                skyHeight: parent.height
                trigger: parent.answered; streak: parent.streak
            }
        }
    )", QSize(720, 480));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* flyby = root->findChild<QQuickItem*>("flyby");
    auto* band = root->findChild<AvatarFlybyBandItem*>("flybyBand");
    auto* celebration = root->findChild<CelebrationViewItem*>("flybyCelebration");
    ASSERT_TRUE(flyby && band && celebration);
    quorin::ManualExecutor executor;
    // The band takes its deck seed from this source, which yields 42, and that seed is why the
    // expected move below comes from deck(42, 0).
    quorin::ScriptedRandomSource random{{42}};
    band->setExecutor(executor);
    band->setRandomSource(random);
    celebration->setExecutor(executor);
    // The look is set only after the manual executor and random source are in place, so the band
    // and the celebration draw on scripted time.
    flyby->setProperty("look", QVariant::fromValue(FlybyLookValue(partyFlyby(CelebrationLook::Style::fireworks))));
    // The band takes its height from the flyby's implicitHeight. The celebration spans skyHeight,
    // which is the whole 480-pixel window.
    EXPECT_DOUBLE_EQ(band->height(), 242);
    EXPECT_DOUBLE_EQ(celebration->height(), 480);  // reaching up over the screen
    EXPECT_EQ(motionItemsInked(harness.grab()), 0);  // at rest: out of sight

    // The first answer flies the deck's first move.
    root->setProperty("answered", 1);
    harness.settle(10);
    // Answer 1 is the first flight, so its move is entry 0 of the deck built from seed 42.
    EXPECT_EQ(band->move().toStdString(), AvatarFlyby::name(AvatarFlyby::deck(42, 0)[0]));
    executor.advance(0.35);
    band->refresh();
    const QImage flying = harness.grab();
    harness.savePng(flying, "motion-items", "flyby-first-move");
    // The band fills the bottom 242 rows, from y = 238 to y = 479. The flight must ink that strip
    // and leave everything above it black.
    EXPECT_GT(motionItemsInked(flying, QRect(0, 480 - 242, 720, 242)), 500);
    EXPECT_EQ(motionItemsInked(flying, QRect(0, 0, 720, 480 - 242)), 0);

    // A fifth streak step arriving with the answer makes it a victory lap, with the celebration behind.
    QSignalSpy ticks(band, &AvatarFlybyBandItem::celebrationTickChanged);
    root->setProperty("answered", 2);
    // Both properties change before the event loop runs, so the move for answer 2 is chosen with
    // the streak already at 5, and that makes it a victory.
    root->setProperty("streak", 5);
    harness.settle(10);
    EXPECT_EQ(band->move(), "victory");
    EXPECT_EQ(band->cheer(), "Victory lap!");
    // A victory raises the celebration tick exactly once, and the bound celebration view starts
    // its run from that tick.
    EXPECT_EQ(ticks.count(), 1);
    // Fireworks are not a starcloud, so the victory plays as a full celebration run rather than as
    // star-cloud bursts.
    EXPECT_TRUE(celebration->runner().start());
    executor.advance(0.8);
    band->refresh();
    celebration->refresh();
    const QImage victory = harness.grab();
    harness.savePng(victory, "motion-items", "flyby-victory-fireworks");
    // After 0.8 s the fireworks have spread above the band, where the avatar itself never draws.
    EXPECT_GT(motionItemsInked(victory, QRect(0, 0, 720, 480 - 242)), 200);  // fireworks above the band
}

// After each flight of a whole deck the avatar is out of sight, its cheer bubble
// too: a peek ends below the band, and its bubble must not stay on the band's edge.
TEST(MotionItems, BetweenFlightsNothingOfTheAvatarOrItsCheerShows) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property int answered: 0
            AvatarFlyby {
                objectName: "flyby"
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                height: implicitHeight
                explorer: "astronaut"; size: 90
                trigger: parent.answered
            }
        }
    )", QSize(400, 240));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* flyby = root->findChild<QQuickItem*>("flyby");
    auto* band = root->findChild<AvatarFlybyBandItem*>("flybyBand");
    ASSERT_TRUE(flyby && band);
    quorin::ManualExecutor executor;
    quorin::ScriptedRandomSource random{{42}};
    band->setExecutor(executor);
    band->setRandomSource(random);
    flyby->setProperty("look", QVariant::fromValue(FlybyLookValue(partyFlyby(CelebrationLook::Style::starcloud))));
    // Triggers 1 to 8 fly one move each. Every move must ink something 0.4 s in and leave a fully
    // black frame once 3.4 s have passed.
    for (int flight = 1; flight <= 8; ++flight) {
        root->setProperty("answered", flight);
        harness.settle(10);
        // Each failure is labelled with the move that was flying, so a single bad move is easy to
        // spot.
        SCOPED_TRACE(band->move().toStdString());
        executor.advance(0.4);
        band->refresh();
        EXPECT_GT(motionItemsInked(harness.grab()), 0) << "in flight";
        executor.advance(3);  // the flight and its trail are over
        band->refresh();
        const QImage after = harness.grab();
        // Only the frame after a peek is saved, since a peek is the move that ends below the band.
        if (band->move() == "peek") harness.savePng(after, "motion-items", "flyby-after-peek");
        EXPECT_EQ(motionItemsInked(after), 0);
    }
}

TEST(MotionItems, ReduceMotionKeepsTheAvatarAtRest) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property int answered: 0
            AvatarFlyby {
                objectName: "flyby"; anchors.fill: parent
                explorer: "robot"; shineLevel: 3; size: 80; skyHeight: parent.height
                trigger: parent.answered; reduceMotion: true
            }
        }
    )", QSize(400, 176));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* band = root->findChild<AvatarFlybyBandItem*>("flybyBand");
    ASSERT_NE(band, nullptr);
    quorin::ManualExecutor executor;
    band->setExecutor(executor);
    root->findChild<QQuickItem*>("flyby")->setProperty(
        "look", QVariant::fromValue(FlybyLookValue(partyFlyby(CelebrationLook::Style::starcloud))));
    // Each of the three answers would start a flight without reduce motion, yet nothing may be
    // drawn.
    for (int answer = 1; answer <= 3; ++answer) {
        root->setProperty("answered", answer);
        harness.settle(5);
        executor.advance(0.4);
        band->refresh();
        EXPECT_EQ(motionItemsInked(harness.grab()), 0) << answer;
    }
    // Reduce motion also starts no trail run and no victory effect.
    EXPECT_FALSE(band->runner().trailRun());
    EXPECT_EQ(band->victoryTick(), 0);
}

TEST(MotionItems, SwatchesAndTheStillTrailPreview) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            Row {
                spacing: 10
                CelebrationSwatch { objectName: "celebration"; size: 100 }
                TrailSwatch { objectName: "trail"; size: 100 }
                TrailSwatch { objectName: "empty"; size: 100 }
                TrailPreview { objectName: "preview"; size: 160; explorer: "lion"; shineLevel: 2; isStill: true }
            }
        }
    )", QSize(520, 180));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* celebration = root->findChild<CelebrationSwatchItem*>("celebration");
    auto* trail = root->findChild<TrailSwatchItem*>("trail");
    auto* empty = root->findChild<TrailSwatchItem*>("empty");
    auto* preview = root->findChild<TrailPreviewItem*>("preview");
    ASSERT_TRUE(celebration && trail && empty && preview);
    celebration->setLook(CelebrationLookValue(
        CelebrationLook::make(CelebrationLook::Style::rainbow, ShopColor::palette({"#FF5C7A", "#FFD24A", "#4DE3C1"}))));
    const TrailLook ribbon = partyFlyby(CelebrationLook::Style::starcloud).trail;
    trail->setTrail(TrailLookValue(ribbon));
    preview->setTrail(TrailLookValue(ribbon));
    // A swatch holding a trail sizes itself to 100 × 70 for size 100. The swatch with no trail set
    // falls back to 80 × 20.
    EXPECT_EQ(QSizeF(trail->implicitWidth(), trail->implicitHeight()), QSizeF(100, 70));
    EXPECT_EQ(QSizeF(empty->implicitWidth(), empty->implicitHeight()), QSizeF(80, 20));
    EXPECT_FALSE(preview->isAnimating());  // a still preview asks for no frames
    // The preview reads time from a clock rather than an executor, so a manual clock starting at
    // 1000 s stands in for wall time.
    quorin::ManualClock clock(1000);
    preview->setClock(clock);
    const QImage first = harness.grab();
    clock.advance(0.7);
    preview->refresh();
    // Moving the clock 0.7 s forward and refreshing must leave a still preview pixel-for-pixel
    // unchanged.
    EXPECT_EQ(harness.grab(), first);  // still: the same frame whatever the clock
    harness.savePng(first, "motion-items", "swatches-and-still-preview");
    // The Row places the celebration swatch first, at x 0, so this 100 × 100 square is the rainbow
    // swatch.
    EXPECT_GT(motionItemsInked(first, QRect(0, 0, 100, 100)), 300);
    // Turning off isStill makes the preview ask for frames again.
    preview->setIsStill(false);
    EXPECT_TRUE(preview->isAnimating());
}
