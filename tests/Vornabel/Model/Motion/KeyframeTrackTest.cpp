#include <gtest/gtest.h>

#include <cmath>

#include "Vornabel/Model/Motion/KeyframeTrack.hpp"
#include "Vornabel/Model/Motion/UnitCurve.hpp"

using namespace vornabel;
using K = Keyframe;

TEST(KeyframeTrack, JumpsLinearRunsAndHoldTheLastValue) {
    const KeyframeTrack track(5, {K::jump(-10), K::linear(10, 2), K::jump(100), K::linear(0, 1)});
    EXPECT_DOUBLE_EQ(track.duration(), 3);
    struct Case {
        double t, expected;
    };
    for (const Case c : {Case{-0.5, 5},  // before the start: the initial value
                         {0, -10},       // the jump takes no time
                         {0.5, -5},
                         {1, 0},
                         {1.999, 9.99},
                         {2, 100},  // the second jump lands at the end of the run
                         {2.5, 50},
                         {3, 0},
                         {10, 0}})
        EXPECT_NEAR(track.value(c.t), c.expected, 1e-9) << "t = " << c.t;
    EXPECT_DOUBLE_EQ(track.finalValue(), 0);
}

TEST(KeyframeTrack, ASingleCubicKeyframeEasesInAndOut) {
    const KeyframeTrack track(0, {K::jump(-1), K::cubic(1, 0.8)});
    EXPECT_DOUBLE_EQ(track.value(0), -1);
    EXPECT_NEAR(track.value(0.4), 0, 1e-12);  // symmetric about the middle
    EXPECT_DOUBLE_EQ(track.value(0.8), 1);
    // At rest at both ends: the first and last steps are much shorter than the middle one.
    const double first = track.value(0.08) - track.value(0);
    const double middle = track.value(0.44) - track.value(0.36);
    EXPECT_LT(first, middle / 5);
    for (double t = 0; t <= 0.8; t += 0.01) EXPECT_LE(track.value(t), track.value(t + 0.01) + 1e-12);
}

TEST(KeyframeTrack, ARunOfCubicKeyframesPassesThroughEveryValueSmoothly) {
    // Uneven key times, as a rocking spin has.
    const KeyframeTrack track(0, {K::jump(0), K::linear(0, 0.35), K::cubic(-12, 0.15), K::cubic(12, 0.3),
                                  K::cubic(-8, 0.25), K::cubic(0, 0.15)});
    EXPECT_NEAR(track.duration(), 1.2, 1e-12);
    const double keys[][2] = {{0.35, 0}, {0.5, -12}, {0.8, 12}, {1.05, -8}, {1.2, 0}};
    for (const auto& k : keys) EXPECT_NEAR(track.value(k[0]), k[1], 1e-9) << "t = " << k[0];
    // No jump in speed where two cubic keyframes meet: slopes on both sides agree.
    for (double joint : {0.5, 0.8, 1.05}) {
        const double h = 1e-6;
        const double before = (track.value(joint) - track.value(joint - h)) / h;
        const double after = (track.value(joint + h) - track.value(joint)) / h;
        EXPECT_NEAR(before, after, 1e-2 * std::max(1.0, std::abs(before))) << "at " << joint;
    }
    // At the key 12 the run's slope is that between its neighbours: (−8 − (−12)) / (1.05 − 0.5).
    const double h = 1e-6;
    EXPECT_NEAR((track.value(0.8 + h) - track.value(0.8 - h)) / (2 * h), 4 / 0.55, 1e-3);
}

TEST(KeyframeTrack, OddInputsStayFinite) {
    const KeyframeTrack empty(7, {});
    EXPECT_DOUBLE_EQ(empty.value(1), 7);
    EXPECT_DOUBLE_EQ(empty.duration(), 0);
    const KeyframeTrack zero(0, {K::jump(1), K::cubic(2, 0), K::linear(3, -1), K::cubic(4, 1)});
    EXPECT_DOUBLE_EQ(zero.duration(), 1);
    EXPECT_DOUBLE_EQ(zero.value(0), 3);  // zero-length keyframes land at once
    EXPECT_DOUBLE_EQ(zero.value(1), 4);
    EXPECT_DOUBLE_EQ(zero.value(std::nan("")), 0);
}

TEST(UnitCurve, EaseOutFollowsItsBezier) {
    EXPECT_DOUBLE_EQ(UnitCurve::easeOut(-1.0), 0);
    EXPECT_DOUBLE_EQ(UnitCurve::easeOut(0.0), 0);
    EXPECT_DOUBLE_EQ(UnitCurve::easeOut(1.0), 1);
    EXPECT_DOUBLE_EQ(UnitCurve::easeOut(2.0), 1);
    // The point of the curve at parameter u = 0.5: x = 3·0.25·0.5·0.58 + 0.125, y = 3·0.25·0.5 + 0.125 … with y2 = 1.
    const double x = 3 * 0.5 * 0.25 * 0.58 + 0.125;
    const double y = 3 * 0.5 * 0.25 * 1 + 0.125;
    EXPECT_NEAR(UnitCurve::easeOut(x), y, 1e-9);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double v = UnitCurve::easeOut(i / 100.0);
        EXPECT_GE(v, previous);
        previous = v;
    }
    EXPECT_GT(UnitCurve::easeOut(0.5), 0.5);  // it front-loads the motion
    EXPECT_DOUBLE_EQ(UnitCurve::easeOut(0.35, 0.7), UnitCurve::easeOut(0.5));
}
