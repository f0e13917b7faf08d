/*
 * Checks how a planet look turns into drawing parameters and pixels. PlanetArt takes a style, up
 * to three colours, a size and a glow flag. It derives colours with fallbacks, a glow per style, a
 * body gradient, and line widths that scale with size but keep a floor, then paints inside a
 * square frame. Pixel tests render a 100-point planet centred in a 300×300 canvas, so the body
 * fills the frame (100, 100)–(200, 200).
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Scenery/PlanetArt.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::hex;
using PlanetArtStyle = PlanetLook::Style;

namespace {

// The colour strings are parsed with the test hex helper into the look's colour list, in order.
PlanetArt planet(PlanetArtStyle style, std::vector<const char*> colors, double size = 100, bool glows = true) {
    PlanetLook look{style, {}};
    for (const char* c : colors) look.colors.push_back(hex(c));
    return {look, size, glows};
}

// The frame is centred in the canvas: for size 100 on 300×300 it is (100, 100, 100, 100).
QImage planetArtRender(const PlanetArt& art, QSize canvasSize = {300, 300}) {
    QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    art.paint(p, QRectF(canvasSize.width() / 2.0 - art.size / 2, canvasSize.height() / 2.0 - art.size / 2, art.size,
                        art.size));
    return image;
}

}  // namespace

// A missing second colour repeats the first and a missing third repeats the second. A fourth
// colour is ignored.
TEST(PlanetArt, ColoursByCount) {
    struct Case {
        std::vector<const char*> colors;
        const char *c0, *second, *third;
    };
    const Case cases[] = {
        {{"#111111"}, "#111111", "#111111", "#111111"},
        {{"#111111", "#222222"}, "#111111", "#222222", "#222222"},
        {{"#111111", "#222222", "#333333"}, "#111111", "#222222", "#333333"},
        {{"#111111", "#222222", "#333333", "#444444"}, "#111111", "#222222", "#333333"},
    };
    for (const auto& c : cases) {
        const PlanetArt art = planet(PlanetArtStyle::cracks, c.colors);
        EXPECT_EQ(art.firstColor(), QColor(c.c0));
        EXPECT_EQ(art.secondColor(), QColor(c.second));
        EXPECT_EQ(art.thirdColor(), QColor(c.third));
        EXPECT_EQ(art.glowColor(), QColor(c.third));  // cracks glow in the third colour
    }
}

TEST(PlanetArt, GlowByStyle) {
    struct Case {
        PlanetArtStyle style;
        QColor color;
        double opacity, radius;
    };
    // Classic glows in Palette::orange at 0.6 and radius 8. Black holes use the second colour at
    // 0.7 and radius 8, cracks the third at 0.5, ringed the first at 0.45, and the rest the first
    // at 0.5 with radius 7.
    const Case cases[] = {
        {PlanetArtStyle::classic, Palette::orange, 0.6, 8},    {PlanetArtStyle::ringed, QColor("#111111"), 0.45, 7},
        {PlanetArtStyle::continents, QColor("#111111"), 0.5, 7}, {PlanetArtStyle::craters, QColor("#111111"), 0.5, 7},
        {PlanetArtStyle::plain, QColor("#111111"), 0.5, 7},    {PlanetArtStyle::swirl, QColor("#111111"), 0.5, 7},
        {PlanetArtStyle::cracks, QColor("#333333"), 0.5, 7},   {PlanetArtStyle::blackhole, QColor("#222222"), 0.7, 8},
    };
    for (const auto& c : cases) {
        const PlanetArt art = planet(c.style, {"#111111", "#222222", "#333333"});
        EXPECT_EQ(art.glowColor(), c.color) << PlanetLook::rawValue(c.style);
        EXPECT_DOUBLE_EQ(art.glowOpacity(), c.opacity) << PlanetLook::rawValue(c.style);
        EXPECT_NEAR(art.glow().color.alphaF(), c.opacity, 0.003);
        EXPECT_EQ(art.glow().radius, c.radius);
        // Turning the glow off keeps the colour choice but makes it fully transparent.
        PlanetArt dark = art;
        dark.glows = false;
        EXPECT_EQ(dark.glow().color.alpha(), 0);
    }
}

TEST(PlanetArt, BodyGradientAndLineFloors) {
    const PlanetArt classic = planet(PlanetArtStyle::classic, {"#111111"});
    // The centre is a fraction of the frame. The radius is in points and differs by style: about
    // 76.39 for classic and 72 for swirl.
    EXPECT_EQ(classic.bodyGradient().center, QPointF(0.35, 0.35));
    EXPECT_NEAR(classic.bodyGradient().radius, 76.39, 0.01);
    const PlanetArt swirl = planet(PlanetArtStyle::swirl, {"#111111"});
    EXPECT_EQ(swirl.bodyGradient().center, QPointF(0.35, 0.33));
    EXPECT_DOUBLE_EQ(swirl.bodyGradient().radius, 72);

    struct Case {
        PlanetArtStyle style;
        double size, ring, disc;
    };
    // Widths scale with size but hold a floor. A ringed ring is 10 at 100 and 1.2 at 8. A black
    // hole's is 16 at 100 and 0.16 × 8 = 1.28 at 8, but 1.2 at 5. The disc border is 6 at 100 and
    // 1.0 at small sizes.
    for (const auto& c : {Case{PlanetArtStyle::ringed, 8, 1.2, 1.0}, Case{PlanetArtStyle::ringed, 100, 10, 6},
                          Case{PlanetArtStyle::blackhole, 8, 1.28, 1.0}, Case{PlanetArtStyle::blackhole, 5, 1.2, 1.0},
                          Case{PlanetArtStyle::blackhole, 100, 16, 6}}) {
        const PlanetArt art = planet(c.style, {"#111111"}, c.size);
        EXPECT_DOUBLE_EQ(art.ringWidth(), c.ring) << c.size;
        EXPECT_DOUBLE_EQ(art.discBorderWidth(), c.disc) << c.size;
    }
    struct Surface {
        PlanetArtStyle style;
        double w, width;
    };
    // Each style has its own floor: at width 8, craters 0.6, plain 0.8, swirl 1.0 and cracks 0.7.
    // At 100 they grow to 2.5, 7, 10 and 4.5.
    for (const auto& c : {Surface{PlanetArtStyle::craters, 8, 0.6}, Surface{PlanetArtStyle::plain, 8, 0.8}, Surface{PlanetArtStyle::swirl, 8, 1.0},
                          Surface{PlanetArtStyle::cracks, 8, 0.7}, Surface{PlanetArtStyle::craters, 100, 2.5},
                          Surface{PlanetArtStyle::plain, 100, 7}, Surface{PlanetArtStyle::swirl, 100, 10},
                          Surface{PlanetArtStyle::cracks, 100, 4.5}})
        EXPECT_DOUBLE_EQ(PlanetArt::surfaceLineWidth(c.style, c.w), c.width) << c.w;
}

TEST(PlanetArt, RingedPlanetTiltsA175PointRingAnticlockwise) {
    const PlanetArt art = planet(PlanetArtStyle::ringed, {"#0000FF", "#0000FF", "#FF0000"}, 100, false);
    const QRectF frame(100, 100, 100, 100);
    // The ring is 175 wide and 50 tall about the frame centre (150, 150), so it spans x 62.5 to
    // 237.5 and y 125 to 175.
    EXPECT_EQ(art.ringRect(frame), QRectF(150 - 87.5, 125, 175, 50));
    EXPECT_EQ(PlanetArt::ringTilt, -16);
    // The near half starts at the right end and runs through the bottom.
    const QPainterPath nearHalf = art.ringHalf(frame, true);
    // The near half begins at the right end (x 237.5) and is halfway round at the bottom (y 175).
    // The far half begins at the left end and passes the top (y 125).
    EXPECT_NEAR(nearHalf.pointAtPercent(0).x(), 237.5, 1e-6);
    EXPECT_NEAR(nearHalf.pointAtPercent(0.5).y(), 175, 1e-6);
    const QPainterPath farHalf = art.ringHalf(frame, false);
    EXPECT_NEAR(farHalf.pointAtPercent(0).x(), 62.5, 1e-6);
    EXPECT_NEAR(farHalf.pointAtPercent(0.5).y(), 125, 1e-6);

    const QImage image = planetArtRender(art);
    // Turned 16° anticlockwise, the right end rises 24 points and the left end sinks.
    EXPECT_GT(image.pixelColor(233, 127).red(), 200);
    EXPECT_EQ(image.pixelColor(237, 150).alpha(), 0);
    EXPECT_GT(image.pixelColor(67, 173).red(), 200);
    // Over the body the far half passes behind it and the near half in front.
    EXPECT_EQ(image.pixelColor(150, 150).red(), 0);
    // (164, 171) lies on the near half below the centre, drawn over the body in red with no blue.
    const QColor front = image.pixelColor(150 + 14, 150 + 21);
    EXPECT_GT(front.red(), 200);
    EXPECT_EQ(front.blue(), 0);
}

TEST(PlanetArt, OneColourPlanetIsAFlatDiscAndNoGlowWhenOff) {
    // A single colour gives a flat disc of exactly that colour, and with the glow off the point at
    // y 96, just above the disc top at 100, stays clear.
    const QImage image = planetArtRender(planet(PlanetArtStyle::continents, {"#3366CC"}, 100, false));
    for (QPoint p : {QPoint(150, 150), QPoint(120, 120), QPoint(180, 185), QPoint(135, 130)})
        EXPECT_EQ(image.pixelColor(p), QColor("#3366CC")) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(150, 96).alpha(), 0);
    const QImage glowing = planetArtRender(planet(PlanetArtStyle::continents, {"#3366CC"}, 100, true));
    EXPECT_GT(glowing.pixelColor(150, 96).alpha(), 10);
}

TEST(PlanetArt, BlackHoleDiscBorderStaysInside) {
    // y 102 lies inside the top edge and y 98 outside it, so the border is drawn inward. The
    // centre shows the first colour, black.
    const QImage image = planetArtRender(planet(PlanetArtStyle::blackhole, {"#000000", "#00FF00", "#FF0000"}, 100, false));
    // Across the top of the disc: the border is red inside the edge, nothing is drawn just outside.
    EXPECT_GT(image.pixelColor(150, 102).red(), 180);
    EXPECT_EQ(image.pixelColor(150, 98).alpha(), 0);
    EXPECT_EQ(image.pixelColor(150, 130), QColor(0, 0, 0));
}

TEST(PlanetArt, SurfacesAreClippedToTheBody) {
    for (PlanetArtStyle style : {PlanetArtStyle::continents, PlanetArtStyle::craters, PlanetArtStyle::plain, PlanetArtStyle::swirl, PlanetArtStyle::cracks}) {
        const QImage image = planetArtRender(planet(style, {"#202020", "#404040", "#FF00FF"}, 100, false));
        // The corners of the frame lie outside the body: nothing of the surface shows there.
        for (QPoint p : {QPoint(103, 103), QPoint(197, 103), QPoint(103, 197), QPoint(197, 197)})
            EXPECT_EQ(image.pixelColor(p).alpha(), 0) << PlanetLook::rawValue(style);
    }
}

TEST(PlanetArt, FromAnItemUsesThePlanetRules) {
    // The item is built without a colour list, yet the planet gets two colours, the first being
    // #FFB36B.
    const PlanetArt art =
        PlanetArt::forItem(test::artItem("planet.x", ShopSlot::planet, "ringed"), 40, true);
    EXPECT_EQ(art.look.style, PlanetArtStyle::ringed);
    ASSERT_EQ(art.look.colors.size(), 2u);
    EXPECT_EQ(art.firstColor(), QColor("#FFB36B"));
    EXPECT_EQ(art.size, 40);
}
