#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Symbols/CoinStarShape.hpp"
#include "Vornabel/Art/Symbols/GemShape.hpp"
#include "Vornabel/Art/Symbols/HeartShape.hpp"
#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"

using namespace vornabel;

namespace {

QPointF vertex(const QPainterPath& p, int i) {
    const auto e = p.elementAt(i);
    return {e.x, e.y};
}

void expectNear(QPointF actual, QPointF expected, double tolerance = 0.01) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

}  // namespace

TEST(Shapes, PlumpStarHasItsPointsWhereTheDesignPutsThem) {
    const QPainterPath p = PlumpStarShape{0.5}.path(QRectF(0, 0, 100, 100));
    ASSERT_GE(p.elementCount(), 10);
    expectNear(vertex(p, 0), {50, 4});         // top point; the centre sits 0.08 R low
    expectNear(vertex(p, 5), {50, 79});        // the lowest inner point
    expectNear(vertex(p, 4), {79.39, 94.45});  // lower outer points
    expectNear(vertex(p, 6), {20.61, 94.45});
    EXPECT_GT(vertex(p, 1).x(), 50);  // clockwise on screen: the first inner vertex is upper right
    EXPECT_LT(vertex(p, 1).y(), 54);
}

TEST(Shapes, SparkleTouchesTheMiddlesOfItsSquareInAWideRectangle) {
    const QPainterPath p = SparkleShape::path(QRectF(0, 0, 100, 60));
    ASSERT_GE(p.elementCount(), 8);
    expectNear(vertex(p, 0), {50, 0});
    expectNear(vertex(p, 2), {80, 30});  // 20 points inside the right side
    expectNear(vertex(p, 6), {20, 30});
    const double d = 8.4 * std::numbers::sqrt2 / 2;
    expectNear(vertex(p, 1), {50 + d, 30 - d});
}

TEST(Shapes, CoinStarSitsALittleLowWithItsInnerRadiusAt45Percent) {
    const QPainterPath p = CoinStarShape::path(QRectF(0, 0, 100, 100));
    expectNear(vertex(p, 0), {50, 4});
    expectNear(vertex(p, 5), {50, 54 + 22.5});
}

TEST(Shapes, HeartLivesInTheCentredSquare) {
    const QPainterPath p = HeartShape::path(QRectF(0, 0, 200, 100));
    const QRectF bounds = p.controlPointRect();
    EXPECT_NEAR(bounds.left(), 50, 1e-9);
    EXPECT_NEAR(bounds.right(), 150, 1e-9);
    expectNear(vertex(p, 0), {100, 97});  // the bottom tip
}

TEST(Shapes, GemShouldersGoFromRectangleToRhombus) {
    const QRectF r(10, 20, 100, 50);
    const QPolygonF flat = GemShape{0}.path(r).toFillPolygon();
    EXPECT_EQ(flat.boundingRect(), r);
    EXPECT_TRUE(flat.contains(QPointF(10, 20)));
    EXPECT_TRUE(flat.contains(QPointF(110, 45)));  // the extra vertex in the middle of the right side
    const QPolygonF rhombus = GemShape{0.5}.path(r).toFillPolygon();
    // The flat edges collapse to the points at the top and bottom middles.
    EXPECT_EQ(rhombus.boundingRect(), r);
    EXPECT_TRUE(rhombus.contains(QPointF(60, 20)));
    EXPECT_TRUE(rhombus.contains(QPointF(60, 70)));
    EXPECT_TRUE(rhombus.contains(QPointF(10, 45)));
    EXPECT_FALSE(rhombus.containsPoint(QPointF(12, 22), Qt::OddEvenFill));
}

TEST(Shapes, GemFacetsRunFromTheTableToTheOuterCorners) {
    const QRectF r(0, 0, 100, 80);
    const QPolygonF outer = GemShape{0.25}.path(r).toFillPolygon();
    // Table 0.5: the table gem spans 25…75 × 20…60, then six segments out to the corners.
    const auto parts = GemFacetsShape{0.25, 0.5}.path(r).toSubpathPolygons();
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_EQ(parts[0].boundingRect(), QRectF(25, 20, 50, 40));
    const QPointF inner[] = {{37.5, 20}, {62.5, 20}, {75, 40}, {62.5, 60}, {37.5, 60}, {25, 40}};
    for (int s = 0; s < 6; ++s) {
        ASSERT_EQ(parts[static_cast<std::size_t>(s) + 1].size(), 2);
        expectNear(parts[static_cast<std::size_t>(s) + 1][0], inner[s]);
        expectNear(parts[static_cast<std::size_t>(s) + 1][1], outer[s]);
    }
    // Table 0: every segment starts at the centre.
    const auto point = GemFacetsShape{0.25, 0}.path(r).toSubpathPolygons();
    for (std::size_t s = 1; s < point.size(); ++s) expectNear(point[s][0], {50, 40});
    // The outline of the whole gem is not part of the facets.
    EXPECT_EQ((GemFacetsShape{0.25, 1}.path(r).toSubpathPolygons()[0].boundingRect()), r);
}
