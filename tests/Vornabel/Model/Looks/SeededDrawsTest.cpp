#include <gtest/gtest.h>

#include "Vornabel/Model/Looks/SeededDraws.hpp"

using vornabel::closedDraw;
using vornabel::SplitMix64;

// Reference values computed independently with arbitrary-precision integers.
TEST(SeededDraws, ClosedDrawsFollowTheBoundedDrawOfTwoToThe53PlusOne) {
    SplitMix64 g((100u * 7919u) + 100u);
    EXPECT_DOUBLE_EQ(g.nextDouble(0, 100), 12.23349013627577);
    EXPECT_DOUBLE_EQ(g.nextDouble(0, 100), 9.223087064034697);
    EXPECT_DOUBLE_EQ(closedDraw(g, 0.4, 2.3), 1.6855729447234493);
    EXPECT_DOUBLE_EQ(closedDraw(g, 0.25, 0.95), 0.9340728295985868);
    EXPECT_EQ(g.next(7), 3u);
}

TEST(SeededDraws, ClosedDrawsStayInsideTheirRangeAndRarelyRedraw) {
    SplitMix64 g(42);
    const auto start = g.state;
    for (int i = 0; i < 4096; ++i) {
        const double v = closedDraw(g, -1, 1);
        EXPECT_GE(v, -1);
        EXPECT_LE(v, 1);
    }
    // A draw is taken again when the low word falls below 2^53 - 2047, about once in 2048.
    const std::uint64_t steps = (g.state - start) * 0xF1DE83E19937733DULL;  // × inverse of the increment
    EXPECT_GE(steps, 4096u);
    EXPECT_LT(steps, 4096u + 16u);
}
