/*
 * Tests CelebrationStyles: the per-style timing table, the envelope ramp, and the geometry that
 * each style's function returns for a moment t in a w by h area. Several tests replay the same
 * SplitMix64 seeds and closedDraw calls as the code under test and compare positions exactly. The
 * two render helpers paint a full frame with the shared palette, so whole images can be compared
 * and checked for blankness. The last test checks the swatch, which shows a style's still frame.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "MotionLooks.hpp"
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Art/Motion/CelebrationSwatch.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Model/Looks/SeededDraws.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

using namespace vornabel;
using namespace vornabel::test;
using Style = CelebrationLook::Style;
using CS = CelebrationStyles;

namespace {

// The palette is built once, so every call returns the same colour list and repeated renders are
// comparable.
const CS::Colors& palette() {
    static const CS::Colors c = toQColors(partyColors());
    return c;
}

// The frame is drawn on a transparent image, so isBlank can tell whether anything was painted.
QImage celebrationStylesRender(Style style, double t, int w = 320, int h = 200, std::optional<CelebrationLap> lap = std::nullopt) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CS::draw(p, style, palette(), lap, t, w, h);
    return image;
}

bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

}  // namespace

TEST(CelebrationStyles, DurationsStillTimesAndEnvelope) {
    struct Case {
        Style style;
        double duration, still;
    };
    const Case cases[] = {{Style::starcloud, 1.4, 0.3}, {Style::fireworks, 2.0, 0.75}, {Style::confetti, 2.2, 0.75},
                          {Style::disco, 2.0, 0.8},     {Style::meteors, 1.8, 0.7},    {Style::rainbow, 2.0, 1.3},
                          {Style::balloons, 2.6, 1.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CS::duration(c.style), c.duration);
        EXPECT_DOUBLE_EQ(CS::stillTime(c.style), c.still);
    }
    // The numbers show a linear rise over the first 0.25 s (half way at 0.125), full strength in
    // the middle, a linear fall over the last 0.5 s before 2.0 (0.5 at 1.75), and zero after the
    // end.
    EXPECT_DOUBLE_EQ(CS::envelope(0.125, 0.25, 2.0), 0.5);  // fading in
    EXPECT_DOUBLE_EQ(CS::envelope(1.0, 0.25, 2.0), 1);
    EXPECT_DOUBLE_EQ(CS::envelope(1.75, 0.25, 2.0), 0.5);  // fading out over the last half second
    EXPECT_DOUBLE_EQ(CS::envelope(2.5, 0.25, 2.0), 0);
}

TEST(CelebrationStyles, StarcloudWavesAtTheEdges) {
    const double w = 300, h = 200;
    // At t = 0 the one wave is still unspread. All 12 dots sit at the area's centre (150, 100)
    // with radius 4 and full alpha, and their colours cycle through the palette by index.
    const auto start = CS::starcloud(palette(), 0, w, h);
    ASSERT_EQ(start.size(), 12u);  // wave 0 alone, not yet spread
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(start[i].center, QPointF(150, 100));
        EXPECT_DOUBLE_EQ(start[i].radius, 4);
        EXPECT_FLOAT_EQ(start[i].color.alphaF(), 1);
        EXPECT_EQ(start[i].color.rgb(), palette()[i % palette().size()].rgb());
    }
    // At 1.4 only the last wave remains. Its progress is p = 0.5 / 0.7 ≈ 0.714, so the radius is 4
    // × (1 − 0.8p) ≈ 1.71 and the alpha is 1 − p ≈ 0.286.
    const auto end = CS::starcloud(palette(), 1.4, w, h);
    ASSERT_EQ(end.size(), 12u);  // only the last wave, at p = 5/7
    const double p = 0.5 / 0.7;
    EXPECT_NEAR(end[0].radius, 4 * (1 - 0.8 * p), 1e-12);
    EXPECT_NEAR(end[0].color.alphaF(), 1 - p, 1e-3);
    // Each dot of wave 2 lies along its seeded angle at its seeded distance.
    SplitMix64 g(33);
    // The spread eases out as 1 − (1 − p)², about 0.918 here. Each dot draws its angle first, then
    // a distance of 0.3 to 0.5 of 200, from the seed-33 stream.
    const double spread = 1 - (1 - p) * (1 - p);
    for (const auto& dot : end) {
        const double a = g.nextDouble(0, 2 * std::numbers::pi);
        const double d = 200 * closedDraw(g, 0.3, 0.5);
        EXPECT_NEAR(dot.center.x(), 150 + spread * d * std::cos(a), 1e-9);
        EXPECT_NEAR(dot.center.y(), 100 + spread * d * std::sin(a), 1e-9);
    }
    // At 0.6 two waves are alive together, giving 24 dots.
    EXPECT_EQ(CS::starcloud(palette(), 0.6, w, h).size(), 24u);  // waves 0 and 1 overlap
}

TEST(CelebrationStyles, ConfettiPiecesWaitForTheirDelayWithoutMovingOthers) {
    // t = 0.09 lies inside the 0 to 0.18 delay range, so some of the 44 pieces have launched and
    // some have not.
    const double w = 400, h = 300, t = 0.09;
    const auto pieces = CS::confetti(palette(), t, w, h);
    // The draws of each side, five per piece, drawn or not.
    int skipped = 0;
    // Side 0 uses seed 101 and side 1 uses seed 102, with 22 pieces each. All five draws are taken
    // for every piece, even one still waiting, so a waiting piece never shifts the values of the
    // pieces after it.
    for (int side = 0; side < 2; ++side) {
        SplitMix64 g(static_cast<std::uint64_t>(101 + side));
        for (int j = 0; j < 22; ++j) {
            const double v = closedDraw(g, 0.85, 1.3), q = closedDraw(g, 0.12, 0.48);
            const double sigma = closedDraw(g, 4, 10);
            // The spin direction comes from bit 17 of a raw draw.
            const bool heads = ((g.next() >> 17) & 1) == 0;
            const double delay = closedDraw(g, 0, 0.18);
            const auto it = std::find_if(pieces.begin(), pieces.end(),
                                         [&](const auto& c) { return c.side == side && c.index == j; });
            if (delay > t) {
                EXPECT_EQ(it, pieces.end()) << side << "/" << j;
                ++skipped;
                continue;
            }
            ASSERT_NE(it, pieces.end()) << side << "/" << j;
            // u is the time since launch. x moves inward from the left edge (side 0) or the right
            // edge (side 1) by w·q·u. y rises from the bottom by v·h·u and is pulled back by
            // 0.575·h·u².
            const double u = t - delay;
            EXPECT_NEAR(it->position.x(), (side ? w : 0) + (side ? -1 : 1) * w * q * u, 1e-9);
            EXPECT_NEAR(it->position.y(), h - v * h * u + 0.575 * h * u * u, 1e-9);
            EXPECT_NEAR(it->angle, (heads ? sigma : -sigma) * u, 1e-12);
            // Colours rotate by j + side, so the two sides start one palette step apart.
            EXPECT_EQ(it->color.rgb(), palette()[static_cast<std::size_t>(j + side) % palette().size()].rgb());
        }
    }
    EXPECT_GT(skipped, 0);  // the moment is early enough that some pieces still wait
    EXPECT_LT(skipped, 44);
    // The size is 0.03 × 300 = 9, which is capped at 6.
    EXPECT_DOUBLE_EQ(pieces.front().size, 6);  // 0.03 × 300 = 9 is capped at 6
}

TEST(CelebrationStyles, FireworksMeteorsRainbowAndBalloons) {
    const double w = 300, h = 200;
    const auto fw = CS::fireworks(palette(), 0.1, w, h);
    // At 0.1 only burst 0 exists, at p = 0.1 / 1.1 ≈ 0.091. Its flash is at (60, 48), which is
    // 0.2w and 0.24h, with alpha 0.8 × (1 − p / 0.15) ≈ 0.315.
    ASSERT_EQ(fw.flashes.size(), 1u);  // burst 0 only, p ≈ 0.09, with its flash
    EXPECT_EQ(fw.flashes[0].center, QPointF(60, 48));
    EXPECT_NEAR(fw.flashes[0].color.alphaF(), 0.8 * (1 - (0.1 / 1.1) / 0.15), 1e-3);
    EXPECT_EQ(fw.sparks.size(), 18u);
    // The spark width is 200 / 150 ≈ 1.33, inside the 1 to 2.5 clamp.
    EXPECT_DOUBLE_EQ(fw.sparks[0].width, std::clamp(200 / 150.0, 1.0, 2.5));
    // At 0.75 there are 54 sparks, three times the count at 0.1.
    EXPECT_EQ(CS::fireworks(palette(), 0.75, w, h).sparks.size(), 54u);

    // Meteor 6 starts where meteor 0 started, 0.96 s later.
    const auto first = CS::meteors(palette(), 0, w, h);
    ASSERT_EQ(first.size(), 1u);
    const auto later = CS::meteors(palette(), 0.96, w, h);
    const auto six = std::find_if(later.begin(), later.end(), [](const auto& m) { return m.index == 6; });
    ASSERT_NE(six, later.end());
    // Meteor 6 at 0.96 has its head at 0.35w = 105, the same x meteor 0 had at 0. Its tail trails
    // 0.121w = 36.3 to the right.
    EXPECT_NEAR(six->head.x(), 0.35 * w, 1e-9);
    EXPECT_NEAR(six->head.x(), first[0].head.x(), 1e-9);
    EXPECT_NEAR(six->tail.x() - six->head.x(), 0.121 * w, 1e-9);

    // The free rainbow at its still time: the whole half circle at opacity 0.62.
    const auto bands = CS::rainbow(palette(), std::nullopt, 1.3, w, h);
    ASSERT_EQ(bands.size(), palette().size());
    // R = min(132, 124) = 124. The outer band's 49 points run from x 26 to 274, and its middle
    // point reaches y = 0.62h − R = 0.
    const double R = std::min(0.44 * w, 0.62 * h);
    ASSERT_EQ(bands[0].points.size(), 49);
    EXPECT_NEAR(bands[0].points.first().x(), w / 2 - R, 1e-9);
    EXPECT_NEAR(bands[0].points.last().x(), w / 2 + R, 1e-9);
    EXPECT_NEAR(bands[0].points[24].y(), 0.62 * h - R, 1e-9);
    EXPECT_NEAR(bands[0].color.alphaF(), 0.62, 1e-3);
    // Each inner band is 0.065R (about 8.06) smaller in radius.
    EXPECT_NEAR(bands[1].points.first().x(), w / 2 - (R - 0.065 * R), 1e-9);
    // A lap whose head is still left of the arc draws nothing; one of no length is at its end at once.
    EXPECT_TRUE(CS::rainbow(palette(), CelebrationLap{-100, 400, 1.4}, 0.1, w, h).empty());
    const auto instant = CS::rainbow(palette(), CelebrationLap{-100, 400, 0}, 0.01, w, h);
    ASSERT_FALSE(instant.empty());
    // With a lap the radius becomes min(0.4w, 0.9h) = 120, so the arc ends at x 270. An empty
    // palette gives no bands.
    EXPECT_NEAR(instant[0].points.last().x(), w / 2 + std::min(0.4 * w, 0.9 * h), 1e-9);
    EXPECT_TRUE(CS::rainbow({}, std::nullopt, 1.3, w, h).empty());

    // Balloon width is 18 for a 100 by 100 area and 34 for a 1000 by 300 area.
    EXPECT_DOUBLE_EQ(CS::balloonWidth(100, 100), 18);
    EXPECT_DOUBLE_EQ(CS::balloonWidth(1000, 300), 34);
    const auto balloons = CS::balloons(palette(), 0.3, w, h);
    EXPECT_EQ(balloons.size(), 3u);  // 0, 1 and 2 have left; 3 leaves at 0.36
    // Each balloon body is 1.2 times as tall as it is wide.
    EXPECT_DOUBLE_EQ(balloons[0].body.height(), 1.2 * balloons[0].body.width());

    const auto disco = CS::disco(palette(), 1.0, w, h);
    EXPECT_EQ(disco.beams.size(), 5u);
    EXPECT_DOUBLE_EQ(disco.ball.radius, 10);
    EXPECT_EQ(disco.facets.size(), 3u);
}

TEST(CelebrationStyles, FramesAreRepeatableAndStillFramesNeedAnArea) {
    // Every style at its still time must paint something and paint the same pixels twice.
    for (auto style : kCelebrationStyles) {
        const double t = CS::stillTime(style);
        EXPECT_EQ(celebrationStylesRender(style, t), celebrationStylesRender(style, t)) << CelebrationLook::rawValue(style);
        EXPECT_FALSE(isBlank(celebrationStylesRender(style, t))) << CelebrationLook::rawValue(style);
    }
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A zero width or a negative height must draw nothing, so the image stays blank.
    CS::drawStill(p, Style::disco, palette(), 0, 10);
    CS::drawStill(p, Style::disco, palette(), 10, -1);
    p.end();
    EXPECT_TRUE(isBlank(image));
}

TEST(CelebrationSwatch, ShowsTheStillFrameWithRoundedCorners) {
    const CelebrationSwatch swatch{CelebrationLook::make(Style::disco, partyColors()), 100};
    // A 100-point swatch has a corner radius of 14; the pixel near the top centre is painted by
    // the still frame's mirror ball.
    EXPECT_DOUBLE_EQ(swatch.cornerRadius(), 14);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    swatch.paint(p, {0, 0});
    p.end();
    EXPECT_GT(qAlpha(image.pixel(50, 2)), 0);  // the mirror ball of the still frame
}
