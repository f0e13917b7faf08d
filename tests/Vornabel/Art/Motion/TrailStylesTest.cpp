/*
 * Checks the trail styles stage by stage: how many samples each kind takes and over what span, the
 * ribbon outline and gradient, the scatter marks used by the symbol, bubble and pixel kinds, pixel
 * grid snapping, and finally whole trails painted into an image. The helpers build a straight run
 * of samples, paint a trail onto a transparent 240×200 canvas, and test whether any pixel has
 * non-zero alpha. The lower-level functions are called directly so their numbers can be checked,
 * then draw() confirms that the composed result behaves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "MotionLooks.hpp"
#include "Vornabel/Art/Motion/TrailStyles.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"

using namespace vornabel;
using namespace vornabel::test;
using TrailStylesKind = TrailLook::Kind;

namespace {

// Sample i sits at x = 200 − step·i on y = 100, so the head comes first and the trail runs left to
// right behind it. Its age is i/n and its index 2(n − i), always even and falling. For line(5): x
// is 200, 190, …, 160, ages 0, 0.2, …, 0.8, and indexes 10, 8, 6, 4, 2.
std::vector<TrailSample> line(int n, double step = 10) {
    std::vector<TrailSample> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back({QPointF(200 - step * i, 100), static_cast<double>(i) / n, 2 * (n - i), 1, 1});
    return samples;
}

// Returns true only if every pixel is fully transparent, so a single faint mark anywhere makes the
// image count as drawn.
bool trailStylesIsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// The canvas is cleared to transparent first, so any pixel with alpha afterwards came from
// drawTrail.
QImage draw(const TrailLook& look, const std::vector<TrailSample>& samples, double size = 40) {
    QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    TrailStyles::drawTrail(p, look, samples, size);
    return image;
}

}  // namespace

// Span is count times the per-sample step seen in the timeline tests: 18 × 0.022 = 0.396 for
// ribbons and 22 × 0.03 = 0.66 for the other kinds.
TEST(TrailSampleRule, RibbonsSampleFinerAndShorter) {
    EXPECT_EQ(TrailSampleRule::forStyle(TrailStylesKind::ribbon).count, 18);
    EXPECT_NEAR(TrailSampleRule::forStyle(TrailStylesKind::ribbon).span(), 0.396, 1e-12);
    for (TrailStylesKind k : {TrailStylesKind::symbols, TrailStylesKind::bubbles, TrailStylesKind::pixels}) {
        EXPECT_EQ(TrailSampleRule::forStyle(k).count, 22);
        EXPECT_NEAR(TrailSampleRule::forStyle(k).span(), 0.66, 1e-12);
    }
}

TEST(TrailRibbon, ShapeShadingAndHead) {
    const TrailLook look = trailLook(TrailStylesKind::ribbon, colors({"#FF0000", "#0000FF"}));
    // A single sample cannot form a ribbon, so no ribbon is returned.
    EXPECT_FALSE(TrailStyles::ribbon(look, line(1), 40));

    // Two samples on one point: a flat sliver across the default normal (0, 1).
    std::vector<TrailSample> same{{QPointF(50, 50), 0, 0, 1, 1}, {QPointF(50, 50), 0.5, 1, 1, 1}};
    const auto sliver = TrailStyles::ribbon(look, same, 40);
    ASSERT_TRUE(sliver);
    EXPECT_FALSE(sliver->shaded);
    EXPECT_EQ(sliver->outline[0], QPointF(50, 50 + 4.8));  // half-width 0.12 × 40
    EXPECT_EQ(sliver->outline[1], QPointF(50, 50 + 2.4));  // age 0.5 halves it
    EXPECT_EQ(sliver->outline[3], QPointF(50, 50 - 4.8));
    // The flat colour keeps the first look colour at alpha 0.85, the same alpha the head stop gets
    // below.
    EXPECT_NEAR(sliver->flat.alphaF(), 0.85, 1e-3);
    EXPECT_DOUBLE_EQ(sliver->headRadius, 4.8);

    // A straight ribbon to the left: the gradient runs head to tail, one stop per sample.
    auto samples = line(5);
    samples[4].age = 1;  // the tail is fully transparent and as thin as allowed
    samples[3].opacity = 0;
    const auto r = TrailStyles::ribbon(look, samples, 40);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->shaded);
    const auto stops = r->gradient.stops();
    // Five samples give five stops at offsets k/4, so stop 2 sits at 0.5.
    ASSERT_EQ(stops.size(), 5);
    EXPECT_DOUBLE_EQ(stops[2].first, 0.5);
    EXPECT_EQ(stops[0].second.rgb(), QColor(255, 0, 0).rgb());
    EXPECT_NEAR(stops[0].second.alphaF(), 0.85, 1e-3);
    // Stop 3 is clear because its sample's opacity is 0, and stop 4 because its age is 1.
    EXPECT_EQ(stops[3].second.alpha(), 0);
    EXPECT_EQ(stops[4].second.alpha(), 0);
    // The gradient axis runs from the first sample (200, 100) to the last (160, 100) of line(5).
    EXPECT_EQ(r->gradient.start(), QPointF(200, 100));
    EXPECT_EQ(r->gradient.finalStop(), QPointF(160, 100));
    // Moving left, the left edge (the first half of the outline) lies below the centre line.
    EXPECT_NEAR(r->outline[0].y(), 100 + 4.8, 1e-9);
    EXPECT_NEAR(r->outline[4].y(), 100 + 0.75, 1e-9);  // never thinner than 1.5 across
    EXPECT_NEAR(r->outline[5].y(), 100 - 0.75, 1e-9);
}

// Across the cases, index 4 marks at age 0.041 but not at 0.04, odd index 5 does not mark, index 0
// marks at age 0.9, and index −3 does not mark.
TEST(TrailScatter, OnlyEvenOlderSamplesCarryMarks) {
    const TrailLook look = trailLook(TrailStylesKind::bubbles);
    struct Case {
        std::int64_t index;
        double age;
        bool marked;
    };
    for (const Case c : {Case{4, 0.04, false}, {4, 0.041, true}, {5, 0.5, false}, {0, 0.9, true}, {-3, 0.5, false}})
        EXPECT_EQ(TrailStyles::scatter(look, {QPointF(0, 0), c.age, c.index, 1, 1}, 40).has_value(), c.marked)
            << c.index << " at age " << c.age;

    // A sample of index 6 always scatters the same way, within the stated ranges.
    const auto [jitter, factor] = TrailStyles::jitterAndSize(6);
    EXPECT_EQ(TrailStyles::jitterAndSize(6), std::make_pair(jitter, factor));
    EXPECT_GE(jitter, -1);
    EXPECT_LE(jitter, 1);
    EXPECT_GE(factor, 0.75);
    EXPECT_LE(factor, 1.25);
    const TrailSample sample{QPointF(100, 100), 0.5, 6, 0.8, 2};
    const auto mark = TrailStyles::scatter(look, sample, 40);
    ASSERT_TRUE(mark);
    // With age 0.5 the size term is 0.6 + 0.4 × 0.5 = 0.8, so the side is 2 × 8 × factor × 0.8 =
    // 12.8 × factor.
    EXPECT_NEAR(mark->side, 2 * (0.2 * 40 * factor) * (0.6 + 0.4 * 0.5), 1e-12);
    EXPECT_NEAR(mark->center.x(), 100 + 4 * jitter, 1e-12);
    EXPECT_NEAR(mark->center.y(), 100 + 4.8 * jitter - 6, 1e-12);  // drifting up with age
    // With age 0.5 and opacity 0.8 the expected mark opacity is 0.4.
    EXPECT_NEAR(mark->opacity, 0.5 * 0.8, 1e-12);
    EXPECT_NE(TrailStyles::jitterAndSize(8), TrailStyles::jitterAndSize(6));
}

TEST(TrailPixels, SnapToTheGrid) {
    // Both values fit a cell of 0.07 × size with a floor of 3: 20 gives 1.4 and is raised, and 100
    // gives 7.
    EXPECT_DOUBLE_EQ(TrailStyles::pixelGrid(20), 3);  // 1.4 is raised to 3
    EXPECT_DOUBLE_EQ(TrailStyles::pixelGrid(100), 7);
    const TrailLook look = trailLook(TrailStylesKind::pixels);
    // Indexes 0 to 38 are all even and ages run from 0.05 to 0.81, each above the 0.041 seen to
    // mark, so every sample must give a mark.
    for (std::int64_t index = 0; index < 40; index += 2) {
        const TrailSample sample{QPointF(13.7 * index, 7.3 * index), 0.05 + index * 0.02, index, 1, 1};
        const auto mark = TrailStyles::scatter(look, sample, 20);
        ASSERT_TRUE(mark);
        const QRectF square = TrailStyles::pixelSquare(*mark, 20);
        // std::remainder near zero means the centre and width are whole multiples of the 3-point
        // cell.
        EXPECT_NEAR(std::remainder(square.center().x(), 3), 0, 1e-9) << index;
        EXPECT_NEAR(std::remainder(square.center().y(), 3), 0, 1e-9) << index;
        EXPECT_NEAR(std::remainder(square.width(), 3), 0, 1e-9) << index;
        EXPECT_GE(square.width(), 3);
    }
}

TEST(TrailStyles, InvisibleOrEmptyDrawsNothingAndFramesRepeat) {
    // For each kind, a full trail draws something, the same trail draws the same pixels twice, an
    // empty trail draws nothing, and a hidden look draws nothing.
    for (TrailStylesKind kind : kTrailKinds) {
        TrailLook look = trailLook(kind);
        const auto samples = line(18);
        const QImage image = draw(look, samples);
        EXPECT_FALSE(trailStylesIsBlank(image)) << kindName(kind);
        EXPECT_EQ(image, draw(look, samples)) << kindName(kind);
        EXPECT_TRUE(trailStylesIsBlank(draw(look, {}))) << kindName(kind);
        look.isVisible = false;
        EXPECT_TRUE(trailStylesIsBlank(draw(look, samples))) << kindName(kind);
    }
    // Only the newest marks would be there: nothing is drawn.
    std::vector<TrailSample> fresh{{QPointF(50, 50), 0.0, 0, 1, 1}, {QPointF(40, 50), 0.03, 2, 1, 1}};
    // Ages 0 and 0.03 are below the 0.041 at which an even index was seen to mark, so no pixel is
    // drawn.
    EXPECT_TRUE(trailStylesIsBlank(draw(trailLook(TrailStylesKind::pixels), fresh)));
}
