/*
 * Checks how trails are sampled from a timeline and where they are shown. FlybyTrail takes samples
 * from a placement function at a fixed step per kind, ages them over the kind's span, and drops
 * the old ones. TrailPreview samples a figure-eight path, and its clock freezes at 0.95 when the
 * preview is still or motion is reduced. TrailSwatch lays a fixed curve of samples into a small
 * frame, and AvatarFlybyBand maps an avatar pose to a trail placement.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "MotionLooks.hpp"
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"
#include "Vornabel/Model/Motion/AvatarFlybyMoves.hpp"

using namespace vornabel;
using namespace vornabel::test;
using TrailViewsKind = TrailLook::Kind;

namespace {

// A head moving right at 100 points per second, fading and growing as it goes.
TrailPlacement straight(double t) { return {QPointF(100 * t, 50), 1 - t, 1 + t}; }

}  // namespace

// The ribbon step is 0.022, so at time 0.1 there are floor(0.1 / 0.022) + 1 = 5 steps, newest
// first.
TEST(FlybyTrail, SamplesFollowTheTimelineAndAge) {
    // 0.1 s into a ribbon run: steps 4 down to 0.
    const auto samples = FlybyTrail::samples(TrailViewsKind::ribbon, 0.1, 0.8, straight);
    ASSERT_EQ(samples.size(), 5u);
    // Each age is (0.1 − step time) / 0.396. The newest sample, at 0.088, gives 0.012 / 0.396 ≈
    // 0.030, and the next, at 0.066, gives ≈ 0.086.
    const double ages[] = {0.030, 0.086, 0.141, 0.197, 0.253};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(samples[k].age, ages[k], 5e-4) << k;
        EXPECT_EQ(samples[k].index, static_cast<std::int64_t>(4 - k));
        // Sample k was taken at step 4 − k, so the placement is read at that step's time, not at
        // the current time.
        const double t = (4 - static_cast<double>(k)) * 0.022;
        EXPECT_NEAR(samples[k].point.x(), 100 * t, 1e-9);
        EXPECT_NEAR(samples[k].opacity, 1 - t, 1e-12);
        EXPECT_NEAR(samples[k].scale, 1 + t, 1e-12);
    }
    // Past the end of the timeline the newest sample stays at the end and the trail fades out there.
    const auto after = FlybyTrail::samples(TrailViewsKind::pixels, 1.0, 0.8, straight);
    ASSERT_FALSE(after.empty());
    // The pixels step is 0.03 and floor(0.8 / 0.03) = 26, so the newest sample is fixed at time
    // 0.78. At time 1.0 its age is 0.22 / 0.66 ≈ 0.333.
    EXPECT_EQ(after.front().index, static_cast<std::int64_t>(std::floor(0.8 / 0.03)));
    EXPECT_NEAR(after.front().age, (1.0 - 26 * 0.03) / 0.66, 1e-12);
    for (const auto& s : after) EXPECT_LT(s.age, 1);
    // One span after the end it is gone; before the start there is nothing.
    EXPECT_TRUE(FlybyTrail::samples(TrailViewsKind::ribbon, 0.8 + 0.4, 0.8, straight).empty());
    EXPECT_TRUE(FlybyTrail::samples(TrailViewsKind::ribbon, -0.01, 0.8, straight).empty());
    // A full trail keeps its count.
    EXPECT_EQ(FlybyTrail::samples(TrailViewsKind::bubbles, 0.7, 2, straight).size(), 22u);
}

TEST(FlybyTrail, PlacedWhereTheAvatarFlies) {
    const double S = 100, W = 600, H = 220;
    AvatarFlyby::Pose pose{30, -20, 1.2, 0, 1, 0.5};
    const auto place = AvatarFlybyBand::place(pose, W, H, S);
    // With these numbers, x = 300 + 30 = 330 and y = −20 + 220 − 60 = 140: the pose is offset from
    // the bottom centre of the band, raised by half the scaled size.
    EXPECT_EQ(place.point, QPointF(W / 2 + 30, -20 + H - S * 1.2 / 2));
    EXPECT_DOUBLE_EQ(place.opacity, 0.5);
    EXPECT_DOUBLE_EQ(place.scale, 1.2);
}

TEST(TrailPreview, StillFramesAndTheFigureEight) {
    // At phase 0 the path passes through the centre of the 100×100 area.
    EXPECT_EQ(TrailPreview::figureEight(0, 100, 100), QPointF(50, 50));
    const QPointF quarter = TrailPreview::figureEight(0.65, 100, 100);
    EXPECT_NEAR(quarter.x(), 78, 1e-9);
    EXPECT_NEAR(quarter.y(), 50, 1e-9);
    const QPointF eighth = TrailPreview::figureEight(0.325, 100, 100);
    EXPECT_NEAR(eighth.y(), 66, 1e-9);

    // Here isStill is true and reduceMotion is false. Being still pins the clock at 0.95 whatever
    // time is passed in.
    TrailPreview still{trailLook(TrailViewsKind::ribbon), QImage(), 0, 200, true, false};
    EXPECT_DOUBLE_EQ(still.clock(123456.7), 0.95);
    TrailPreview calm = still;
    calm.isStill = false;
    calm.reduceMotion = true;
    // Reduced motion pins the clock the same way. Only with both flags off does the given time
    // pass through.
    EXPECT_DOUBLE_EQ(calm.clock(99.0), 0.95);
    calm.reduceMotion = false;
    EXPECT_DOUBLE_EQ(calm.clock(99.0), 99.0);

    const auto samples = TrailPreview::samples(TrailViewsKind::ribbon, 0.95, 200, 200);
    ASSERT_FALSE(samples.empty());
    // 0.95 / 0.022 ≈ 43.2, so the newest sample is step 43, placed at that step's time on the
    // figure eight.
    EXPECT_EQ(samples.front().index, 43);  // floor(0.95 / 0.022)
    EXPECT_EQ(samples.front().point, TrailPreview::figureEight(43 * 0.022, 200, 200));
    for (const auto& s : samples) EXPECT_LT(s.age, 1);

    // Two frames at the same clock are identical.
    QImage a(200, 200, QImage::Format_ARGB32_Premultiplied), b(200, 200, QImage::Format_ARGB32_Premultiplied);
    for (QImage* image : {&a, &b}) {
        image->fill(Qt::transparent);
        QPainter p(image);
        // The two frames are painted 17 time units apart, yet a still preview must give identical
        // pixels.
        still.paint(p, {0, 0}, 5000 + (image == &a ? 0 : 17));
    }
    EXPECT_EQ(a, b);
}

TEST(TrailSwatch, FixedCurveOrEmptyCapsule) {
    // Twelve samples run with indexes 24 down to 2 in steps of 2. The head is at x 88 (100 − 12)
    // and y 0.42 × 70 = 29.4, and the tail is at x 12 with age 0.92.
    const auto samples = TrailSwatch::samples(100, 70);
    ASSERT_EQ(samples.size(), 12u);
    EXPECT_EQ(samples.front().point, QPointF(88, 0.42 * 70));  // the head on the right
    EXPECT_EQ(samples.front().index, 24);
    EXPECT_EQ(samples.back().index, 2);
    EXPECT_NEAR(samples.back().age, 0.92, 1e-12);
    EXPECT_NEAR(samples.back().point.x(), 12, 1e-9);

    TrailLook hidden;
    // A default look gets a fixed 80×20 frame, while a visible look takes the given width and a
    // 70-point height.
    EXPECT_EQ(TrailSwatch({hidden, 100}).frame(), QSizeF(80, 20));
    EXPECT_EQ(TrailSwatch({trailLook(TrailViewsKind::ribbon), 100}).frame(), QSizeF(100, 70));

    QImage image(100, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    TrailSwatch{trailLook(TrailViewsKind::ribbon), 100}.paint(p, {0, 0});
    p.end();
    EXPECT_GT(qAlpha(image.pixel(88, 29)), 100);  // the head dot
}
