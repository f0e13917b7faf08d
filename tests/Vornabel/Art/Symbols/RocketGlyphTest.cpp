// The rocket's grid: where the nose and the flame tip land, centring in a wide
// rectangle, and the track's rocket at the ends of the bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Vornabel/Art/Symbols/RocketGlyph.hpp"

namespace vornabel {
namespace {

TEST(RocketGlyph, TheGridPutsTheNoseAndTheFlameTipWhereTheyBelong) {
    const QRectF square(0, 0, 48, 48);
    EXPECT_EQ(RocketShape::path(square).elementAt(0), QPointF(24, 3));  // the nose
    const auto flame = RocketFlameShape::path(square);
    EXPECT_EQ(QPointF(flame.elementAt(2)), QPointF(24, 42));
    EXPECT_EQ(RocketWindowShape::path(square).boundingRect(), QRectF(20.2, 14.6, 7.6, 7.6));

    // A wide rectangle: the same figure, centred horizontally (grid origin x 24).
    const QRectF wide(0, 0, 96, 48);
    EXPECT_EQ(RocketShape::path(wide).elementAt(0), QPointF(48, 3));
    EXPECT_EQ(RocketShape::path(wide).boundingRect(), RocketShape::path(square).boundingRect().translated(24, 0));
    // Symmetric about the middle line.
    const auto hull = RocketShape::path(square).boundingRect();
    EXPECT_NEAR(hull.left() + hull.right(), 48, 1e-9);
}

TEST(RocketGlyph, TheTrackDrawsTheTrailUpToTheClampedProgress) {
    struct Case {
        double progress;
        bool trailAtQuarter;  // teal under a quarter of the width
        bool trailAtEnd;
    };
    for (const auto& c : {Case{0, false, false}, Case{0.5, true, false}, Case{1.7, true, true},
                          Case{-0.3, false, false}, Case{NAN, false, false}}) {
        SCOPED_TRACE(c.progress);
        QImage image(200, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            drawFlightTrack(painter, QRectF(0, 0, 200, 28), c.progress, 28);
        }
        const auto teal = [&](int x) {
            const QColor px = image.pixelColor(x, 14);
            return px.green() > 150 && px.red() < 150;
        };
        EXPECT_EQ(teal(50), c.trailAtQuarter);
        EXPECT_EQ(teal(170), c.trailAtEnd);
    }
}

}  // namespace
}  // namespace vornabel
