/*
 * Checks how shop art items become the backdrop, planet and star map looks. Each test builds a
 * ShopItem through artItem from a slot, a style string and hex palette strings, then passes it to
 * the look's from factory. It compares the fields that come out, such as glows, star counts,
 * accents and per-cell colours. Fallback tests compare against standardFor on the built-in
 * catalogue and standard on the shared one. The last test checks which neighbouring cells
 * StarMapLink joins.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Looks/BackdropLook.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"
#include "Vornabel/Model/Looks/PlanetLook.hpp"
#include "Vornabel/Model/Looks/StarMapLook.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;
using vornabel::test::hex;

namespace {

using Glow = BackdropLook::Glow;

// Colours that come out of mix are compared within 1e-12 per channel, because blended doubles can
// differ in their last bits; colours read straight from hex are compared exactly with EXPECT_EQ.
void expectColorNear(const ShopColor& a, const ShopColor& b) {
    EXPECT_NEAR(a.red, b.red, 1e-12);
    EXPECT_NEAR(a.green, b.green, 1e-12);
    EXPECT_NEAR(a.blue, b.blue, 1e-12);
}

}  // namespace

// With a four-colour palette the first two colours become top and bottom, and the last two become
// the accents a and b that tint the glows. Each style must keep its own glow list, star count and
// gold spacing.
TEST(BackdropLook, BuildsEachStyleWithItsGlowsStarsAndGoldSpacing) {
    const std::vector<std::string> four{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"};
    const ShopColor a = hex("#7C5CFF"), b = hex("#FF8A3D");
    struct Case {
        const char* style;
        std::vector<Glow> glows;
        std::int64_t stars, goldEvery;
    };
    // Each row gives, per style, the expected glows in order, then stars and goldEvery. For
    // example, starfall expects 330 stars with gold every 3, while deepspace and glows share 110
    // and 7.
    const Case cases[] = {
        {"deepspace", {{a, 0.85, -0.1, 0.6, 0.5}, {b, 0.0, 1.05, 0.5, 0.28}}, 110, 7},
        {"curtains", {{b, 0.5, 1.1, 0.6, 0.18}}, 90, 9},
        {"glows", {{a, 0.8, -0.05, 0.7, 0.42}, {b, 0.08, 1.05, 0.6, 0.22}}, 110, 7},
        {"spiral", {{a, 0.62, 0.3, 0.5, 0.38}}, 110, 8},
        {"starfall", {{a, 0.85, -0.1, 0.55, 0.2}, {b, 0.1, 1.05, 0.5, 0.1}}, 330, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto look = BackdropLook::from(artItem("b", ShopSlot::backdrop, c.style, four));
        ASSERT_TRUE(look);
        // rawValue must give back the exact input string, so each style's parsing and naming
        // match.
        EXPECT_EQ(BackdropLook::rawValue(look->style), c.style);
        EXPECT_EQ(look->top, hex("#0B1030"));
        EXPECT_EQ(look->bottom, hex("#1B1650"));
        EXPECT_EQ(look->accents, (std::vector<ShopColor>{a, b}));
        EXPECT_EQ(look->glows, c.glows);
        EXPECT_EQ(look->stars, c.stars);
        EXPECT_EQ(look->goldEvery, c.goldEvery);
    }
}

// With two colours both accents fall back to the first colour; with three, both take the third. So
// the single curtains glow is tinted with the first colour, and both glows of the three-colour
// glows look use the third.
TEST(BackdropLook, AccentsFallBackOnTheFirstColoursOfShortPalettes) {
    const auto two = BackdropLook::from(artItem("b", ShopSlot::backdrop, "curtains", {{"#111111", "#222222"}}));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->accents, (std::vector<ShopColor>{hex("#111111"), hex("#111111")}));
    EXPECT_EQ(two->glows, (std::vector<Glow>{{hex("#111111"), 0.5, 1.1, 0.6, 0.18}}));
    EXPECT_EQ(two->stars, 90);
    EXPECT_EQ(two->goldEvery, 9);
    const auto three = BackdropLook::from(artItem("b", ShopSlot::backdrop, "glows", {{"#010101", "#020202", "#030303"}}));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->accents, (std::vector<ShopColor>{hex("#030303"), hex("#030303")}));
    EXPECT_EQ(three->glows[0].color, hex("#030303"));
    EXPECT_EQ(three->glows[1].color, hex("#030303"));
}

// from gives no look when the style is absent or differs in case from a known one, as with
// "Deepspace". It also gives none when a malformed colour leaves fewer than two usable colours, or
// when no colours are given.
TEST(BackdropLook, GivesNothingWithoutAKnownStyleOrTwoUsableColours) {
    EXPECT_FALSE(BackdropLook::from(artItem("b", ShopSlot::backdrop, std::nullopt, {{"#111111", "#222222"}})));
    EXPECT_FALSE(BackdropLook::from(artItem("b", ShopSlot::backdrop, "Deepspace", {{"#111111", "#222222"}})));
    // A five-digit colour is skipped, leaving one colour.
    EXPECT_FALSE(BackdropLook::from(artItem("b", ShopSlot::backdrop, "spiral", {{"#12345", "#0B1030"}})));
    EXPECT_FALSE(BackdropLook::from(artItem("b", ShopSlot::backdrop, "spiral")));
}

// For starfall, specks replaces the style's star count: 500 stays 500, while 40 and -5 both come
// out as 110. With no specks, starfall keeps its own 330. Deepspace ignores specks entirely and
// keeps 110.
TEST(BackdropLook, StarfallTakesItsSpecksFromTheArtAndOtherStylesIgnoreThem) {
    const std::vector<std::string> two{"#111111", "#222222"};
    struct Case {
        const char* style;
        std::optional<std::int64_t> specks;
        std::int64_t stars;
    };
    const Case cases[] = {{"starfall", 40, 110}, {"starfall", 500, 500}, {"starfall", std::nullopt, 330},
                          {"starfall", -5, 110}, {"deepspace", 500, 110}};
    for (const auto& c : cases) {
        ShopItem item = artItem("b", ShopSlot::backdrop, c.style, two);
        item.art.specks = c.specks;
        // The streamed message names the style and the specks, with -1 standing in when absent, so
        // a failing case can be told apart.
        EXPECT_EQ(BackdropLook::from(item)->stars, c.stars) << c.style << " " << c.specks.value_or(-1);
    }
}

// For deepspace only the second glow is blended into the bottom colour, the one with 1.05 as its
// third value, giving mix(bottom, #FF8A3D, 0.28). Spiral's single glow, with 0.3 as its third
// value, leaves the bottom unchanged.
TEST(BackdropLook, KeypadBackColourBlendsTheLowGlowsIntoTheBottom) {
    const auto deep = BackdropLook::from(
        artItem("b", ShopSlot::backdrop, "deepspace", {{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"}}));
    expectColorNear(deep->keypadBackColor(), mix(hex("#1B1650"), hex("#FF8A3D"), 0.28));
    const auto spiral = BackdropLook::from(artItem("b", ShopSlot::backdrop, "spiral", {{"#111111", "#222222"}}));
    EXPECT_EQ(spiral->keypadBackColor(), hex("#222222"));  // its one glow lies high
    // Copying a look and replacing its glows lets keypadBackColor be checked on values that no
    // style produces, here an opacity above 1.
    BackdropLook custom = *spiral;
    custom.glows = {{hex("#FFFFFF"), 0.5, 0.9, 0.3, 2.0}, {hex("#000000"), 0.5, 0.95, 0.3, 0.5}};
    // Opacity is clamped to 1, so the first glow replaces the bottom; the second halves it toward black.
    expectColorNear(custom.keypadBackColor(), {0.5, 0.5, 0.5});
}

// standardFor on the built-in fallback catalogue must give deepspace with its full palette.
// standard must equal the look of the shared catalogue's default backdrop item, and forItem falls
// back to standard for a style that from rejects.
TEST(BackdropLook, TheStandardIsTheCataloguesDefaultOrBuiltInDeepSpace) {
    const BackdropLook builtIn = BackdropLook::standardFor(ShopCatalog::fallback());
    EXPECT_EQ(builtIn.style, BackdropLook::Style::deepspace);
    EXPECT_EQ(builtIn.top, hex("#0B1030"));
    EXPECT_EQ(builtIn.bottom, hex("#1B1650"));
    EXPECT_EQ(builtIn.accents, (std::vector<ShopColor>{hex("#7C5CFF"), hex("#FF8A3D")}));
    EXPECT_EQ(builtIn.stars, 110);
    EXPECT_EQ(builtIn.goldEvery, 7);
    EXPECT_EQ(BackdropLook::standard(), *BackdropLook::from(ShopCatalog::shared().defaultItem(ShopSlot::backdrop)));
    // An item without a look falls back to the standard one.
    EXPECT_EQ(BackdropLook::forItem(artItem("b", ShopSlot::backdrop, "nebula")), BackdropLook::standard());
}

// PlanetLook::from always returns a look, unlike the backdrop and star map factories. A known
// style with no colours gets the same two colours as the built-in classic standard. An unknown
// style yields the whole standard look, and blackhole keeps its one given colour.
TEST(PlanetLook, AStyleWithoutColoursIsSunsetAndAnUnknownStyleIsStandard) {
    const PlanetLook ringed = PlanetLook::from(artItem("p", ShopSlot::planet, "ringed"));
    EXPECT_EQ(ringed.style, PlanetLook::Style::ringed);
    EXPECT_EQ(ringed.colors, (std::vector<ShopColor>{hex("#FFB36B"), hex("#D94A5B")}));
    const PlanetLook coloured = PlanetLook::from(artItem("p", ShopSlot::planet, "blackhole", {{"#101010"}}, true));
    EXPECT_EQ(coloured.style, PlanetLook::Style::blackhole);  // the default flag plays no part
    EXPECT_EQ(coloured.colors, std::vector<ShopColor>{hex("#101010")});
    EXPECT_EQ(PlanetLook::from(artItem("p", ShopSlot::planet, "gasgiant", {{"#101010"}})), PlanetLook::standard());
    const PlanetLook builtIn = PlanetLook::standardFor(ShopCatalog::fallback());
    EXPECT_EQ(builtIn.style, PlanetLook::Style::classic);
    EXPECT_EQ(builtIn.colors, (std::vector<ShopColor>{hex("#FFB36B"), hex("#D94A5B")}));
}

// A symbol star map without a symbol uses star.fill and a single default colour, and a symbol set
// on the art replaces it. Unknown or absent styles give no look, and the built-in standard is the
// lit kind.
TEST(StarMapLook, StylesAndTheirColours) {
    const auto symbol = StarMapLook::from(artItem("s", ShopSlot::starmap, "symbol"));
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->style, (StarMapLook::Style{StarMapLook::Kind::symbol, "star.fill"}));
    EXPECT_EQ(symbol->colors, std::vector<ShopColor>{hex("#4DE3C1")});
    ShopItem heart = artItem("s", ShopSlot::starmap, "symbol", {{"#FF0000"}});
    heart.art.symbol = "heart.fill";
    EXPECT_EQ(StarMapLook::from(heart)->style.symbol, "heart.fill");
    EXPECT_FALSE(StarMapLook::from(artItem("s", ShopSlot::starmap, "glitter")));
    EXPECT_FALSE(StarMapLook::from(artItem("s", ShopSlot::starmap, std::nullopt)));
    const StarMapLook builtIn = StarMapLook::standardFor(ShopCatalog::fallback());
    EXPECT_EQ(builtIn.style.kind, StarMapLook::Kind::lit);
    EXPECT_EQ(builtIn.colors, std::vector<ShopColor>{hex("#4DE3C1")});
}

// Each case fixes the fill and ink cellColors gives for one cell. Lit fills with the first colour
// and inks with litInkColor. Constellation and neon fill with the colour mixed toward nightColor
// by 0.84 and 0.86 and ink with the colour itself. Gems, planets and symbol fill with a palette
// colour and ink with that colour's channels scaled to 0.18.
TEST(StarMapLook, CellColoursByStyle) {
    const ShopColor c0 = hex("#FF0000"), c1 = hex("#00FF00"), c2 = hex("#0000FF");
    const std::vector<std::string> three{"#FF0000", "#00FF00", "#0000FF"};
    const auto look = [&](const char* style) { return *StarMapLook::from(artItem("s", ShopSlot::starmap, style, three)); };
    // dim1 is the second colour scaled to 0.18; the cases that use the first colour write {0.18,
    // 0, 0} inline.
    const ShopColor dim1 = {0, 0.18, 0};
    struct Case {
        const char* style;
        std::int64_t row, col;
        StarMapLook::CellColors colors;
    };
    const Case cases[] = {
        {"lit", 3, 4, {c0, litInkColor()}},
        {"constellation", 3, 4, {mix(c0, nightColor(), 0.84), c0}},
        {"gems", 2, 7, {c1, dim1}},  // 7 mod 3
        {"gems", 7, 2, {c1, dim1}},
        {"gems", 0, 0, {c0, {0.18, 0, 0}}},
        {"planets", 1, 1, {c0, {0.18, 0, 0}}},
        {"symbol", 1, 1, {c0, {0.18, 0, 0}}},
        {"neon", 2, 2, {mix(c0, nightColor(), 0.86), c0}},
        {"neon", 2, 3, {mix(c1, nightColor(), 0.86), c1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.row) + "," + std::to_string(c.col));
        const auto got = look(c.style).cellColors(c.row, c.col);
        expectColorNear(got.fill, c.colors.fill);
        expectColorNear(got.ink, c.colors.ink);
    }
    (void)c2;
    // Neon with one colour uses it for every cell.
    const auto single = *StarMapLook::from(artItem("s", ShopSlot::starmap, "neon", {{"#FF0000"}}));
    // With three colours these two neon cells take different colours; with a single colour both
    // take the only one.
    EXPECT_EQ(single.cellColors(2, 3).ink, c0);
    EXPECT_EQ(single.cellColors(2, 2).ink, c0);
}

// links returns each pair of cells that are right or down neighbours, ordered by the set's cell
// order. Diagonal pairs and an empty set give no links.
TEST(StarMapLink, LinksRightThenDownNeighboursInCellOrder) {
    using Cell = StarMapCell;
    const std::set<Cell> square{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    const std::vector<StarMapLink> expected{
        {{1, 1}, {1, 2}}, {{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}, {{2, 1}, {2, 2}}};
    EXPECT_EQ(StarMapLink::links(square), expected);
    EXPECT_TRUE(StarMapLink::links({{0, 0}, {1, 1}}).empty());  // never diagonals
    EXPECT_TRUE(StarMapLink::links({}).empty());
}
