/*
 * Checks the seeded layers that make up a backdrop. Starfield picks a star count from its setting
 * and the canvas area, seeds its random draws from the canvas size, and colours some stars gold.
 * SpiralGalaxy places two arms of dots from one shared sequence. AuroraCurtains gives eight
 * curtains scaled to the canvas. Specks scatter dots from a seed. Reference values pin the exact
 * sequences, so any change to the draw order shows up here.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Scenery/AuroraCurtains.hpp"
#include "Vornabel/Art/Scenery/ScatterDots.hpp"
#include "Vornabel/Art/Scenery/SpiralGalaxy.hpp"
#include "Vornabel/Art/Scenery/Starfield.hpp"

using namespace vornabel;

namespace {

QImage paintStars(const Starfield& field, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    field.paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

}  // namespace

// The cases bear out that the drawn count is the configured count once the area allows it (500 on
// 1024×1024), is cut by a small area (40 on 100×100), never falls below six when the count is
// higher (20×20 and even 0×0 give 6), and never exceeds the count (3 stays 3, 0 stays 0).
TEST(Starfield, DrawsAsManyStarsAsTheAreaAllowsButAtLeastSix) {
    struct Case {
        QSizeF canvas;
        int count;
        int drawn;
    };
    const Case cases[] = {
        {{100, 100}, 110, 40}, {{20, 20}, 110, 6}, {{500, 500}, 3, 3}, {{20, 20}, 3, 3},
        {{1024, 1024}, 500, 500}, {{300, 300}, 0, 0}, {{0, 0}, 110, 6},
    };
    for (const auto& c : cases) {
        const Starfield field{c.count, 7, QColor(Qt::yellow)};
        EXPECT_EQ(field.drawnCount(c.canvas), c.drawn) << c.canvas.width() << " count " << c.count;
        EXPECT_EQ(static_cast<int>(field.stars(c.canvas).size()), c.drawn);
    }
}

TEST(Starfield, SeedsItsDrawsFromTheCanvasSize) {
    // Width and height are truncated before mixing, so 100.9 × 50.2 seeds like 100 × 50: 100 ×
    // 7919 + 50.
    EXPECT_EQ(Starfield::seed({100, 100}), 100u * 7919u + 100u);
    EXPECT_EQ(Starfield::seed({100.9, 50.2}), 100u * 7919u + 50u);
    const auto stars = Starfield{110, 7, QColor(Qt::yellow)}.stars({100, 100});
    // Reference values computed independently: x, y, radius, opacity, then the gold pick (3, 2, 0).
    EXPECT_DOUBLE_EQ(stars[0].center.x(), 12.23349013627577);
    EXPECT_DOUBLE_EQ(stars[0].center.y(), 9.223087064034697);
    EXPECT_DOUBLE_EQ(stars[0].radius, 1.6855729447234493);
    EXPECT_DOUBLE_EQ(stars[0].opacity, 0.9340728295985868);
    EXPECT_FALSE(stars[0].isGold);
    EXPECT_DOUBLE_EQ(stars[1].center.x(), 90.04663809754744);
    EXPECT_FALSE(stars[1].isGold);
    EXPECT_DOUBLE_EQ(stars[2].opacity, 0.3252802167518297);
    EXPECT_TRUE(stars[2].isGold);
    // Every star keeps a radius in [0.4, 2.3] and an opacity in [0.25, 0.95].
    for (const auto& s : stars) {
        EXPECT_GE(s.radius, 0.4);
        EXPECT_LE(s.radius, 2.3);
        EXPECT_GE(s.opacity, 0.25);
        EXPECT_LE(s.opacity, 0.95);
    }
}

TEST(Starfield, TheSameSizePaintsTheSamePixelsAndAnotherSizeAnotherPattern) {
    const Starfield field{110, 7, QColor(255, 210, 74)};
    const QImage a = paintStars(field, {200, 160});
    EXPECT_EQ(a, paintStars(field, {200, 160}));
    const QImage b = paintStars(field, {201, 160});
    // A 201-wide canvas seeds differently, so even the overlapping 200×160 region must differ.
    EXPECT_NE(a, b.copy(0, 0, 200, 160));
}

TEST(Starfield, GoldEveryOnePaintsEveryStarGold) {
    // A goldEvery of 1 makes every star gold, and gold here is pure red.
    const Starfield field{200, 1, QColor(255, 0, 0)};
    for (const auto& s : field.stars({300, 300})) EXPECT_TRUE(s.isGold);
    // No pixel of the picture has more green or blue than the black ground: every star is red.
    const QImage image = paintStars(field, {300, 300});
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_EQ(c.green(), 0);
            EXPECT_EQ(c.blue(), 0);
            lit += c.red() > 0;
        }
    // Requiring over 100 lit pixels keeps the colour check from passing on an empty picture.
    EXPECT_GT(lit, 100);
    // A goldEvery below 1 is read as 1 rather than dividing by zero.
    for (const auto& s : Starfield{20, 0, QColor(Qt::red)}.stars({100, 100})) EXPECT_TRUE(s.isGold);
}

TEST(SpiralGalaxy, TwoArmsOfSoftDotsSharingOneSeededSequence) {
    const auto dots = SpiralGalaxy::dots({400, 300});
    // 320 dots, with the first 160 on arm 0 and the rest on arm 1.
    ASSERT_EQ(dots.size(), 320u);
    EXPECT_EQ(dots[0].arm, 0);
    EXPECT_EQ(dots[160].arm, 1);
    // Reference values: the second arm continues the sequence of the first.
    EXPECT_DOUBLE_EQ(dots[0].center.x(), 256.02488988204163);
    EXPECT_DOUBLE_EQ(dots[0].radius, 8.25);
    EXPECT_DOUBLE_EQ(dots[0].opacity, 0.11);
    EXPECT_DOUBLE_EQ(dots[160].center.x(), 239.7387076453603);
    EXPECT_NEAR(dots[319].center.x(), 309.79993164934206, 1e-9);
    EXPECT_NEAR(dots[319].center.y(), 174.8735483340779, 1e-9);
    EXPECT_NEAR(dots[319].radius, 2.51109375, 1e-12);
}

TEST(BackdropLayers, FirstAccentGoesToArmZeroAndCurtainRowsZeroAndTwo) {
    const QColor a(255, 0, 0), b(0, 0, 255);
    // armColor gives the first accent to arm 0 and the second to arm 1. With a single accent, both
    // arms use it.
    const SpiralGalaxy spiral{{a, b}};
    EXPECT_EQ(spiral.armColor(0), a);
    EXPECT_EQ(spiral.armColor(1), b);
    const AuroraCurtains curtains{{a, b}};
    const auto all = AuroraCurtains::curtains();
    ASSERT_EQ(all.size(), 8u);
    // Curtains come in pairs, so the accents alternate two at a time: rows 0 and 2 (curtains 0, 1,
    // 4, 5) take a and the others take b.
    const QColor expected[] = {a, a, b, b, a, a, b, b};
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(curtains.color(all[i]), expected[i]) << i;
    // One colour serves every arm and curtain.
    EXPECT_EQ(AuroraCurtains{{a}}.color(all[3]), a);
    EXPECT_EQ(SpiralGalaxy{{a}}.armColor(1), a);
}

TEST(BackdropLayers, CurtainsComeInWideAndNarrowPairsThatStartAboveTheCanvas) {
    const auto all = AuroraCurtains::curtains();
    EXPECT_DOUBLE_EQ(all[0].x, 0.02);
    EXPECT_DOUBLE_EQ(all[0].width, 0.44);
    EXPECT_DOUBLE_EQ(all[0].opacity, 0.30 * 0.45);
    EXPECT_DOUBLE_EQ(all[1].x, 0.05 + 0.2 * 0.38);
    EXPECT_DOUBLE_EQ(all[1].length, 0.92 * 0.55);
    EXPECT_DOUBLE_EQ(all[7].opacity, 0.18 * 0.6);
    // Fractions are scaled to the canvas: x 0.02 × 1000 = 20 and right edge (0.02 + 0.44) × 1000 =
    // 460. The path starts at y −10, above the top edge.
    const QPainterPath p = AuroraCurtains::path(all[0], {1000, 500});
    EXPECT_DOUBLE_EQ(p.elementAt(0).x, 20);
    EXPECT_DOUBLE_EQ(p.elementAt(0).y, -10);
    EXPECT_DOUBLE_EQ(p.elementAt(1).x, 460);
    // The first curve ends at (right + sway, length).
    EXPECT_DOUBLE_EQ(p.elementAt(4).x, 460 + 60);
    EXPECT_DOUBLE_EQ(p.elementAt(4).y, 0.55 * 500);
}

TEST(Specks, SameSeedSameDotsAndEveryDotWithinItsRanges) {
    // Specks built with 60, seed 20 and 2.88 give 60 dots. Each radius lies between half of 2.88
    // and 2.88, and each opacity between 0.6 and 1.
    const Specks specks{60, 20, 2.88};
    const auto dots = specks.dots({144, 144});
    ASSERT_EQ(dots.size(), 60u);
    EXPECT_DOUBLE_EQ(dots[0].center.x(), 10.57436015579784);
    EXPECT_DOUBLE_EQ(dots[0].center.y(), 104.42069935525464);
    EXPECT_DOUBLE_EQ(dots[0].radius, 1.8026767315487555);
    EXPECT_DOUBLE_EQ(dots[0].opacity, 0.7445552500501001);
    EXPECT_DOUBLE_EQ(dots[1].center.x(), 130.87370158638467);
    for (const auto& d : dots) {
        EXPECT_GE(d.radius, 0.5 * 2.88);
        EXPECT_LE(d.radius, 2.88);
        EXPECT_GE(d.opacity, 0.6);
        EXPECT_LE(d.opacity, 1.0);
    }
    const auto again = specks.dots({144, 144});
    // Changing only the seed to 21 must move every single dot.
    const auto moved = Specks{60, 21, 2.88}.dots({144, 144});
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].center, again[i].center);
        EXPECT_NE(dots[i].center, moved[i].center);
    }
    // A zero-width canvas or a zero count gives no dots.
    EXPECT_TRUE(specks.dots({0, 144}).empty());
    EXPECT_TRUE((Specks{0, 20, 2}.dots({144, 144}).empty()));
}
