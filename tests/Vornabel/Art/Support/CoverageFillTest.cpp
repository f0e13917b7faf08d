/*
 * Checks CoverageFill's shapes (convex polygons, upper arc bands and capsules) by painting them
 * onto a transparent image and comparing summed alpha with the exact area, sampled pixels with
 * expected coverage, and the whole image with QPainter's antialiased fill of shape.path(). The
 * last test adds a scaled transform, a rotated one, translucent shapes blended in order, and the
 * clip.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Support/CoverageFill.hpp"

using namespace vornabel;

namespace {

QImage coverageFillBlank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// For an opaque fill each pixel's alpha / 255 is the fraction covered, so the sum is the area in
// square pixels.
double coveredArea(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

// The clip from −1000 to 2000 lies far outside each test image, so only the dedicated clip case is
// cut.
QImage fill(const CoverageFill::Shape& shape, int w, int h, const QTransform& world = {}) {
    QImage image = coverageFillBlank(w, h);
    QPainter p(&image);
    p.setWorldTransform(world);
    CoverageFill::paint(p, {shape}, QRectF(-1000, -1000, 3000, 3000));
    return image;
}

QImage painterFill(const QPainterPath& path, int w, int h) {
    QImage image = coverageFillBlank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(path, Qt::white);
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) worst = std::max(worst, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
    return worst;
}

}  // namespace

TEST(CoverageFill, ConvexPolygonsCoverTheirArea) {
    QPolygonF triangle;
    triangle << QPointF(50.3, 4.2) << QPointF(90.7, 95.1) << QPointF(12.9, 80.4);
    const auto shape = CoverageFill::convexPolygon(triangle, Qt::white);
    const QImage image = fill(shape, 100, 100);
    // Half the cross product of two edges: (40.4 × 76.2 + 37.4 × 90.9) / 2 ≈ 3239 pixels, and 0.5
    // % of that is about 16.
    const double area = std::abs((90.7 - 50.3) * (80.4 - 4.2) - (12.9 - 50.3) * (95.1 - 4.2)) / 2;
    EXPECT_NEAR(coveredArea(image), area, 0.005 * area);
    EXPECT_EQ(qAlpha(image.pixel(50, 60)), 255);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    // Edges agree with the painter's own anti-aliasing to within a little.
    EXPECT_LE(largestDifference(image, painterFill(shape.path(), 100, 100)), 48);

    // A vertical edge half way through a pixel column covers half of it.
    QPolygonF box;
    box << QPointF(10.5, 10) << QPointF(30, 10) << QPointF(30, 20) << QPointF(10.5, 20);
    const QImage half = fill(CoverageFill::convexPolygon(box, Qt::white), 40, 30);
    // Column 10 spans x 10 to 11 and the edge at 10.5 leaves half of it inside, so alpha is about
    // 0.5 × 255.
    EXPECT_NEAR(qAlpha(half.pixel(10, 15)), 128, 2);
    EXPECT_EQ(qAlpha(half.pixel(11, 15)), 255);
    EXPECT_EQ(qAlpha(half.pixel(9, 15)), 0);
}

TEST(CoverageFill, ArcBandsCoverTheirSector) {
    const QPointF c(100, 100);
    const auto full = CoverageFill::upperArcBand(c, 40, 60, 0, Qt::white);
    // Half an annulus: π / 2 × (60² − 40²) = 1000π ≈ 3142.
    const double ring = std::numbers::pi / 2 * (60 * 60 - 40 * 40);
    const QImage image = fill(full, 200, 110);
    EXPECT_NEAR(coveredArea(image), ring, 0.005 * ring);
    EXPECT_EQ(qAlpha(image.pixel(100, 49)), 255);   // the top of the band
    EXPECT_EQ(qAlpha(image.pixel(100, 70)), 0);     // inside the ring
    EXPECT_EQ(qAlpha(image.pixel(100, 101)), 0);    // below the centre line
    EXPECT_LE(largestDifference(image, painterFill(full.path(), 200, 110)), 48);

    // From 90°: only the left quarter.
    const QImage quarter = fill(CoverageFill::upperArcBand(c, 40, 60, std::numbers::pi / 2, Qt::white), 200, 110);
    EXPECT_NEAR(coveredArea(quarter), ring / 2, 0.01 * ring);
    EXPECT_EQ(qAlpha(quarter.pixel(50, 95)), 255);
    EXPECT_EQ(qAlpha(quarter.pixel(140, 95)), 0);
    // A start of π leaves no sweep, so nothing is painted.
    EXPECT_NEAR(coveredArea(fill(CoverageFill::upperArcBand(c, 40, 60, std::numbers::pi, Qt::white), 200, 110)), 0,
                1e-9);
}

TEST(CoverageFill, CapsulesAreRoundEndedSegments) {
    const auto capsule = CoverageFill::capsule(QPointF(20.2, 30.1), QPointF(70.6, 55.3), 6, Qt::white);
    const QImage image = fill(capsule, 100, 100);
    const double length = std::hypot(70.6 - 20.2, 55.3 - 30.1);
    // A band 12 wide along the segment, about 56.4 long, plus two half discs of radius 6 forming
    // one disc: 676 + 113 ≈ 789.
    const double area = 12 * length + std::numbers::pi * 36;
    EXPECT_NEAR(coveredArea(image), area, 0.01 * area);
    EXPECT_LE(largestDifference(image, painterFill(capsule.path(), 100, 100)), 48);
    EXPECT_EQ(qAlpha(image.pixel(45, 42)), 255);  // on the segment
    EXPECT_EQ(qAlpha(image.pixel(16, 30)), 255);  // the round end reaches back past a
    EXPECT_EQ(qAlpha(image.pixel(13, 30)), 0);
    // Equal end points reduce the capsule to a disc of radius 10, area 100π ≈ 314.
    const auto dot = CoverageFill::capsule(QPointF(50, 50), QPointF(50, 50), 10, Qt::white);
    EXPECT_NEAR(coveredArea(fill(dot, 100, 100)), std::numbers::pi * 100, 3);
}

TEST(CoverageFill, FollowsTheDeviceScaleAndFallsBackWhenTurned) {
    QPolygonF box;
    box << QPointF(2, 2) << QPointF(12, 2) << QPointF(12, 7) << QPointF(2, 7);
    const auto shape = CoverageFill::convexPolygon(box, QColor(255, 255, 255, 128));
    // translate after fromScale moves in the scaled space, so the box (2,2)–(12,7) lands on device
    // pixels (6,6)–(26,16); its 50 square points become 200 pixels at alpha 128/255.
    const QImage scaled = fill(shape, 40, 40, QTransform::fromScale(2, 2).translate(1, 1));
    EXPECT_NEAR(coveredArea(scaled), 4 * 50 * 128 / 255.0, 1);
    EXPECT_EQ(qAlpha(scaled.pixel(6, 6)), 128);
    EXPECT_EQ(qAlpha(scaled.pixel(3, 3)), 0);
    QTransform turn;
    turn.translate(20, 0).rotate(90);
    const QImage turned = fill(shape, 40, 40, turn);
    EXPECT_NEAR(coveredArea(turned), 50 * 128 / 255.0, 1);

    // Translucent shapes blend over each other in order.
    QImage image = coverageFillBlank(20, 20);
    QPainter p(&image);
    CoverageFill::paint(p, {shape, CoverageFill::convexPolygon(box, QColor(255, 0, 0, 128))}, QRectF(0, 0, 20, 20));
    p.end();
    const QRgb twice = image.pixel(5, 5);
    // The red shape is painted over the white one: 128 + 128 × (1 − 128/255) ≈ 192, and red ends
    // above green because it came last.
    EXPECT_NEAR(qAlpha(twice), 192, 2);
    EXPECT_GT(qRed(twice), qGreen(twice));
    // The clip holds.
    QImage clipped = coverageFillBlank(20, 20);
    QPainter cp(&clipped);
    CoverageFill::paint(cp, {shape}, QRectF(0, 0, 5, 20));
    cp.end();
    // x 8 is inside the box but past the clip's right edge at 5; x 3 is inside both.
    EXPECT_EQ(qAlpha(clipped.pixel(8, 4)), 0);
    EXPECT_EQ(qAlpha(clipped.pixel(3, 4)), 128);
}
