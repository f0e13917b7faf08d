/*
 * Checks CoinGlyph's layout numbers, the star outline from CoinStarShape, and the painted coin's
 * colours sampled from a 100 by 60 image, which is also saved to the art output folder for
 * viewing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Vornabel/Art/Symbols/CoinGlyph.hpp"
#include "Vornabel/Art/Symbols/CoinStarShape.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

TEST(CoinGlyph, TakesTheLargestCentredSquareWithItsLineWidths) {
    const QRectF square = CoinGlyph::square(QRectF(0, 0, 100, 60));
    // The side is the shorter one, 60, centred across the 100 width: (100 − 60) / 2 = 20.
    EXPECT_EQ(square, QRectF(20, 0, 60, 60));
    EXPECT_DOUBLE_EQ(CoinGlyph::rimWidth(60), 3);
    EXPECT_DOUBLE_EQ(CoinGlyph::highlightWidth(60), 3.6);
    // Small coins keep half-point lines.
    EXPECT_DOUBLE_EQ(CoinGlyph::rimWidth(8), 0.5);
    EXPECT_DOUBLE_EQ(CoinGlyph::highlightWidth(8), 0.5);
}

TEST(CoinGlyph, StarTipsSitWhereTheShapeSays) {
    const QPainterPath star = CoinStarShape::path(QRectF(0, 0, 100, 100));
    ASSERT_GE(star.elementCount(), 10);
    const auto at = [&](int i) { return QPointF(star.elementAt(i).x, star.elementAt(i).y); };
    // Even elements are the outer tips, starting at the top (50, 4) and going clockwise; odd ones
    // are inner corners, with element 5 on the centre line below. Tips 4 and 6 mirror each other
    // about x = 50 (79.39 and 20.61).
    EXPECT_NEAR(at(0).x(), 50, 1e-9);
    EXPECT_NEAR(at(0).y(), 4, 1e-9);
    EXPECT_NEAR(at(2).x(), 97.55, 0.01);
    EXPECT_NEAR(at(2).y(), 38.55, 0.01);
    EXPECT_NEAR(at(4).x(), 79.39, 0.01);
    EXPECT_NEAR(at(4).y(), 94.45, 0.01);
    EXPECT_NEAR(at(6).x(), 20.61, 0.01);
    EXPECT_NEAR(at(5).x(), 50, 1e-9);
    EXPECT_NEAR(at(5).y(), 76.5, 1e-9);
}

TEST(CoinGlyph, PaintsRimFaceAndStarInTheirColours) {
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CoinGlyph::paint(p, QRectF(0, 0, 100, 60));
    p.end();
    image.save(QString::fromStdString((test::outputFolder("art") / "coin-glyph-100x60.png").string()));
    // Outside the square nothing is drawn.
    EXPECT_EQ(qAlpha(image.pixel(5, 30)), 0);
    // Rim (1.5 in from the edge), face (between rim and star) and star centre.
    const auto near = [](QColor a, QColor b) {
        // Each channel may differ by up to 11 from the palette colour, allowing for antialiasing.
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(near(image.pixelColor(21, 30), Palette::orange)) << image.pixelColor(21, 30).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(50, 52), Palette::gold)) << image.pixelColor(50, 52).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(50, 33), Palette::amber)) << image.pixelColor(50, 33).name().toStdString();
}
