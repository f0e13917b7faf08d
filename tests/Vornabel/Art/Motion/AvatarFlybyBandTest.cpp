/*
 * Tests AvatarFlybyBand: where it lays out the portrait, bubble and badge, and that painting stays
 * inside the band. BandFixture holds one band with S = 100 and W = 500, a robot portrait at shine
 * level 3, and a ribbon trail. frameAt turns a move and a time into a fully filled Frame. Each
 * test then clears the layers it does not want and paints the frame through paint, onto a canvas
 * with a 50-point margin. blankOutside and blank then check which pixels have any alpha.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "MotionLooks.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"
#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Avatars/ShineBadge.hpp"

using namespace vornabel;
using namespace vornabel::test;

namespace {

struct BandFixture : ::testing::Test {
    // S is the portrait size and W the band width; every expected layout number below follows from
    // these two values.
    static constexpr double S = 100, W = 500;
    AvatarFlybyBand band{S, W};
    ExplorerPortrait portrait;
    TrailLook trail = trailLook(TrailLook::Kind::ribbon);

    void SetUp() override {
        portrait.image = AvatarPictures::picture(AvatarKind::robot);
        portrait.size = S;
        portrait.shineLevel = 3;
        portrait.shine = PortraitShine::forLevel(3);
    }

    // The frame has every layer set: pose at t, portrait, bubble, shine level 3, trail and trail
    // samples. Tests reset fields to isolate one layer.
    AvatarFlybyBand::Frame frameAt(AvatarFlyby::Move move, double t) const {
        const auto tl = AvatarFlyby::keyframes(move, S, W);
        AvatarFlybyBand::Frame f;
        f.pose = tl.pose(t);
        f.portrait = &portrait;
        f.portraitTime = t;
        f.shineLevel = 3;
        f.bubble = CheerBubble{"Nice!", false, S, std::nullopt, false};
        f.trail = &trail;
        // Trail samples are placed by asking the same timeline for earlier poses and mapping each
        // pose into band coordinates with place, so the trail follows the avatar's real path.
        f.trailSamples = FlybyTrail::samples(trail.style.kind, t, tl.duration(), [&](double at) {
            return AvatarFlybyBand::place(tl.pose(at), W, band.height(), S);
        });
        return f;
    }

    // The band painted inside a larger canvas, 50 points from each edge.
    QImage paint(const AvatarFlybyBand::Frame& f) const {
        // The canvas is 100 points larger in each dimension. Any non-transparent pixel in the
        // 50-point margin means the band drew past its own area.
        QImage image(static_cast<int>(W) + 100, static_cast<int>(band.height()) + 100,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        band.paint(p, {50, 50}, f);
        return image;
    }
};

// Returns true when every pixel outside inside has zero alpha; pixels inside are not checked.
bool blankOutside(const QImage& image, const QRect& inside) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// An empty QRect contains no point, so the whole image must be transparent.
bool blank(const QImage& image) { return blankOutside(image, QRect()); }

}  // namespace

TEST_F(BandFixture, LayoutAroundThePortrait) {
    // With S = 100 the band is 220 high. The rest frame is the 100 by 100 square centred in the
    // 500-wide band (x 200 to 300) and resting on the band's bottom (y 120 to 220).
    EXPECT_DOUBLE_EQ(band.height(), 220);
    EXPECT_EQ(band.restFrame(), QRectF(200, 120, 100, 100));
    const CheerBubble bubble{"Nice!", false, S, std::nullopt, false};
    const QRectF bubbleRect = AvatarFlybyBand::bubbleRect(bubble, band.restFrame());
    // The bubble ends 8 points above the portrait's top edge, at y 112, and is centred on the
    // portrait's x of 250.
    EXPECT_DOUBLE_EQ(bubbleRect.bottom(), 120 - 8);
    EXPECT_DOUBLE_EQ(bubbleRect.center().x(), 250);
    const QRectF badge = AvatarFlybyBand::badgeRect(3, S, band.restFrame());
    // The badge is anchored to the rest frame's bottom-right corner (300, 220) and takes its size
    // from ShineBadge at level 3.
    EXPECT_DOUBLE_EQ(badge.right(), 300);
    EXPECT_DOUBLE_EQ(badge.bottom(), 220);
    EXPECT_EQ(badge.size(), ShineBadge({3, S}).badgeSize());
}

TEST_F(BandFixture, NothingShowsAtRestOrOutsideTheBand) {
    // The bubble and shine level 3 stay set, yet the rest pose with no trail samples must paint
    // nothing at all.
    AvatarFlybyBand::Frame rest = frameAt(AvatarFlyby::Move::dash, 0);
    rest.pose = AvatarFlyby::rest;
    rest.trailSamples.clear();
    EXPECT_TRUE(blank(paint(rest)));

    // Mid-flight, a tall bubble and the orbiting Shine would reach past the band: the clip cuts them.
    for (auto move : AvatarFlyby::allMoves) {
        const auto tl = AvatarFlyby::keyframes(move, S, W);
        const QImage image = paint(frameAt(move, tl.duration() / 2));
        // Each move is checked three ways at half its duration: nothing outside the band's 500 by
        // 220 area, something inside it, and the same pixels on a second paint.
        EXPECT_TRUE(blankOutside(image, QRect(50, 50, static_cast<int>(W), 220))) << AvatarFlyby::name(move);
        EXPECT_FALSE(blank(image)) << AvatarFlyby::name(move);
        EXPECT_EQ(image, paint(frameAt(move, tl.duration() / 2))) << AvatarFlyby::name(move);
    }
    // At the end of every flight the avatar is out of sight (the trail may still fade).
    ExplorerPortrait plain = portrait;
    plain.shineLevel = 0;
    plain.shine = PortraitShine::forLevel(0);
    for (auto move : AvatarFlyby::allMoves) {
        // Time 10 is used as a moment after every flight. With no shine, bubble or trail samples,
        // only the portrait could still paint.
        AvatarFlybyBand::Frame end = frameAt(move, 10);
        end.portrait = &plain;
        end.shineLevel = 0;
        end.bubble.reset();
        end.trailSamples.clear();
        EXPECT_TRUE(blank(paint(end))) << AvatarFlyby::name(move);
    }
}

TEST_F(BandFixture, BurstsAndBadgeRideWithTheAvatar) {
    quorin::ScriptedRandomSource random;
    const BurstLook cloud = burstLook(BurstLook::Kind::dots, colors({"#FF0000"}));
    const auto sparks = StarBurst::makeSparks(cloud, 1, random);
    // Every layer but the burst is cleared, and the first check proves the remaining frame paints
    // nothing.
    AvatarFlybyBand::Frame f = frameAt(AvatarFlyby::Move::peek, 0.6);  // standing in the middle
    f.portrait = nullptr;
    f.bubble.reset();
    f.trailSamples.clear();
    f.shineLevel = 0;
    EXPECT_TRUE(blank(paint(f)));
    f.burstStyle = cloud.style;
    f.bursts.push_back({&sparks, 0});
    const QImage withBurst = paint(f);
    // At its start a burst sits on the portrait's centre (moved by the pose).
    const QPointF c = band.restFrame().center() + QPointF(f.pose.x, f.pose.y) + QPointF(50, 50);
    EXPECT_GT(qRed(withBurst.pixel(c.toPoint())), 200);
    f.bursts.clear();
    // With no portrait and no bursts, shine level 4 alone still draws a badge.
    f.shineLevel = 4;
    EXPECT_FALSE(blank(paint(f)));  // the badge alone
}
