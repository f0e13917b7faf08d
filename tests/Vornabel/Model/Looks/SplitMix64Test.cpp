#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

using vornabel::SplitMix64;

TEST(SplitMix64, MatchesThePublishedSequenceForSeedZero) {
    SplitMix64 g(0);
    EXPECT_EQ(g.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(g.state, 0x9E3779B97F4A7C15ULL);
    EXPECT_EQ(g.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(g.next(), 0x06C45D188009454FULL);
}

TEST(SplitMix64, SameSeedSameDrawsAndOneStepPerDraw) {
    SplitMix64 a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const double x = a.nextDouble(-3.0, 7.0);
        EXPECT_EQ(x, b.nextDouble(-3.0, 7.0));
        EXPECT_GE(x, -3.0);
        EXPECT_LT(x, 7.0);
    }
    SplitMix64 stepped(42);
    for (int i = 0; i < 100; ++i) stepped.next();
    EXPECT_EQ(a.state, stepped.state);
}

TEST(SplitMix64, DoubleUsesTheLow53Bits) {
    SplitMix64 g(0);
    const double u = g.nextDouble(0, 1);
    EXPECT_EQ(u, static_cast<double>(0xE220A8397B1DCDAFULL & ((1ULL << 53) - 1)) * 0x1.0p-53);
}

TEST(SplitMix64, HalfOpenRangeNeverReturnsTheUpperBound) {
    // Find a seed whose first draw is all ones in the low 53 bits is impractical;
    // instead check that a narrow range whose product rounds up is redrawn.
    const double upper = 2 * std::numbers::pi;
    SplitMix64 g(7);
    for (int i = 0; i < 100000; ++i) ASSERT_LT(g.nextDouble(0, upper), upper);
    // A range so narrow that most draws round onto the upper bound.
    SplitMix64 n(1);
    const double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(n.nextDouble(lo, hi), lo);
}

TEST(SplitMix64, BoundedDrawStaysBelowTheBoundAndIsUniformEnough) {
    SplitMix64 g(99);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        const auto v = g.next(6);
        ASSERT_LT(v, 6u);
        ++counts[v];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    SplitMix64 one(5);
    EXPECT_EQ(one.next(1), 0u);
}

TEST(SplitMix64, BoundedDrawIsMultiplyHigh) {
    SplitMix64 g(0);
    const unsigned __int128 m = static_cast<unsigned __int128>(0xE220A8397B1DCDAFULL) * 10;
    EXPECT_EQ(g.next(10), static_cast<std::uint64_t>(m >> 64));
}
