/*
 * These tests check how item style texts map to burst and trail kinds, and how a trail is built
 * from colour and style items. They also cover trail colours wrapping cyclically along the trail,
 * celebrations falling back to gold and mint, and cheerLine picking a phrase deterministically
 * from a list, index and seed.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Looks/BurstLook.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Looks/FlybyLook.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;
using vornabel::test::hex;

TEST(BurstLook, StyleTextsOfTheBurstAndTrailSlots) {
    struct Case {
        std::optional<std::string> style;
        std::optional<std::string> symbol;
        std::optional<BurstLook::Kind> burst;
        std::optional<TrailLook::Kind> trail;
    };
    using B = BurstLook::Kind;
    using T = TrailLook::Kind;
    // Style texts match only by exact case, so "Dots" maps to nothing. symbols needs a symbol for
    // either kind. dots, confetti and fireworks are burst-only, ribbon is trail-only, and bubbles
    // and pixels are both.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"dots", std::nullopt, B::dots, std::nullopt},
        {"ribbon", std::nullopt, std::nullopt, T::ribbon},
        {"symbols", "bolt.fill", B::symbols, T::symbols},
        {"symbols", std::nullopt, std::nullopt, std::nullopt},
        {"confetti", std::nullopt, B::confetti, std::nullopt},
        {"fireworks", std::nullopt, B::fireworks, std::nullopt},
        {"bubbles", std::nullopt, B::bubbles, T::bubbles},
        {"pixels", std::nullopt, B::pixels, T::pixels},
        {"Dots", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style.value_or("(none)"));
        // The same burst-slot item is handed to both styleOf functions, so the trail mapping is
        // checked apart from the slot.
        ShopItem item = artItem("x", ShopSlot::burst, c.style, std::nullopt, true);
        item.art.symbol = c.symbol;
        const auto burst = BurstLook::styleOf(item);
        const auto trail = TrailLook::styleOf(item);
        ASSERT_EQ(burst.has_value(), c.burst.has_value());
        ASSERT_EQ(trail.has_value(), c.trail.has_value());
        if (burst) EXPECT_EQ(burst->kind, *c.burst);
        if (trail) EXPECT_EQ(trail->kind, *c.trail);
        if (c.symbol && burst) EXPECT_EQ(burst->symbol, *c.symbol);
    }
    ShopItem plain = artItem("x", ShopSlot::burst, "symbols");
    plain.art.symbol = "heart.fill";
    // from returns an optional. A symbols item with no colours gets white.
    EXPECT_EQ(*BurstLook::from(plain), (BurstLook{{B::symbols, "heart.fill"}, {kWhite}}));
    // The fallback catalogue's standard burst is gold and mint dots.
    EXPECT_EQ(BurstLook::standardFor(ShopCatalog::fallback()),
              (BurstLook{{B::dots, {}}, {hex("#FFD24A"), hex("#4DE3C1")}}));
}

TEST(TrailLook, DefaultItemsCountForNothing) {
    const ShopItem defaultColor = artItem("c", ShopSlot::trailColor, "solid", {{"#FF0000"}}, true);
    const ShopItem defaultStyle = artItem("s", ShopSlot::trailStyle, "pixels", std::nullopt, true);
    const ShopItem boughtColor = artItem("c2", ShopSlot::trailColor, "solid", {{"#FF0000", "#0000FF"}});
    const ShopItem boughtStyle = artItem("s2", ShopSlot::trailStyle, "bubbles");
    struct Case {
        const ShopItem& color;
        const ShopItem& style;
        TrailLook expected;
    };
    // Default items add nothing: a default colour gives white, and a default style gives ribbon.
    // The trail shows only when at least one of the two items is bought.
    const Case cases[] = {
        {defaultColor, defaultStyle, {{TrailLook::Kind::ribbon, {}}, {kWhite}, false}},
        {boughtColor, defaultStyle, {{TrailLook::Kind::ribbon, {}}, {hex("#FF0000"), hex("#0000FF")}, true}},
        {defaultColor, boughtStyle, {{TrailLook::Kind::bubbles, {}}, {kWhite}, true}},
        {boughtColor, boughtStyle, {{TrailLook::Kind::bubbles, {}}, {hex("#FF0000"), hex("#0000FF")}, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(TrailLook::make(c.color, c.style, std::nullopt), c.expected);
    // A tint replaces the colours but does not by itself make the trail visible.
    const TrailLook tinted = TrailLook::make(defaultColor, defaultStyle, hex("#FFD24A"));
    EXPECT_EQ(tinted.colors, std::vector<ShopColor>{hex("#FFD24A")});
    EXPECT_FALSE(tinted.isVisible);
}

TEST(TrailLook, ColourAlongTheTrailBlendsCyclicallyBackToTheFirst) {
    // Purple is the midpoint of red and blue.
    const ShopColor red{1, 0, 0}, blue{0, 0, 1}, purple{0.5, 0, 0.5};
    const TrailLook look{{TrailLook::Kind::ribbon, {}}, {red, blue}, true};
    // Red sits at 0, blue at 0.5, and red again at 1, with the halfway blends between them. The
    // whole numbers -3 and 7 wrap to the start.
    const std::pair<double, ShopColor> cases[] = {
        {0, red}, {0.25, purple}, {0.5, blue}, {0.75, purple}, {1, red}, {-3, red}, {7, red},
    };
    for (const auto& [at, expected] : cases) EXPECT_EQ(look.color(at), expected) << at;
    const TrailLook one{{TrailLook::Kind::ribbon, {}}, {blue}, true};
    // A single colour holds along the whole trail.
    EXPECT_EQ(one.color(0.6), blue);
    const TrailLook three{{TrailLook::Kind::ribbon, {}}, {red, blue, {0, 1, 0}}, true};
    // With three colours, a third of the way lands exactly on the second.
    EXPECT_EQ(three.color(1.0 / 3), blue);
}

TEST(CelebrationLook, EmptyColoursBecomeGoldAndMint) {
    const std::vector<ShopColor> goldMint{hex("#FFD24A"), hex("#4DE3C1")};
    // Empty colours fall back to gold and mint.
    EXPECT_EQ(CelebrationLook::make(CelebrationLook::Style::disco, {}).colors, goldMint);
    const auto fireworks = CelebrationLook::from(artItem("c", ShopSlot::celebration, "fireworks"));
    ASSERT_TRUE(fireworks);
    EXPECT_EQ(fireworks->style, CelebrationLook::Style::fireworks);
    EXPECT_EQ(fireworks->colors, goldMint);
    // A style text that names no celebration gives no look at all.
    EXPECT_FALSE(CelebrationLook::from(artItem("c", ShopSlot::celebration, "parade")));
    EXPECT_EQ(CelebrationLook::standardFor(ShopCatalog::fallback()),
              CelebrationLook::make(CelebrationLook::Style::starcloud, {}));
}

TEST(CheerLine, TheSameIndexAndSeedAlwaysGiveTheSamePhrase) {
    // The lists hold five everyday phrases, two stroll phrases and no victory phrases.
    const ShopItem::Cheers cheers{{"a", "b", "c", "d", "e"}, {"s1", "s2"}, {}};
    // With an empty victory list the fixed "Nice!" comes back, whatever the index and seed.
    EXPECT_EQ(cheerLine(cheers, CheerList::victory, 4, 99), "Nice!");
    for (std::uint64_t seed : {0ULL, 1ULL, 0xDEADBEEFULL}) {
        // For each seed tried, index -3 picks the same phrase as index 0.
        EXPECT_EQ(cheerLine(cheers, CheerList::everyday, -3, seed), cheerLine(cheers, CheerList::everyday, 0, seed));
        EXPECT_EQ(cheerLine(cheers, CheerList::everyday, 2, seed), cheerLine(cheers, CheerList::everyday, 2, seed));
    }
    // Index 0 and seed 0 seed the generator with 0; its first output 0xE220A8397B1DCDAF × 5 has high word 4.
    EXPECT_EQ(cheerLine(cheers, CheerList::everyday, 0, 0), "e");
    // Over many seeds every phrase turns up.
    std::set<std::string> seen;
    // Index 1 over 200 seeds reaches both stroll phrases.
    for (std::uint64_t seed = 0; seed < 200; ++seed) seen.insert(cheerLine(cheers, CheerList::stroll, 1, seed));
    EXPECT_EQ(seen, (std::set<std::string>{"s1", "s2"}));
}
