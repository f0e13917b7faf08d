/*
 * Tests for ExplorerPortrait, which paints a picture with optional rims (gold, galaxy, rainbow,
 * sparkle edge), orbiting stars, a drop shadow and a level badge, optionally animated by a time
 * argument. The helpers paint a 200×200 picture holding a white disc of radius 50 into a 160-point
 * frame centred at (100, 100), so the disc's edge lies 40 points from the centre. Line widths
 * scale with size above fixed floors. Motion stops when the portrait is still or motion is
 * reduced.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"

using namespace vornabel;

namespace {

// A stand-in avatar: an opaque white disc filling the middle half of its square.
QImage explorerPortraitDisc() {
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(100, 100), 50, 50);
    return image;
}

// The frame (20, 20, 160, 160) centres the portrait at (100, 100) of the 200×200 canvas; t is the
// animation time passed to paint.
QImage explorerPortraitRender(const ExplorerPortrait& portrait, double t = 0) {
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    portrait.paint(p, QRectF(20, 20, 160, 160), t);
    return image;
}

// Size 160 matches the frame, so the picture is drawn at 0.8 of its pixel size.
ExplorerPortrait portraitWith(PortraitShine shine) {
    ExplorerPortrait portrait;
    portrait.image = explorerPortraitDisc();
    portrait.size = 160;
    portrait.shine = shine;
    return portrait;
}

}  // namespace

// At size 40 the sparkle edge is held at 1 point (0.02 × 40 would be 0.8) and the galaxy band
// scales to 2.2. At size 20 the galaxy band stays at 2, its floor, and the rainbow band at 1.5.
TEST(ExplorerPortrait, SmallPortraitsKeepTheirLineFloors) {
    ExplorerPortrait small;
    small.size = 40;
    EXPECT_DOUBLE_EQ(small.sparkleEdgeWidth(), 1);
    EXPECT_DOUBLE_EQ(small.goldOutlineWidth(), 2);
    EXPECT_DOUBLE_EQ(small.starSide(), 5);  // 4.4 is raised to 5
    EXPECT_DOUBLE_EQ(small.galaxyWidth(), 2.2);
    ExplorerPortrait tiny;
    tiny.size = 20;
    EXPECT_DOUBLE_EQ(tiny.rainbowWidth(), 1.5);
    EXPECT_DOUBLE_EQ(tiny.galaxyWidth(), 2);
}

// When moving, the rainbow has turned 90° after 1 second and the stars 90° after 2, and sparkle 0
// sits at the pulse's 0.45 low at phase 0.7. The loop sets isStill alone, then reduceMotion alone;
// either one freezes both angles at 0 and all three sparkles at full size.
TEST(ExplorerPortrait, StillOrReducedMotionStandsAtRest) {
    PortraitShine shine;
    shine.sparkleEdge = shine.orbitingStars = shine.rainbowRim = true;
    ExplorerPortrait moving = portraitWith(shine);
    EXPECT_TRUE(moving.hasMotion());
    EXPECT_DOUBLE_EQ(moving.rainbowAngle(1), 90);
    EXPECT_DOUBLE_EQ(moving.orbitAngle(2), 90);
    EXPECT_DOUBLE_EQ(moving.sparkleScale(0, 0.7), 0.45);
    for (bool still : {true, false}) {
        ExplorerPortrait p = moving;
        p.isStill = still;
        p.reduceMotion = !still;
        EXPECT_FALSE(p.hasMotion());
        EXPECT_DOUBLE_EQ(p.rainbowAngle(1), 0);
        EXPECT_DOUBLE_EQ(p.orbitAngle(2), 0);
        for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(p.sparkleScale(j, 0.7), 1);
    }
    // The galaxy band does not turn, so a galaxy portrait without sparkles or stars never needs frames.
    PortraitShine galaxy;
    galaxy.galaxyRim = galaxy.rainbowRim = true;
    EXPECT_FALSE(portraitWith(galaxy).hasMotion());
}

// The five points fit 0.725 + 0.275 × cos(2π × phase): 1 at the ends, 0.45 at half a cycle and
// 0.725 at the quarters.
TEST(ExplorerPortrait, SparklesPulseSmoothlyDownToFortyFivePercent) {
    const double phases[][2] = {{0, 1}, {0.25, 0.725}, {0.5, 0.45}, {0.75, 0.725}, {1, 1}};
    for (const auto& [phase, value] : phases) EXPECT_NEAR(ExplorerPortrait::pulse(phase), value, 1e-12) << phase;
}

// A badge is asked for, but at level 0 none is drawn; (175, 178) lies in the bottom-trailing
// corner where a badge would go.
TEST(ExplorerPortrait, LevelZeroShowsOnlyThePictureAndNoBadge) {
    ExplorerPortrait portrait = portraitWith({});
    portrait.showsBadge = true;
    portrait.shineLevel = 0;
    const QImage image = explorerPortraitRender(portrait);
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    // Just outside the disc and in the badge corner nothing is drawn.
    EXPECT_EQ(image.pixelColor(100, 100 - 44).alpha(), 0);
    EXPECT_EQ(image.pixelColor(175, 178).alpha(), 0);
}

// With a galaxy rim as well, the pixel 5 points outside the disc is opaque with no red, so the
// galaxy band covers the gold outline.
TEST(ExplorerPortrait, RimsFollowThePicturesOutlineAndTheGrandestWins) {
    // The disc's edge is 40 points from the centre at size 160; the gold band is 8 points wide.
    PortraitShine gold;
    gold.goldOutline = true;
    gold.goldColor = QColor(255, 0, 0);
    const QImage withGold = explorerPortraitRender(portraitWith(gold));
    EXPECT_EQ(withGold.pixelColor(100, 100 - 40 - 4), QColor(255, 0, 0));
    EXPECT_EQ(withGold.pixelColor(100, 100 - 40 - 12).alpha(), 0);
    EXPECT_EQ(withGold.pixelColor(100, 100), QColor(Qt::white));  // the picture lies above its rim

    PortraitShine galaxy = gold;
    galaxy.galaxyRim = galaxy.rainbowRim = true;
    galaxy.galaxy = {QColor(0, 0, 255)};
    const QImage withGalaxy = explorerPortraitRender(portraitWith(galaxy));
    const QColor band = withGalaxy.pixelColor(100 + 40 + 5, 100);
    EXPECT_EQ(band.red(), 0);  // no gold below the galaxy band
    EXPECT_GT(band.alpha(), 200);
}

TEST(ExplorerPortrait, TheSparkleEdgeIsAThinLineInItsColour) {
    PortraitShine edge;
    edge.sparkleEdge = true;
    edge.sparkleColor = QColor(0, 255, 0);
    const QImage image = explorerPortraitRender(portraitWith(edge));
    // 3.2 points is 0.02 × 160, so 2 points outside the edge is on the line and 6 points outside
    // is clear.
    const QColor line = image.pixelColor(100 - 40 - 2, 100);  // 3.2 points wide at size 160
    EXPECT_EQ(line.red(), 0);
    EXPECT_GE(line.green(), 250);
    EXPECT_GE(line.alpha(), 250);
    EXPECT_EQ(image.pixelColor(100 - 40 - 6, 100).alpha(), 0);
}

// With no rainbow colours the band is painted but stays transparent where it lies.
TEST(ExplorerPortrait, AnEmptyRainbowDrawsAClearBand) {
    PortraitShine rainbow;
    rainbow.rainbowRim = true;
    rainbow.rainbow.clear();
    const QImage image = explorerPortraitRender(portraitWith(rainbow));
    EXPECT_EQ(image.pixelColor(100, 100 - 40 - 4).alpha(), 0);
}

// A 10-point shadow makes the ground 4 points below the disc visible while the matching point
// above stays fainter, so the shadow is offset downwards.
TEST(ExplorerPortrait, ShadowFallsDownByItsRadius) {
    ExplorerPortrait plain = portraitWith({});
    ExplorerPortrait shadowed = plain;
    shadowed.shadowRadius = 10;
    const QImage a = explorerPortraitRender(plain);
    const QImage b = explorerPortraitRender(shadowed);
    // Below the disc the shadow darkens the clear ground; above it hardly reaches.
    EXPECT_EQ(a.pixelColor(100, 100 + 44).alpha(), 0);
    EXPECT_GT(b.pixelColor(100, 100 + 44).alpha(), 40);
    EXPECT_LT(b.pixelColor(100, 100 - 44).alpha(), b.pixelColor(100, 100 + 44).alpha());
}

TEST(ExplorerPortrait, StarsOrbitFromStraightAbove) {
    PortraitShine stars;
    stars.orbitingStars = true;
    stars.starColor = QColor(0, 0, 255);
    ExplorerPortrait portrait = portraitWith(stars);
    portrait.isStill = true;
    // R = 0.57 × 160 = 91.2 above the centre.
    const QImage still = explorerPortraitRender(portrait);
    // The sample is taken 2 points below the star's centre point so that it lands inside the star.
    EXPECT_GT(still.pixelColor(100, static_cast<int>(100 - 91.2 + 2)).blue(), 150);
    portrait.isStill = false;
    // orbitAngle(2) is 90°, so the first star moves from the top to (191.2, 100) and the top spot
    // empties.
    const QImage quarter = explorerPortraitRender(portrait, 2.0);  // a quarter turn: the first star stands to the right
    EXPECT_EQ(quarter.pixelColor(100, static_cast<int>(100 - 91.2 + 2)).alpha(), 0);
    EXPECT_GT(quarter.pixelColor(static_cast<int>(100 + 91.2), 102).blue(), 150);
}

TEST(ExplorerPortrait, TheBadgeSitsJustPastTheBottomTrailingCorner) {
    ExplorerPortrait portrait = portraitWith({});
    portrait.shineLevel = 4;
    const QRectF frame(20, 20, 160, 160);
    const QRectF r = portrait.badgeRect(frame);
    // At size 160 the badge overhangs the frame by 9.6 points to the right and 6.4 below.
    EXPECT_DOUBLE_EQ(r.right(), frame.right() + 0.06 * 160);
    EXPECT_DOUBLE_EQ(r.bottom(), frame.bottom() + 0.04 * 160);
}

// deviceScale combines the image's device pixel ratio with the painter's scale: ratio 2 with scale
// 0.5 gives 1.
TEST(ExplorerPortrait, OffscreenLayersMatchTheDevicesPixels) {
    for (double ratio : {1.0, 2.0}) {
        QImage image(QSize(100, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        EXPECT_DOUBLE_EQ(ImageEffects::deviceScale(p), ratio);
        p.scale(0.5, 0.5);
        EXPECT_DOUBLE_EQ(ImageEffects::deviceScale(p), ratio / 2);
    }
}
