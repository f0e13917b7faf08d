/*
 * Checks the full space backdrop and the portrait shine levels. SpaceBackdrop paints a vertical
 * gradient, then any glows, stars and a style layer (curtains or spiral) into a rectangle, seeded
 * so that the same look and size repeat exactly. starGold picks the star colour per style.
 * PortraitShine::make turns shine rules and a level into flags for the unlocked layers and their
 * colours, falling back to built-in colours when a tier gives none.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Avatars/PortraitShine.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;

namespace {

QImage paint(const BackdropLook& look, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SpaceBackdrop{look}.paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

BackdropLook styled(const char* style) {
    // The styled look uses black for the first two colours and red and blue after them. The tests
    // below treat these as a black gradient with red as the first accent and blue as the second.
    return *BackdropLook::from(artItem("b", ShopSlot::backdrop, style, {{"#000000", "#000000", "#FF0000", "#0000FF"}}));
}

}  // namespace

TEST(SpaceBackdrop, TheSameLookAndSizePaintTheSamePixels) {
    const BackdropLook look = BackdropLook::standardFor(ShopCatalog::fallback());
    const QImage a = paint(look, {320, 240});
    EXPECT_EQ(a, paint(look, {320, 240}));
    // A one-point-wider canvas seeds differently, so even the shared 320×240 region must differ.
    EXPECT_NE(a, paint(look, {321, 240}).copy(0, 0, 320, 240));
    // The gradient runs from top to bottom and fills the whole rectangle, opaque.
    EXPECT_EQ(a.pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(a.pixelColor(319, 239).alpha(), 255);
}

TEST(SpaceBackdrop, OnlyCurtainsAndSpiralDrawAStyleLayer) {
    // Black gradient, no glows and no stars: whatever is not black is the style layer.
    const auto layerPixels = [](BackdropLook look) {
        look.glows.clear();
        look.stars = 0;
        const QImage image = paint(look, {200, 200});
        int red = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 0;
                blue += c.blue() > 0;
            }
        return std::pair(red, blue);
    };
    for (const char* style : {"deepspace", "glows", "starfall"}) EXPECT_EQ(layerPixels(styled(style)), std::pair(0, 0)) << style;
    // Both accents show in both layers: arm 0 and curtain rows 0 and 2 red, the rest blue.
    for (const char* style : {"curtains", "spiral"}) {
        const auto [red, blue] = layerPixels(styled(style));
        EXPECT_GT(red, 500) << style;
        EXPECT_GT(blue, 500) << style;
    }
}

TEST(SpaceBackdrop, GlowsFadeOutAtTheirRadius) {
    BackdropLook look = styled("deepspace");
    look.stars = 0;
    // The glow sits at the centre with radius 0.25 of each side, so on 200×100 it reaches 50
    // across and 25 down.
    look.glows = {{{1, 1, 1}, 0.5, 0.5, 0.25, 1.0}};
    const QImage image = paint(look, {200, 100});
    EXPECT_GT(image.pixelColor(100, 50).red(), 240);  // bright at the centre
    EXPECT_GT(image.pixelColor(100 + 40, 50).red(), 10);  // elliptical: 50 across, 25 down
    // 52 across and 27 down lie just past the 50 and 25 radii, where the glow has faded to
    // nothing.
    EXPECT_EQ(image.pixelColor(100 + 52, 50).red(), 0);
    EXPECT_EQ(image.pixelColor(100, 50 + 27).red(), 0);
    look.glows.clear();
    EXPECT_EQ(paint(look, {200, 100}).pixelColor(100, 50).red(), 0);
}

TEST(SpaceBackdrop, StarfallStarsTakeTheFirstAccentAndOthersPaletteGold) {
    // Starfall uses its first accent, red here, for stars. Every other style uses the fixed gold
    // (255, 210, 74).
    EXPECT_EQ(SpaceBackdrop::starGold(styled("starfall")), QColor(255, 0, 0));
    for (const char* style : {"deepspace", "curtains", "glows", "spiral"})
        EXPECT_EQ(SpaceBackdrop::starGold(styled(style)), QColor(255, 210, 74)) << style;
}

TEST(SpaceBackdrop, StaysInsideItsRectangle) {
    QImage image(QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SpaceBackdrop{styled("spiral")}.paint(p, QRectF(10, 10, 100, 100));
    p.end();
    // Rows 5 and 114 and column 5 all lie outside the 10–110 rectangle, so even the spiral layer
    // must stay inside it.
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(image.pixelColor(i, 5).alpha(), 0);
        EXPECT_EQ(image.pixelColor(5, i).alpha(), 0);
        EXPECT_EQ(image.pixelColor(i, 114).alpha(), 0);
    }
}

TEST(PortraitShine, BuiltInTiersUnlockLayersLevelByLevel) {
    // With the fallback catalog's rules, level 0 unlocks nothing and level 4 unlocks the aura,
    // gold outline and sparkle edge but not orbiting stars. The rim becomes rainbow at 10 and
    // galaxy at 25.
    const ShineRules& rules = ShopCatalog::fallback().shine();
    const PortraitShine none = PortraitShine::make(rules, 0);
    EXPECT_FALSE(none.sparkleEdge || none.goldOutline || none.aura || none.orbitingStars || none.rainbowRim ||
                 none.galaxyRim);
    const PortraitShine four = PortraitShine::make(rules, 4);
    EXPECT_TRUE(four.aura && four.goldOutline && four.sparkleEdge);
    EXPECT_FALSE(four.orbitingStars);
    EXPECT_EQ(four.rim(), PortraitShine::Rim::goldOutline);
    EXPECT_EQ(PortraitShine::make(rules, 10).rim(), PortraitShine::Rim::rainbow);
    EXPECT_EQ(PortraitShine::make(rules, 25).rim(), PortraitShine::Rim::galaxy);
}

TEST(PortraitShine, TierColoursWithFallbacksWhenATierHasNone) {
    ShineRules rules;
    // An empty colour list falls back to gold, and the rainbow tier is left empty. In the galaxy
    // list the entry that does not parse as a colour is dropped, leaving two colours.
    rules.tiers = {{1, ShineLook::sparkleEdge, "Edge", {"#00FF00"}},
                   {2, ShineLook::goldOutline, "Gold", {}},
                   {3, ShineLook::rainbowRim, "Rainbow", {}},
                   {4, ShineLook::galaxyRim, "Galaxy", {"#112233", "nope", "#445566"}}};
    const PortraitShine shine = PortraitShine::make(rules, 9);
    EXPECT_EQ(shine.sparkleColor, QColor(0, 255, 0));
    EXPECT_EQ(shine.goldColor, QColor(255, 210, 74));  // an empty tier list falls back
    EXPECT_EQ(shine.auraColor, QColor(255, 210, 74));  // no aura tier at all
    EXPECT_FALSE(shine.aura);
    EXPECT_TRUE(shine.rainbow.empty());  // drawn clear
    EXPECT_EQ(shine.galaxy, (std::vector<QColor>{QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66)}));
    // With no tier for a band the built-in colours serve.
    const PortraitShine plain = PortraitShine::make(ShineRules{}, 30);
    EXPECT_EQ(plain.rainbow.size(), 6u);
    EXPECT_EQ(plain.galaxy, (std::vector<QColor>{QColor(124, 92, 255), QColor(11, 16, 48)}));
}
