/*
 * Checks which swatch picture the shop chooses for an item in each slot, and how the burst swatch
 * lays out its particles. ShopSwatchRules::picture is expected to fall back to the plain dot
 * whenever an item's art does not fit a known picture. burstLayout is checked by particle counts,
 * offsets, colour indexes, headings and rotations.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Shop/ShopSwatchRules.hpp"
#include "support/core/ArtItems.hpp"

namespace vornabel {
namespace {

using test::artItem;
using P = ShopSwatchRules::Picture;

TEST(ShopSwatchRules, EachSlotPicksItsPictureOrThePlainDot) {
    ShopItem cheers = artItem("cheers.x", ShopSlot::cheers, std::nullopt);
    // Cheers with a line of text get the cheers picture; the silent item below fills only its
    // other two lists and falls back to the dot.
    cheers.art.cheers = ShopItem::Cheers{{"Go!"}, {}, {}};
    ShopItem silent = artItem("cheers.y", ShopSlot::cheers, std::nullopt);
    silent.art.cheers = ShopItem::Cheers{{}, {"stroll"}, {"win"}};
    ShopItem symbolsBurst = artItem("burst.s", ShopSlot::burst, "symbols");
    ShopItem symbolsBurstNamed = symbolsBurst;
    // A symbols burst gets the burst picture only once its art names a symbol.
    symbolsBurstNamed.art.symbol = "star.fill";
    struct Row {
        ShopItem item;
        P picture;
    };
    // The dot fallbacks are cheers without lines, a symbols burst without a symbol, a backdrop
    // with a single colour, and the art kinds sparks, square, neon, sparkle, zigzag and party. The
    // "none" trail colour gets the dashed trail, and a trail style with no art kind still gets the
    // plain trail.
    const Row rows[] = {
        {artItem("ring.a", ShopSlot::ring, std::nullopt), P::ring},
        {artItem("title.a", ShopSlot::title, std::nullopt, std::nullopt, true), P::title},
        {cheers, P::cheers},
        {silent, P::dot},
        {artItem("burst.d", ShopSlot::burst, "dots"), P::burst},
        {symbolsBurst, P::dot},
        {symbolsBurstNamed, P::burst},
        {artItem("burst.x", ShopSlot::burst, "sparks"), P::dot},
        {artItem("planet.a", ShopSlot::planet, "ringed"), P::planet},
        {artItem("planet.b", ShopSlot::planet, "square"), P::dot},
        {artItem("keypad.a", ShopSlot::keypad, "starry"), P::keypad},
        {artItem("keypad.b", ShopSlot::keypad, "neon"), P::dot},
        {artItem("trail.c0", ShopSlot::trailColor, "none", std::nullopt, true), P::trailDashed},
        {artItem("trail.c1", ShopSlot::trailColor, "rainbow"), P::trail},
        {artItem("trail.c2", ShopSlot::trailColor, "sparkle"), P::dot},
        {artItem("trail.s0", ShopSlot::trailStyle, std::nullopt, std::nullopt, true), P::trail},
        {artItem("trail.s1", ShopSlot::trailStyle, "bubbles"), P::trail},
        {artItem("trail.s2", ShopSlot::trailStyle, "zigzag"), P::dot},
        {artItem("backdrop.a", ShopSlot::backdrop, "spiral", std::vector<std::string>{"#000000", "#FFFFFF"}), P::backdrop},
        {artItem("backdrop.b", ShopSlot::backdrop, "spiral", std::vector<std::string>{"#000000"}), P::dot},
        {artItem("celebration.a", ShopSlot::celebration, "disco"), P::celebration},
        {artItem("celebration.b", ShopSlot::celebration, "party"), P::dot},
        {artItem("fun.meteors", ShopSlot::fun, std::nullopt), P::fun},
        {artItem("fun.unknown", ShopSlot::fun, std::nullopt), P::dot},
    };
    // The rules get only an empty catalog and the standard look here.
    const ShopCatalog catalog(1, {}, {});
    for (const auto& row : rows)
        EXPECT_EQ(ShopSwatchRules::picture(row.item, Look::standard(), catalog), row.picture) << row.item.id;
    ShopItem title = artItem("title.b", ShopSlot::title, std::nullopt);
    title.name = "Ace";
    EXPECT_EQ(ShopSwatchRules::titleText(title), "Ace");
    // rows[1] is the title item with no name set, which shows an en dash.
    EXPECT_EQ(ShopSwatchRules::titleText(rows[1].item), "–");
}

TEST(BurstSwatchLayout, RingsColoursAndTurns) {
    const ShopColor a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1};
    // Every layout uses three colours at size 100, so colour indexes run from 0 to 2.
    auto layout = [&](BurstLook::Kind kind) {
        return ShopSwatchRules::burstLayout(BurstLook{{kind, ""}, {a, b, c}}, 100);
    };
    const auto fireworks = layout(BurstLook::Kind::fireworks);
    // Fireworks have 15 particles. The first sits 18 out, and the seventh, at 38, starts the outer
    // ring, whose colours begin two on. The eighth particle is back at colour 0.
    ASSERT_EQ(fireworks.size(), 15u);
    EXPECT_NEAR(fireworks[0].dx, 18, 1e-9);
    EXPECT_NEAR(fireworks[6].dx, 38, 1e-9);
    EXPECT_EQ(fireworks[0].colorIndex, 0u);
    EXPECT_EQ(fireworks[6].colorIndex, 2u);  // the outer ring starts two colours on
    EXPECT_EQ(fireworks[7].colorIndex, 0u);

    const auto dots = layout(BurstLook::Kind::dots);
    ASSERT_EQ(dots.size(), 8u);
    std::vector<std::size_t> dotColors;
    for (const auto& p : dots) dotColors.push_back(p.colorIndex);
    // Dots alternate only the first two colours even though three are given, while bubbles cycle
    // through all three.
    EXPECT_EQ(dotColors, (std::vector<std::size_t>{0, 1, 0, 1, 0, 1, 0, 1}));

    const auto bubbles = layout(BurstLook::Kind::bubbles);
    std::vector<std::size_t> bubbleColors;
    for (const auto& p : bubbles) bubbleColors.push_back(p.colorIndex);
    EXPECT_EQ(bubbleColors, (std::vector<std::size_t>{0, 1, 2, 0, 1, 2, 0, 1}));
    // Bubbles stay unrotated; confetti pieces turn, the fourth by 111 degrees.
    EXPECT_EQ(bubbles[3].rotationDegrees, 0);

    const auto confetti = layout(BurstLook::Kind::confetti);
    EXPECT_EQ(confetti[3].rotationDegrees, 111);
    EXPECT_NEAR(confetti[2].dy, 33, 1e-9);  // straight down at a quarter turn
    EXPECT_NEAR(confetti[2].headingDegrees, 90, 1e-9);
    // The first confetti piece is 13 across at this size.
    EXPECT_DOUBLE_EQ(confetti[0].size, 13);
    // Pixels still give 8 particles with no colours and a size of 50.
    EXPECT_EQ(ShopSwatchRules::burstLayout(BurstLook{{BurstLook::Kind::pixels, ""}, {}}, 50).size(), 8u);
}

}  // namespace
}  // namespace vornabel
