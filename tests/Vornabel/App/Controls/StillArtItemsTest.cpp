/*
 * Draws still art items (the look backdrop, the explorer portrait and symbol icons) through a QML
 * harness on a black scene, checks pixels of the grabbed images, and saves each grab as a PNG. The
 * inked helper counts non-black pixels in a rectangle, which works only because every scene is
 * laid on black. ManualClockScope puts a manual animation clock in place for its lifetime, so the
 * moving-layer test can step time by hand and see the exact elapsed values.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Vornabel/App/Platform/AnimationClock.hpp"
#include "Vornabel/App/Controls/ExplorerPortraitItem.hpp"
#include "Vornabel/App/Controls/LookBackdropItem.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "support/core/ArtItems.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using vornabel::test::QmlHarness;

namespace {

// QRect bounds are inclusive, so QRect(0, 0, 20, 200) covers x from 0 to 19, which is 20 columns.
int inked(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) != QColor(Qt::black);
    return n;
}

// The animation clock of the test, put back when the test ends.
struct ManualClockScope {
    // The clock member is built before the constructor body runs, and it is destroyed only after
    // the destructor body has cleared the hook, so the hook never points at a dead clock.
    ManualClockScope() { AnimationClock::setCurrentForTesting(&clock); }
    ~ManualClockScope() { AnimationClock::setCurrentForTesting(nullptr); }
    ManualAnimationClock clock;
};

}  // namespace

TEST(StillArtItems, TheBackdropPaintsTheWornBackdropAndNotifiesOnlyOnChange) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle { color: "black"; LookBackdrop { objectName: "backdrop"; anchors.fill: parent } }
    )", QSize(320, 240));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* backdrop = root->findChild<LookBackdropItem*>("backdrop");
    ASSERT_NE(backdrop, nullptr);
    QImage standard = harness.grab();
    harness.savePng(standard, "still-art", "look-backdrop-standard");
    // The top edge of the standard backdrop must be fully opaque and dark.
    EXPECT_EQ(standard.pixelColor(160, 2).alpha(), 255);
    EXPECT_LT(standard.pixelColor(160, 2).lightness(), 80);

    QSignalSpy changes(backdrop, &LookBackdropItem::lookChanged);
    const ShopCatalog& catalog = ShopCatalog::shared();
    std::optional<ShopItem> spiral;
    // If several backdrop items use the spiral style, the last one found is used.
    for (const ShopItem& item : catalog.items(ShopSlot::backdrop))
        if (item.art.style == "spiral") spiral = item;
    ASSERT_TRUE(spiral);
    Look look = Look::standard();
    look.worn[ShopSlot::backdrop] = *spiral;
    backdrop->setProperty("look", QVariant::fromValue(LookValue(look)));
    // Setting an equal look a second time must not notify, so two identical sets give one
    // lookChanged.
    backdrop->setProperty("look", QVariant::fromValue(LookValue(look)));
    EXPECT_EQ(changes.count(), 1);
    const QImage worn = harness.grab();
    harness.savePng(worn, "still-art", "look-backdrop-spiral");
    EXPECT_NE(worn, standard);
}

TEST(StillArtItems, ARoundedBackdropLeavesItsCornersClear) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            LookBackdrop { objectName: "square"; x: 10; y: 10; width: 100; height: 100 }
            LookBackdrop { objectName: "round"; x: 130; y: 10; width: 100; height: 100; cornerRadius: 30 }
            LookBackdrop { objectName: "pill"; x: 250; y: 10; width: 60; height: 100; cornerRadius: 500 }
        }
    )", QSize(320, 120));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    const QImage image = harness.grab();
    harness.savePng(image, "still-art", "look-backdrop-rounded");
    const QColor clear(Qt::black);
    // The square one reaches its corners; the rounded one's corners show what lies behind.
    EXPECT_NE(image.pixelColor(11, 11), clear);
    // Each rounded corner is checked one pixel in: (131, 11) at the top left and (228, 108) at the
    // bottom right of the box that spans x 130 to 229.
    EXPECT_EQ(image.pixelColor(131, 11), clear);
    EXPECT_EQ(image.pixelColor(228, 108), clear);
    EXPECT_NE(image.pixelColor(180, 11), clear);   // the straight edge between the corners
    EXPECT_NE(image.pixelColor(131, 60), clear);
    EXPECT_NE(image.pixelColor(145, 25), clear);   // inside the arc
    // A radius beyond half the side makes a capsule, never a bigger arc.
    EXPECT_EQ(image.pixelColor(252, 14), clear);
    EXPECT_NE(image.pixelColor(251, 60), clear);
    EXPECT_NE(image.pixelColor(280, 11), clear);
}

TEST(StillArtItems, ThePortraitFramesItsAvatarAndLeavesRoomForItsShine) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            ExplorerPortrait {
                objectName: "portrait"; anchors.centerIn: parent
                explorer: "lion"; size: 100; shineLevel: 20; showsBadge: true; isStill: true
            }
        }
    )", QSize(200, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* portrait = root->findChild<ExplorerPortraitItem*>("portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_DOUBLE_EQ(portrait->margin(), 20);
    // The implicit width is the size plus the margin on both sides: 100 + 2 × 20 = 140. Centred in
    // 200, the item spans x 30 to 169, so the first 20 columns must stay black.
    EXPECT_DOUBLE_EQ(portrait->implicitWidth(), 140);
    EXPECT_FALSE(portrait->isAnimating());
    const QImage image = harness.grab();
    harness.savePng(image, "still-art", "portrait-lion-20");
    EXPECT_GT(inked(image, QRect(60, 60, 80, 80)), 3000);  // the lion in its frame
    EXPECT_EQ(inked(image, QRect(0, 0, 20, 200)), 0);       // nothing beyond the item's margin
}

TEST(StillArtItems, MovingLayersFollowTheInjectedClockAndStandStillWhenAsked) {
    ManualClockScope scope;
    // The clock stands at 100 before the item exists, yet elapsed starts at 0, so elapsed counts
    // from the item's start and not from the clock's own value.
    scope.clock.set(100);
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            ExplorerPortrait { objectName: "portrait"; anchors.centerIn: parent; explorer: "robot"; size: 100; shineLevel: 5 }
        }
    )", QSize(200, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* portrait = root->findChild<ExplorerPortraitItem*>("portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->isAnimating());
    EXPECT_DOUBLE_EQ(portrait->elapsed(), 0);
    const QImage start = harness.grab();
    scope.clock.advance(2.0);  // a quarter turn of the stars
    EXPECT_DOUBLE_EQ(portrait->elapsed(), 2.0);
    // The item is asked to repaint so that the grab shows the frame for the new time.
    portrait->update();
    const QImage later = harness.grab();
    EXPECT_NE(start, later);

    // Still, or with reduced motion, the portrait is drawn at rest and asks for no frames.
    for (const char* property : {"isStill", "reduceMotion"}) {
        portrait->setProperty(property, true);
        EXPECT_FALSE(portrait->isAnimating()) << property;
        const QImage rest = harness.grab();
        // Time moves on while the item is at rest, and the image must still match the earlier one.
        scope.clock.advance(1.3);
        portrait->update();
        EXPECT_EQ(rest, harness.grab()) << property;
        EXPECT_EQ(rest, start) << property;  // at rest the first star stands straight above, as at t = 0
        // The property is cleared again so that the next pass tests the other property on its own.
        portrait->setProperty(property, false);
    }
    // Hidden, it asks for no frames either.
    portrait->setVisible(false);
    // Hiding alone, with neither still nor reduced motion set, must also stop the item asking for
    // frames.
    EXPECT_FALSE(portrait->isAnimating());
}

TEST(StillArtItems, SymbolsDrawKnownNamesOnly) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            SymbolIcon { objectName: "star"; x: 0; width: 40; height: 40; name: "star.fill"; color: "gold" }
            SymbolIcon { objectName: "none"; x: 50; width: 40; height: 40; name: "no.such.symbol" }
            SymbolIcon { x: 100; width: 40; height: 40; name: "trophy.fill" }
        }
    )", QSize(150, 40));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_TRUE(root->findChild<QObject*>("star")->property("isKnown").toBool());
    // An unknown name is reported through isKnown and draws nothing at all, while the trophy,
    // which has no colour set, still leaves ink.
    EXPECT_FALSE(root->findChild<QObject*>("none")->property("isKnown").toBool());
    const QImage image = harness.grab();
    harness.savePng(image, "still-art", "symbols");
    EXPECT_GT(inked(image, QRect(0, 0, 40, 40)), 300);
    EXPECT_EQ(inked(image, QRect(50, 0, 40, 40)), 0);
    EXPECT_GT(inked(image, QRect(100, 0, 40, 40)), 300);
}
