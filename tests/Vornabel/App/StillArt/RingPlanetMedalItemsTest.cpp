/*
 * Renders QML still-art items through QmlHarness on a dark Rectangle, checks their implicit sizes
 * and painter state, and samples pixels of the grab. Each grab is saved as a PNG under
 * "still-art-items" for people to look at. Some tests read item properties or static helpers
 * directly, such as ConstellationPainter::cells and LevelChipText. The medal and rollup tests
 * switch the default locale to US English for predictable text and set it back to C at their end.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QQuickItem>
#include <QVariantMap>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/StillArt/AvatarRingPainter.hpp"
#include "Vornabel/App/StillArt/MedalPainters.hpp"
#include "Vornabel/App/StillArt/StarMapPainters.hpp"
#include "support/quick/QmlHarness.hpp"

using vornabel::test::QmlHarness;
using namespace vornabel;

namespace {

QObject* load(QmlHarness& harness, const QByteArray& body, QSize size = {300, 300}) {
    // Every item sits on a Rectangle of #0B1030, so a pixel nothing paints reads exactly that
    // colour, as the unknown-trophy check relies on.
    return harness.loadInline("import QtQuick\nimport Vornabel\nRectangle { color: \"#0B1030\"\n" + body + "\n}", size);
}

template <typename T = QQuickItem>
T* ringPlanetMedalItemsChild(QObject* root, const char* name) {
    // Looks up a descendant by objectName, cast to T; a null root yields nullptr, so a failed load
    // reaches the ASSERT instead of crashing.
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

TEST(RingPlanetMedalItems, PlanetLaysOutBySideAndPaintsItsRingBeyond) {
    QmlHarness harness;
    QObject* root = load(harness, R"(PlanetArt { objectName: "planet"; x: 100; y: 100; size: 100; itemId: "planet.saturn" })");
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* planet = ringPlanetMedalItemsChild(root, "planet");
    ASSERT_NE(planet, nullptr);
    // The implicit size follows size alone (100 × 100), even though the ring paints outside that
    // box.
    EXPECT_EQ(planet->implicitWidth(), 100);
    EXPECT_EQ(planet->implicitHeight(), 100);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "planet");
    // The frame spans 100 to 200 on each axis, so x 233 is 33 px past the right edge and y 127 is
    // 23 px above the centre at 150.
    EXPECT_GT(image.pixelColor(233, 127).red(), 150);  // the ring, past the frame on the right, tilted up
}

TEST(RingPlanetMedalItems, AvatarRingMovesOnlyWhenShineMovesAndNotStill) {
    QmlHarness harness;
    QObject* root = load(harness, R"(
        AvatarRing { objectName: "lion"; x: 100; y: 100; size: 100; isStill: true }
        AvatarRing { objectName: "still"; x: 10; y: 10; size: 60; isStill: true }
        AvatarRing { objectName: "moving"; x: 220; y: 10; size: 60 }
        AvatarRing { objectName: "plain"; x: 220; y: 220; size: 60 })");
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // Each AvatarRing holds an AvatarRingPainter child, which carries the animation and look state
    // read here.
    const auto painterOf = [&](const char* name) { return ringPlanetMedalItemsChild(root, name)->findChild<AvatarRingPainter*>(); };
    // Sets "look" the way QML would, as a QVariant holding a LookValue.
    const auto wear = [&](const char* name, Look look) {
        ringPlanetMedalItemsChild(root, name)->setProperty("look", QVariant::fromValue(LookValue(std::move(look))));
    };
    Look shining = Look::standard();
    shining.shineLevel = 12;
    wear("still", shining);
    wear("moving", shining);
    Look lion = Look::standard();
    lion.explorer = AvatarKind::lion;
    lion.shineLevel = 3;
    lion.worn[ShopSlot::ring] = *ShopCatalog::shared().item("ring.aurora");
    wear("lion", lion);
    ASSERT_NE(painterOf("still"), nullptr);
    // "still" wears the same shining look as "moving" but has isStill set, and that alone keeps it
    // from animating.
    EXPECT_FALSE(painterOf("still")->isAnimating());
    EXPECT_TRUE(painterOf("moving")->isAnimating());
    EXPECT_FALSE(painterOf("plain")->isAnimating());  // no Shine, nothing moves
    EXPECT_EQ(painterOf("lion")->look().look(), lion);
    // The halo reaches beyond the frame, so the painter is larger than the laid-out ring.
    EXPECT_GT(painterOf("moving")->overhang(), 0.34 * 60);
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "moving")->width(), 60);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "avatar-rings");
    // The aurora ring (six colours) glows in its sixth, mint, just outside the frame.
    const QColor halo = image.pixelColor(150, 100 - 8);
    EXPECT_GT(halo.green(), halo.red());
}

TEST(RingPlanetMedalItems, RingGlowTellsItsGlowColour) {
    QmlHarness harness;
    QObject* root = load(harness, R"(
        RingGlow { objectName: "aurora"; size: 80; itemId: "ring.aurora" }
        RingGlow { objectName: "missing"; x: 100; size: 80; itemId: "no.such.ring" })");
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // The aurora ring glows in mint #4DE3C1, the same mint the level bar's dot is checked against
    // below.
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "aurora")->property("glowColor").value<QColor>(), QColor("#4DE3C1"));
    // An unknown id wears the default ring.
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "missing")->property("glowColor").value<QColor>(), QColor("#7C5CFF"));
}

TEST(RingPlanetMedalItems, StarMapPiecesTakeTheirSizes) {
    QmlHarness harness;
    QObject* root = load(harness, R"(
        StarMapPreview { objectName: "preview"; x: 10; y: 10; itemId: "starmap.constellation"; previewWidth: 100; count: 4 }
        MasteredLegendSwatch { objectName: "legend"; x: 150; y: 10; itemId: "starmap.planets" }
        MasteredStarCell { objectName: "cell"; x: 150; y: 60; cellWidth: 40; cellHeight: 40; itemId: "starmap.neon";
                           row: 3; col: 4; number: "12"; fontSize: 17; glows: true }
        Item { x: 10; y: 150; width: 100; height: 100
            Rectangle { x: 0; y: 0; width: 20; height: 20; color: "#333" }
            Rectangle { x: 22; y: 0; width: 20; height: 20; color: "#333" }
            Rectangle { x: 22; y: 22; width: 20; height: 20; color: "#333" }
            ConstellationOverlay { objectName: "overlay"; anchors.fill: parent; itemId: "starmap.constellation"
                mastered: [{row: 3, col: 3}, {row: 3, col: 4}, {row: 4, col: 4}]
                cellWidth: 20; cellHeight: 20; gap: 2; firstFactor: 3 } })");
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // A previewWidth of 100 with count 4 gives a square 98 × 98 preview.
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "preview")->implicitWidth(), 98);
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "preview")->implicitHeight(), 98);
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "legend")->implicitWidth(), 12);
    // The legend swatch is 12 px wide on its own; the cell simply takes its cellWidth of 40.
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "cell")->implicitWidth(), 40);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "star-map");
    // The constellation's line runs between the first two anchors, (17.2, 2.8) and (39.2, 2.8).
    const QColor line = image.pixelColor(10 + 28, 150 + 3);
    const QColor below = image.pixelColor(10 + 28, 150 + 8);
    EXPECT_GT(line.blue(), below.blue() + 20);
}

TEST(RingPlanetMedalItems, ConstellationCellsReadOnlyWholeRowsAndColumns) {
    // Only (3, 4) and (6.0, -2) are whole numbers for both keys; a fractional row, a text row, a
    // missing col and a non-map entry are all dropped.
    const QVariantList list{QVariantMap{{"row", 3}, {"col", 4}}, QVariantMap{{"row", 3.5}, {"col", 4}},
                            QVariantMap{{"row", "x"}, {"col", 1}}, QVariantMap{{"row", 5}},
                            QVariant(7), QVariantMap{{"row", 6.0}, {"col", -2}}};
    const auto cells = ConstellationPainter::cells(list);
    // A row of 6.0 counts as whole and a negative col is kept; the result is a set, so order does
    // not matter.
    EXPECT_EQ(cells, (std::set<StarMapCell>{{3, 4}, {6, -2}}));
}

TEST(RingPlanetMedalItems, KeypadRowTakesItsKeyHeight) {
    QmlHarness harness;
    QObject* root = load(harness, R"(
        KeypadRowPreview { objectName: "row"; x: 0; y: 20; rowWidth: 300; keypadItemId: "keypad.starry-night" }
        ThemedKey { objectName: "submit"; x: 40; y: 200; width: 200; keyHeight: 60; role: ThemedKeyPainter.Submit; text: "Go" })",
                         {300, 300});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // With rowWidth 300 and the starry-night keypad, the row reports 121.5; the submit key takes
    // its keyHeight of 60 as its height.
    EXPECT_DOUBLE_EQ(ringPlanetMedalItemsChild(root, "row")->implicitHeight(), 121.5);
    EXPECT_DOUBLE_EQ(ringPlanetMedalItemsChild(root, "submit")->height(), 60);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "keypad");
    // The key spans x 40 to 240 and y 200 to 260, so (140, 230) is the middle of its face.
    EXPECT_GT(image.pixelColor(140, 230).red(), 200);  // the orange submit face
}

TEST(RingPlanetMedalItems, MedalsAndLevelViews) {
    // The chip's English words and the "×" labels are checked as exact strings, so the default
    // locale is pinned.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlHarness harness;
    QObject* root = load(harness, R"(
        TrophyMedal { objectName: "gold"; x: 10; y: 10; size: 60; symbol: "trophy.fill"; tier: 2; isEarned: true; label: "10×" }
        InfoMedal { objectName: "info"; x: 90; y: 10; size: 60; trophyId: "first-flight"; isEarned: true }
        InfoMedal { objectName: "unknown"; x: 170; y: 10; size: 60; trophyId: "no-such-trophy"; isEarned: true }
        SecretMedal { objectName: "secret"; x: 10; y: 120; size: 60 }
        LevelBar { objectName: "bar"; x: 90; y: 140; width: 100; progress: 0 }
        LevelChipText { id: chip; objectName: "chip"; answers: 310 })",
                         {260, 200});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "gold")->implicitWidth(), 60);
    EXPECT_EQ(ringPlanetMedalItemsChild(root, "bar")->implicitHeight(), 5);
    auto* chip = ringPlanetMedalItemsChild<LevelChipText>(root, "chip");
    ASSERT_NE(chip, nullptr);
    // 310 answers are level 3 with 10 answers into a 200-answer span: progress 10/200, and 190
    // more reach level 4.
    EXPECT_EQ(chip->text().toStdString(), "Level 3 \u00B7 Cadet");
    EXPECT_EQ(chip->spokenText().toStdString(), "Level 3, Cadet. 190 more answers right the first time to level 4.");
    EXPECT_NEAR(chip->progress(), 10.0 / 200.0, 1e-12);
    EXPECT_EQ(LevelChipText::barWidth(true), 30);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "medals");
    // The gold medal covers x 10 to 70 and y 10 to 70, so (40, 20) is on its disc.
    EXPECT_GT(image.pixelColor(40, 20).red(), 200);                 // the gold disc
    EXPECT_EQ(image.pixelColor(200, 40), QColor("#0B1030"));         // an unknown trophy draws nothing
    // The bar begins at (90, 140) and is 5 px tall, so (92, 142) is 2 px inside, where an empty
    // bar still shows its dot.
    EXPECT_EQ(image.pixelColor(92, 142).rgb(), QColor("#4DE3C1").rgb());  // the empty bar's mint dot
    QLocale::setDefault(QLocale::c());
}

TEST(RingPlanetMedalItems, RollupRowStacksClustersAndWraps) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlHarness harness;
    QObject* root = load(harness, R"(
        RollupRow { objectName: "wide"; x: 10; y: 10; width: 280; count: 123; symbol: "star.circle.fill"; size: 40 }
        RollupRow { objectName: "narrow"; x: 10; y: 100; width: 90; count: 123; symbol: "star.circle.fill"; size: 40 }
        RollupRow { objectName: "none"; x: 10; y: 280; width: 90; count: 0; symbol: "star.circle.fill"; size: 40 }
        LevelChip { objectName: "chip"; x: 110; y: 240; answers: 310 })",
                         {300, 320});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // The RollupModel under the wide row splits count 123 into clusters that carry tier, count and
    // label.
    auto* model = ringPlanetMedalItemsChild(root, "wide")->findChild<RollupModel*>();
    ASSERT_NE(model, nullptr);
    const QVariantList clusters = model->clusters();
    // The three clusters are the single top-tier medal labelled "100×", then two medals, then the
    // unlabelled rest.
    ASSERT_EQ(clusters.size(), 3);
    EXPECT_EQ(clusters[0].toMap().value("tier").toInt(), 2);
    EXPECT_EQ(clusters[0].toMap().value("label").toString().toStdString(), "100\u00D7");
    EXPECT_EQ(clusters[1].toMap().value("count").toInt(), 2);
    EXPECT_EQ(clusters[2].toMap().value("label").toString(), QString());
    // 40 + 55.2 + 70.4 and two gaps of 10 fit one row of 280; at 90 each cluster takes a row.
    EXPECT_DOUBLE_EQ(ringPlanetMedalItemsChild(root, "wide")->implicitHeight(), 40);
    // At width 90 each cluster wraps to its own row: 3 × 40 plus 2 gaps of 10 gives 140.
    EXPECT_DOUBLE_EQ(ringPlanetMedalItemsChild(root, "narrow")->implicitHeight(), 3 * 40 + 2 * 10);
    // A count of 0 makes no clusters and so no height.
    EXPECT_DOUBLE_EQ(ringPlanetMedalItemsChild(root, "none")->implicitHeight(), 0);
    auto* chip = ringPlanetMedalItemsChild(root, "chip");
    // The chip must be wider than 38 + 8 + 28 = 74.
    EXPECT_GT(chip->implicitWidth(), 38 + 8 + 28);
    const QImage image = harness.grab();
    harness.savePng(image, "still-art-items", "rollup-and-chip");
    // The first cluster is one gold medal; the last three are bronze.
    const QColor gold = image.pixelColor(10 + 20, 10 + 8);
    EXPECT_GT(gold.red(), 200);
    EXPECT_GT(gold.green(), 150);
    QLocale::setDefault(QLocale::c());
}
