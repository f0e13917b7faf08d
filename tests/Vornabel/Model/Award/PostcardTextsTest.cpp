/*
 * Table tests for the postcard and shop-card text helpers. They cover the spoken description of a
 * postcard and the sample postcard built from a look. They also cover the shop card's state lines
 * and spoken states, shine headings and tier hints, and the labels for fun items, explorer tiles,
 * shelf chips and locked notes. Inputs come from the local card helper or test::artItem, and every
 * check compares exact English text for en_US, so any wording change in the helpers must be
 * mirrored here.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Award/PostcardTexts.hpp"
#include "Vornabel/Model/Shop/ShopCardTexts.hpp"
#include "support/core/ArtItems.hpp"

namespace vornabel {
namespace {

// One fixed instant shared by every card, so each expected description begins with the same
// formatted date; descriptions are formatted in UTC, which keeps that date independent of the
// machine's zone.
const quorin::Date kMarch5 = quorin::dateFromUnix(1741176000);

// Builds a postcard with only the fields the description reads; all other fields keep their
// defaults.
Postcard card(std::string explorer, std::int64_t stars, std::int64_t coins, std::int64_t questions) {
    Postcard p;
    p.date = kMarch5;
    p.explorer = std::move(explorer);
    p.stars = stars;
    p.coins = coins;
    p.questions = questions;
    return p;
}

TEST(PostcardDescription, NamesTheExplorerStarsCoinsAndQuestions) {
    struct Row {
        Postcard postcard;
        std::string text;
    };
    // The rows fix the description rules. An empty explorer falls back to the Astronaut, and zero
    // coins or zero questions are left out while zero stars are kept. One coin is singular, counts
    // get thousands separators, and the animal names take "the" while Yulebard does not.
    const Row rows[] = {
        {card("astronaut", 2, 0, 0), "Postcard from March 5, 2025: the Astronaut, 2 of 3 stars."},
        {card("", 1, 0, 0), "Postcard from March 5, 2025: the Astronaut, 1 of 3 stars."},
        {card("wolf", 0, 1, 0), "Postcard from March 5, 2025: the Wolf, 0 of 3 stars, 1 coin."},
        {card("yulebard", 3, 1250, 30), "Postcard from March 5, 2025: Yulebard, 3 of 3 stars, 1,250 coins, 30 questions."},
        {card("lion", 3, 0, 30), "Postcard from March 5, 2025: the Lion, 3 of 3 stars, 30 questions."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PostcardTexts::accessibilityDescription(row.postcard, "en_US", "UTC"), row.text);
    // explorerPart must give the same display names that AvatarKind does for these ids.
    EXPECT_EQ(PostcardTexts::explorerPart("marlowen"), displayName(AvatarKind::marlowen));
    EXPECT_EQ(PostcardTexts::explorerPart("presswick"), displayName(AvatarKind::presswick));
}

TEST(PostcardSample, ShowsTheLookWithoutDefaults) {
    // The catalog has items for ring, title and backdrop, plus one gold ring; the look wears
    // nothing at first, so the sample must leave all three slots empty.
    std::vector<ShopItem> items = {
        test::artItem("ring.default", ShopSlot::ring, "plain", std::nullopt, true),
        test::artItem("ring.gold", ShopSlot::ring, "angular"),
        test::artItem("title.default", ShopSlot::title, std::nullopt, std::nullopt, true),
        test::artItem("backdrop.default", ShopSlot::backdrop, "nebula", std::nullopt, true),
    };
    const ShopCatalog catalog(1, {}, items);
    Look look;
    look.explorer = AvatarKind::tiger;
    // A negative shine level is expected to come out as 0 in the sample.
    look.shineLevel = -4;
    // 77 becomes both the date and the taken time of the sample.
    const auto plain = PostcardTexts::sample(look, 77, catalog);
    EXPECT_EQ(plain.ring, std::nullopt);
    EXPECT_EQ(plain.title, std::nullopt);
    EXPECT_EQ(plain.backdrop, std::nullopt);
    EXPECT_EQ(plain.missionId, std::nullopt);
    // The sample always shows three stars, no coins and thirty questions, whatever the look.
    EXPECT_EQ(plain.stars, 3);
    EXPECT_EQ(plain.coins, 0);
    EXPECT_EQ(plain.questions, 30);
    EXPECT_EQ(plain.shineLevel, 0);
    EXPECT_EQ(plain.explorer, "tiger");
    EXPECT_EQ(plain.date, 77);
    EXPECT_EQ(plain.taken, 77);
    // Once the look wears the gold ring, the sample carries its id.
    look.worn[ShopSlot::ring] = items[1];
    EXPECT_EQ(PostcardTexts::sample(look, 77, catalog).ring, "ring.gold");
    // Exact values: a thumbnail scale of 0.5 for 300 and a height of 600 for 900.
    EXPECT_DOUBLE_EQ(PostcardTexts::thumbnailScale(300), 0.5);
    EXPECT_DOUBLE_EQ(PostcardTexts::thumbnailHeight(900), 600);
}

TEST(ShopCardTexts, StateLinesAndSpokenStates) {
    using S = ShopKeeper::ItemState;
    using L = ShopCardTexts::StateLine::Look;
    struct Row {
        S state;
        ShopPriceTier tier;
        L look;
        std::string shown;
        std::string symbol;
        int sparkles;
        std::string spoken;
    };
    // Each row pairs a state and price tier with the expected look, shown text, symbol, sparkle
    // count and spoken text. Only price states show sparkles, 2 for the special tier and 1 for
    // everyday. Only the locked and full states carry symbol names.
    const Row rows[] = {
        {S::price(1250), ShopPriceTier::special, L::price, "1,250", "", 2, "1,250 coins"},
        {S::price(1), ShopPriceTier::everyday, L::price, "1", "", 1, "1 coin"},
        {S::needMore(300), ShopPriceTier::everyday, L::soft, "Need 300 more", "", 0, "need 300 coins more"},
        {S::locked(5), ShopPriceTier::everyday, L::soft, "Level 5", "lock.fill", 0, "opens at level 5"},
        {S::full(9), ShopPriceTier::everyday, L::mint, "Full", "checkmark.circle.fill", 0, "you hold 9, the most you can"},
        {S::wearing(), ShopPriceTier::everyday, L::mint, "Wearing", "checkmark.circle.fill", 0, "wearing"},
        {S::owned(), ShopPriceTier::everyday, L::paper, "Wear", "", 0, "yours, wear it"},
    };
    for (const auto& row : rows) {
        const auto line = ShopCardTexts::stateLine(row.state, row.tier, "en_US");
        EXPECT_EQ(line.look, row.look) << row.shown;
        EXPECT_EQ(line.text, row.shown);
        EXPECT_EQ(line.symbol, row.symbol);
        EXPECT_EQ(line.sparkles, row.sparkles);
        // The spoken text comes from the state itself, not from the line, in the same locale.
        EXPECT_EQ(row.state.spokenText("en_US"), row.spoken);
    }
    // Tier boundaries: a price of 600 still gets one sparkle, 601 through 1500 get two, and 1501
    // gets three.
    EXPECT_EQ(ShopCardTexts::sparkleCount(shopPriceTier(600)), 1);
    EXPECT_EQ(ShopCardTexts::sparkleCount(shopPriceTier(601)), 2);
    EXPECT_EQ(ShopCardTexts::sparkleCount(shopPriceTier(1500)), 2);
    EXPECT_EQ(ShopCardTexts::sparkleCount(shopPriceTier(1501)), 3);
}

TEST(ShopCardTexts, ShineHeadingsHintsAndLabels) {
    ShineRules rules;
    // Tiers are given highest level first; the hint must still list them in ascending order.
    rules.tiers = {{10, ShineLook::rainbowRim, "Rainbow rim", {}}, {5, ShineLook::orbitingStars, "Orbiting stars", {}},
                   {3, ShineLook::aura, "Aura", {}}};
    EXPECT_EQ(ShopCardTexts::shineHeading(AvatarKind::robot, 3), "Robot: Shine ★ 3");
    EXPECT_EQ(ShopCardTexts::shineHeading(AvatarKind::robot, 0), "Robot has no Shine yet");
    EXPECT_EQ(ShopCardTexts::nextShineText(0), "Next ★ 1");
    // From level 3, the hint lists the remaining higher tiers joined by a middle dot, with a
    // no-break space after each star. At level 10 no tier is left, so the generic line is shown
    // instead.
    EXPECT_EQ(ShopCardTexts::tierHint(rules, 3), "★\u00A05 orbiting stars · ★\u00A010 rainbow rim");
    EXPECT_EQ(ShopCardTexts::tierHint(rules, 10), "Every level adds to the ★ number.");
    // The label spells out "level" where the hint shows a star, and gives the next level, current
    // plus one, with its price.
    EXPECT_EQ(ShopCardTexts::shineCardLabel(AvatarKind::robot, 3, ShopKeeper::ItemState::price(1200), rules, "en_US"),
              "Robot, Shine level 3. Next level 4, 1,200 coins. level 5 orbiting stars · level 10 rainbow rim");
    // With empty rules the label ends with the generic line, and a locked state reads "opens at
    // level 2".
    EXPECT_EQ(ShopCardTexts::shineCardLabel(AvatarKind::robot, 0, ShopKeeper::ItemState::locked(2), {}, "en_US"),
              "Robot, no Shine yet. Next level 1, opens at level 2. Every level adds to the ★ number.");
}

TEST(ShopCardTexts, CardChipAndNoteLabels) {
    ShopItem popper = test::artItem("fun.popper", ShopSlot::fun, std::nullopt);
    popper.name = "Party Popper";
    ShopItem odd = test::artItem("fun.unknown", ShopSlot::fun, std::nullopt);
    odd.name = "Mystery";
    // The held count reads "none held" at zero, and a full state replaces both the price and the
    // count with the full phrase.
    EXPECT_EQ(ShopCardTexts::funCardLabel(popper, ShopKeeper::ItemState::price(40), 0, "en_US"),
              "Party Popper, 40 coins, none held. Pop it on the award for a confetti blast.");
    EXPECT_EQ(ShopCardTexts::funCardLabel(popper, ShopKeeper::ItemState::price(40), 2, "en_US"),
              "Party Popper, 40 coins, 2 held. Pop it on the award for a confetti blast.");
    EXPECT_EQ(ShopCardTexts::funCardLabel(popper, ShopKeeper::ItemState::full(9), 9, "en_US"),
              "Party Popper, you hold 9, the most you can. Pop it on the award for a confetti blast.");
    // An item without a known action sentence: its label stops after the held count.
    EXPECT_EQ(ShopCardTexts::funCardLabel(odd, ShopKeeper::ItemState::price(5), 0, "en_US"), "Mystery, 5 coins, none held");
    EXPECT_EQ(ShopCardTexts::explorerTileLabel(AvatarKind::lion, false), "Lion, free");
    EXPECT_EQ(ShopCardTexts::explorerTileLabel(AvatarKind::lion, true), "Lion, wearing");
    EXPECT_EQ(ShopCardTexts::shelfChipLabel(ShopShelf::planets, 4), "Planets, opens at level 4");
    EXPECT_EQ(ShopCardTexts::shelfChipLabel(ShopShelf::planets, std::nullopt), "Planets");
    EXPECT_EQ(ShopCardTexts::lockedNoteTitle(5), "Opens at Level 5");
    // PilotLevel{160} is expected to read as Level 2 in the note.
    EXPECT_EQ(ShopCardTexts::lockedNoteLine(PilotLevel{160}), "You’re Level 2. Try anything on now!");
    ShopItem ring = test::artItem("ring.gold", ShopSlot::ring, "angular");
    ring.name = "Gold";
    // The item label is the item's displayName followed by the state's short word.
    EXPECT_EQ(ShopCardTexts::itemCardLabel(ring, ShopKeeper::ItemState::wearing(), "en_US"), ring.displayName() + ", wearing");
}

}  // namespace
}  // namespace vornabel
