/*
 * Pins down the shop's fixed tables and value rules: slot and shelf names, raw strings, titles,
 * price tiers, hex colour parsing, item display names and the catalogue's lookups. Most tests are
 * tables of rows checked in a loop. A SCOPED_TRACE or a streamed message names the row that
 * failed. The ShopCatalog tests build small catalogues with makeItem. From one item list they
 * check the index, the per-slot shelves, the built-in defaults, the colours and the coin-history
 * labels. The ShineRules tests cover both the built-in rules of ShopCatalog::fallback() and
 * hand-made tier lists.
 */
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vornabel {
namespace {

// Builds an item from the five fields these tests vary; every other field keeps its default value,
// so two items made with the same arguments compare equal.
ShopItem makeItem(std::string id, ShopSlot slot, std::string name, bool isDefault = false, std::int64_t price = 0) {
    ShopItem item;
    item.id = std::move(id);
    item.slot = slot;
    item.name = std::move(name);
    item.isDefault = isDefault;
    item.price = price;
    return item;
}

// Converts 0–255 channels to the 0–1 doubles ShopColor holds, e.g. rgb(0x14, 0x10, 0x48) gives
// 20/255, 16/255, 72/255, so expected colours can be written in the same digits as the hex strings
// they come from.
ShopColor rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

TEST(ShopSlot, TableOfSlots) {
    struct Row {
        ShopSlot slot;
        const char* raw;
        const char* title;
        ShopShelf shelf;
        const char* word;  // nullptr: name alone
        const char* defaultID;
    };
    // Rows follow kShopSlots in declaration order. Raw values are camelCase while default ids use
    // hyphens, as trailColor and trail-color.default show, so neither is derived from the other.
    const Row rows[] = {
        {ShopSlot::ring, "ring", "Ring glows", ShopShelf::explorer, "ring", "ring.default"},
        {ShopSlot::title, "title", "Titles", ShopShelf::explorer, "title", "title.default"},
        {ShopSlot::cheers, "cheers", "Cheer packs", ShopShelf::cheers, "cheers", "cheers.default"},
        {ShopSlot::burst, "burst", "Star bursts", ShopShelf::bursts, "burst", "burst.default"},
        {ShopSlot::planet, "planet", "Planets", ShopShelf::planets, nullptr, "planet.default"},
        {ShopSlot::keypad, "keypad", "Keypads", ShopShelf::keypad, "keypad", "keypad.default"},
        {ShopSlot::trailColor, "trailColor", "Trail colors", ShopShelf::trails, "trail", "trail-color.default"},
        {ShopSlot::trailStyle, "trailStyle", "Trail styles", ShopShelf::trails, "trail", "trail-style.default"},
        {ShopSlot::backdrop, "backdrop", "Backdrops", ShopShelf::backdrops, "backdrop", "backdrop.default"},
        {ShopSlot::starmap, "starmap", "Star Map styles", ShopShelf::starMap, "Star Map", "starmap.default"},
        {ShopSlot::celebration, "celebration", "Celebrations", ShopShelf::celebrations, "celebration",
         "celebration.default"},
        {ShopSlot::fun, "fun", "Fun", ShopShelf::fun, nullptr, "fun.default"},
    };
    // Stops the test before the loop indexes kShopSlots with a row count it does not have, which
    // also catches a slot added without a row.
    ASSERT_EQ(std::size(rows), kShopSlots.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.raw);
        EXPECT_EQ(kShopSlots[i], r.slot);  // declaration order
        EXPECT_EQ(rawValue(r.slot), r.raw);
        EXPECT_EQ(shopSlot(r.raw), r.slot);
        EXPECT_EQ(title(r.slot), r.title);
        EXPECT_EQ(shelf(r.slot), r.shelf);
        // A slot without a word gets an empty optional from displayWord; planet and fun names are
        // then shown bare, as the display-name test expects.
        if (r.word) {
            EXPECT_EQ(displayWord(r.slot), std::string_view(r.word));
        } else {
            EXPECT_FALSE(displayWord(r.slot));
        }
        EXPECT_EQ(builtInDefaultID(r.slot), r.defaultID);
    }
    // shopSlot matches raw values exactly: a change of case, a hyphenated form, a trailing space,
    // extra letters or the empty string all give no slot.
    for (const char* notASlot : {"Ring", "starMap", "trail-color", "", "ring ", "funs"}) EXPECT_FALSE(shopSlot(notASlot)) << notASlot;
}

TEST(ShopShelf, TableOfShelves) {
    using S = ShopSlot;
    struct Row {
        ShopShelf shelf;
        const char* raw;
        const char* title;
        std::vector<ShopSlot> slots;
    };
    // Shelf order is its own list, not slot order: fun comes before keypad here although the fun
    // slot is declared last. Explorer and trails each hold two slots.
    const std::vector<Row> rows = {
        {ShopShelf::explorer, "explorer", "Explorer", {S::ring, S::title}},
        {ShopShelf::cheers, "cheers", "Cheers", {S::cheers}},
        {ShopShelf::bursts, "bursts", "Bursts", {S::burst}},
        {ShopShelf::trails, "trails", "Trails", {S::trailColor, S::trailStyle}},
        {ShopShelf::fun, "fun", "Fun", {S::fun}},
        {ShopShelf::keypad, "keypad", "Keypad", {S::keypad}},
        {ShopShelf::planets, "planets", "Planets", {S::planet}},
        {ShopShelf::backdrops, "backdrops", "Backdrops", {S::backdrop}},
        {ShopShelf::starMap, "starMap", "Star Map", {S::starmap}},
        {ShopShelf::celebrations, "celebrations", "Celebrations", {S::celebration}},
    };
    ASSERT_EQ(orderedShelves().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.raw);
        EXPECT_EQ(orderedShelves()[i], r.shelf);
        EXPECT_EQ(rawValue(r.shelf), r.raw);
        EXPECT_EQ(shopShelf(r.raw), r.shelf);
        EXPECT_EQ(title(r.shelf), r.title);
        // slotsOf is copied into a vector so that the order of slots within a shelf is compared as
        // well as their set.
        EXPECT_EQ(std::vector<ShopSlot>(slotsOf(r.shelf).begin(), slotsOf(r.shelf).end()), r.slots);
        EXPECT_TRUE(isListed(r.shelf));
        // Checks the mapping in the other direction: every slot listed on a shelf reports that
        // shelf back.
        for (const ShopSlot slot : r.slots) EXPECT_EQ(shelf(slot), r.shelf);
    }
    EXPECT_FALSE(shopShelf("starmap"));  // the slot is lower case, the shelf is not
}

TEST(ShopPriceTier, BoundariesOfThePriceClasses) {
    // Tier edges: up to 600 is everyday, 601 to 1500 is special, and 1501 and up is superTier.
    // Negative prices and both int64 extremes fall into the outer tiers.
    const std::pair<std::int64_t, ShopPriceTier> cases[] = {
        {std::numeric_limits<std::int64_t>::min(), ShopPriceTier::everyday},
        {-5, ShopPriceTier::everyday},
        {0, ShopPriceTier::everyday},
        {600, ShopPriceTier::everyday},
        {601, ShopPriceTier::special},
        {1500, ShopPriceTier::special},
        {1501, ShopPriceTier::superTier},
        {std::numeric_limits<std::int64_t>::max(), ShopPriceTier::superTier},
    };
    for (const auto& [price, tier] : cases) EXPECT_EQ(shopPriceTier(price), tier) << price;
    // The tiers compare in their enumerator order, so callers can rank tiers with <.
    EXPECT_LT(ShopPriceTier::everyday, ShopPriceTier::special);
    EXPECT_LT(ShopPriceTier::special, ShopPriceTier::superTier);
}

TEST(ShopColor, FromHexAcceptsOnlyHashAndSixHexDigits) {
    // Each channel is two hex digits divided by 255, e.g. D2 = 210 gives 210/255. Upper and lower
    // case give the same colour.
    const std::pair<const char*, std::optional<ShopColor>> cases[] = {
        {"#FFD24A", ShopColor{1.0, 210 / 255.0, 74 / 255.0}},
        {"#ffd24a", ShopColor{1.0, 210 / 255.0, 74 / 255.0}},
        {"#000000", ShopColor{0, 0, 0}},
        {"#141048", rgb(0x14, 0x10, 0x48)},
        {"FFD24A", std::nullopt},    // no "#"
        {"FFD24AB", std::nullopt},   // seven characters, no "#"
        {"#FFD24G", std::nullopt},   // not a hex digit
        {"#+1F2E3", std::nullopt},   // a sign is no digit
        {"#-1F2E3", std::nullopt},
        {"# 1F2E3", std::nullopt},
        {"#0x1F2E", std::nullopt},
        {"#FFD24A ", std::nullopt},  // eight characters
        {"#FFF", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#\xC3\xA9" "1F2E", std::nullopt},  // seven bytes, but "é" is no digit
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ShopColor::fromHex(text), expected) << text;
}

TEST(ShopColor, PaletteSkipsWhatIsNoColourAndKeepsOrder) {
    // palette drops every string fromHex rejects and keeps the rest in input order, so the result
    // can be shorter than the input.
    EXPECT_EQ(ShopColor::palette({"#FFFFFF", "sky blue", "#141048"}),
              (std::vector<ShopColor>{{1, 1, 1}, rgb(0x14, 0x10, 0x48)}));
    EXPECT_TRUE(ShopColor::palette({}).empty());
    EXPECT_EQ(ShopColor::defaultText(), rgb(246, 243, 255));

    // An Art with no colours set yields an empty palette. Once a vector is assigned, its palette
    // follows the same skipping rule.
    ShopItem::Art art;
    EXPECT_TRUE(art.palette().empty());
    art.colors = std::vector<std::string>{"#12345", "#0B1030"};  // five digits after "#" are skipped
    EXPECT_EQ(art.palette(), (std::vector<ShopColor>{rgb(0x0B, 0x10, 0x30)}));
}

// Rules pinned by the cases: the title slot's default shows as No title whatever its name.
// Otherwise, a name that already ends in the slot's word, in any letter case, is shown alone. Any
// other name gets a space and the word appended, and slots without a word show the bare name.
// Defaults of other slots get no special text.
TEST(ShopItem, DisplayNames) {
    struct Case {
        ShopSlot slot;
        const char* name;
        bool isDefault;
        const char* shown;
    };
    const Case cases[] = {
        {ShopSlot::ring, "Classic", true, "Classic ring"},
        {ShopSlot::ring, "Earring", false, "Earring"},  // plain suffix test on the text
        {ShopSlot::title, "Whatever", true, "No title"},
        {ShopSlot::title, "Captain", false, "Captain title"},
        {ShopSlot::title, "Grand Title", false, "Grand Title"},
        {ShopSlot::planet, "Blue Marble", false, "Blue Marble"},
        {ShopSlot::fun, "Party Popper", false, "Party Popper"},
        {ShopSlot::trailColor, "Gold", false, "Gold trail"},
        {ShopSlot::trailStyle, "Comet TRAIL", false, "Comet TRAIL"},
        {ShopSlot::starmap, "Aurora", false, "Aurora Star Map"},
        {ShopSlot::starmap, "My star map", false, "My star map"},
        {ShopSlot::cheers, "Pirate", false, "Pirate cheers"},
        {ShopSlot::burst, "Star", false, "Star burst"},
        {ShopSlot::keypad, "Glass", true, "Glass keypad"},
        {ShopSlot::backdrop, "Twilight", false, "Twilight backdrop"},
        {ShopSlot::celebration, "Disco", false, "Disco celebration"},
        {ShopSlot::ring, "\xC3\x89" "CLAT RING", false, "\xC3\x89" "CLAT RING"},  // not only ASCII
        {ShopSlot::ring, "", false, " ring"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeItem("x", c.slot, c.name, c.isDefault).displayName(), c.shown) << c.name;
    }
}

// Five items with one id given twice: items() keeps all five, index() keeps one entry per id, and
// item() finds the earlier copy at price 100, not the later one at 50.
TEST(ShopCatalog, IndexKeepsTheFirstItemOfAnIdAndShelvesListThemAll) {
    auto first = makeItem("ring.gold", ShopSlot::ring, "Gold", false, 100);
    auto second = makeItem("ring.gold", ShopSlot::ring, "Gold again", false, 50);
    auto other = makeItem("ring.blue", ShopSlot::ring, "Blue", false, 70);
    auto lateDefault = makeItem("ring.plain", ShopSlot::ring, "Plain", true);
    auto secondDefault = makeItem("ring.plain2", ShopSlot::ring, "Plain too", true);
    const ShopCatalog catalog(3, {}, {first, second, other, lateDefault, secondDefault});

    EXPECT_EQ(catalog.items().size(), 5u);
    EXPECT_EQ(catalog.index().size(), 4u);
    for (const auto& [id, item] : catalog.index()) EXPECT_EQ(id, item.id);
    ASSERT_NE(catalog.item("ring.gold"), nullptr);
    EXPECT_EQ(*catalog.item("ring.gold"), first);
    EXPECT_EQ(catalog.item("ring.none"), nullptr);

    // Defaults first, each group in catalogue order; duplicates stay on the shelf.
    EXPECT_EQ(catalog.items(ShopSlot::ring),
              (std::vector<ShopItem>{lateDefault, secondDefault, first, second, other}));
    // With two defaults on the shelf, defaultItem is the first of them in catalogue order.
    EXPECT_EQ(catalog.defaultItem(ShopSlot::ring), lateDefault);
    // A slot with no items has an empty shelf; its default still comes from the built-in fallback,
    // as the next test shows.
    EXPECT_TRUE(catalog.items(ShopSlot::planet).empty());
}

TEST(ShopCatalog, SlotsWithoutADefaultGetTheirBuiltInClassicItem) {
    const ShopCatalog catalog(1, {}, {makeItem("ring.gold", ShopSlot::ring, "Gold", false, 100)});
    // The catalogue holds only a non-default ring, yet every slot, ring included, answers
    // defaultItem with the built-in Classic item. That item takes its id from builtInDefaultID and
    // has price 0, no gate and empty art.
    for (const ShopSlot slot : kShopSlots) {
        const ShopItem& item = catalog.defaultItem(slot);
        EXPECT_EQ(item, ShopCatalog::fallbackItem(slot));
        EXPECT_EQ(item.id, builtInDefaultID(slot));
        EXPECT_EQ(item.slot, slot);
        EXPECT_EQ(item.name, "Classic");
        EXPECT_EQ(item.price, 0);
        EXPECT_TRUE(item.isDefault);
        EXPECT_EQ(item.levelGate, 0);
        EXPECT_EQ(item.art, ShopItem::Art{});
        EXPECT_FALSE(item.isExpendable);
    }
    // The trailStyle fallback uses the hyphenated default id, not the slot's raw value.
    EXPECT_EQ(catalog.defaultItem(ShopSlot::trailStyle).id, "trail-style.default");
}

// color returns an item's parsed palette when at least one of its colours parses. With no colours,
// no valid colour or an unknown id, it returns the single gold colour rgb(0xFF, 0xD2, 0x4A).
TEST(ShopCatalog, ColorOfAnItemFallsBackToGold) {
    auto painted = makeItem("fun.shield", ShopSlot::fun, "Shield");
    painted.art.colors = std::vector<std::string>{"nope", "#4DE3C1", "#FFFFFF"};
    auto unpainted = makeItem("fun.golden", ShopSlot::fun, "Golden");
    auto badlyPainted = makeItem("fun.popper", ShopSlot::fun, "Popper");
    badlyPainted.art.colors = std::vector<std::string>{"#12"};
    const ShopCatalog catalog(1, {}, {painted, unpainted, badlyPainted});
    const std::vector<ShopColor> gold = {rgb(0xFF, 0xD2, 0x4A)};

    // The unparsable entry is skipped and the two valid colours keep their order.
    EXPECT_EQ(catalog.color("fun.shield"), (std::vector<ShopColor>{rgb(0x4D, 0xE3, 0xC1), {1, 1, 1}}));
    EXPECT_EQ(catalog.color("fun.golden"), gold);
    EXPECT_EQ(catalog.color("fun.popper"), gold);
    EXPECT_EQ(catalog.color("fun.missing"), gold);
}

// Raw avatar names map to display names that are not a plain capitalisation, such as fireman to
// Firefighter and ufo to UFO, so they are checked one by one.
TEST(AvatarKind, DisplayNames) {
    const std::pair<const char*, const char*> fixed[] = {
        {"fighterjet", "Fighter Jet"},   {"fireengine", "Fire Engine"},     {"fireman", "Firefighter"},
        {"garbagetruck", "Garbage Truck"}, {"monster1", "Purple Monster"}, {"monster2", "Orange Monster"},
        {"racecar", "Race Car"},         {"yulebard", "Yulebard"},         {"shuttle", "Space Shuttle"},
        {"ufo", "UFO"},                  {"kitten", "Kitten"},             {"marlowen", "Marlowen"},
        {"presswick", "Presswick"},      {"astronaut", "Astronaut"},       {"wolf", "Wolf"},
    };
    // avatarKindFromRaw is dereferenced without a check, so every raw value in the table must name
    // a known kind.
    for (const auto& [raw, shown] : fixed) EXPECT_EQ(displayName(*avatarKindFromRaw(raw)), shown) << raw;
    // Every kind, whether listed above or not, needs a non-empty name starting with an ASCII
    // capital.
    for (const AvatarKind kind : allAvatarKinds()) {
        const std::string name = displayName(kind);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    }
}

// A shine.<raw avatar> id with a known avatar is labelled Shine, then the level if any, then the
// avatar's name in brackets. A known item uses its display name and any other id its raw text,
// each with (level N) appended when a level is set, even -1.
TEST(ShopCatalog, PurchaseNamesInTheCoinHistory) {
    auto ring = makeItem("ring.gold", ShopSlot::ring, "Gold", false, 100);
    auto map = makeItem("starmap.aurora", ShopSlot::starmap, "Aurora", false, 100);
    const ShopCatalog catalog(1, {}, {ring, map});
    struct Case {
        const char* itemID;
        std::optional<std::int64_t> level;
        const char* label;
    };
    const Case cases[] = {
        {"shine.lion", 2, "Shine 2 (Lion)"},
        {"shine.lion", std::nullopt, "Shine (Lion)"},
        {"shine.ufo", 3, "Shine 3 (UFO)"},
        {"shine.Lion", 2, "shine.Lion (level 2)"},  // names no avatar
        {"shine.", std::nullopt, "shine."},
        {"ring.gold", std::nullopt, "Gold ring"},
        {"starmap.aurora", 4, "Aurora Star Map (level 4)"},
        {"fun.unknown", std::nullopt, "fun.unknown"},
        {"fun.unknown", -1, "fun.unknown (level -1)"},
    };
    for (const auto& c : cases) {
        WalletEntry entry;
        entry.kind = WalletEntry::Kind::bought;
        entry.itemID = c.itemID;
        entry.detail.level = c.level;
        EXPECT_EQ(catalog.purchaseName(entry), c.label) << c.itemID;
    }
}

TEST(ShineRules, LooksAndTiersOfTheBuiltInRules) {
    const ShineRules& rules = ShopCatalog::fallback().shine();
    // The built-in rules show no look at level 0, three looks by level 3 and all six by level 100.
    EXPECT_TRUE(rules.looks(0).empty());
    EXPECT_EQ(rules.looks(3), (std::set<ShineLook>{ShineLook::sparkleEdge, ShineLook::goldOutline, ShineLook::aura}));
    EXPECT_EQ(rules.looks(100).size(), 6u);

    std::vector<std::int64_t> after3;
    // tiersAfter(3) gives tiers starting at 5, 10 and 20. tiersAfter(20) is empty, so a tier that
    // starts exactly at the given level does not count as after it.
    for (const auto& t : rules.tiersAfter(3)) after3.push_back(t.fromLevel);
    EXPECT_EQ(after3, (std::vector<std::int64_t>{5, 10, 20}));
    // upcomingTiers gives the same list as tiersAfter at level 3.
    EXPECT_EQ(rules.upcomingTiers(3), rules.tiersAfter(3));
    EXPECT_TRUE(rules.tiersAfter(20).empty());

    ASSERT_TRUE(rules.tier(ShineLook::aura));
    EXPECT_EQ(rules.tier(ShineLook::aura)->name, "Gold aura");
}

TEST(ShineRules, TiersAfterSortByStartAndKeepCatalogueOrderForTies) {
    ShineRules rules;
    // The list is deliberately unsorted with a tie at 4, to show how tiersAfter orders its result.
    rules.tiers = {{9, ShineLook::galaxyRim, "late", {}},
                   {4, ShineLook::aura, "first four", {}},
                   {0, ShineLook::sparkleEdge, "from zero", {}},
                   {4, ShineLook::aura, "second four", {}}};
    std::vector<std::string> names;
    for (const auto& t : rules.tiersAfter(2)) names.push_back(t.name);
    // Sorted by start with ties kept in catalogue order: both tiers from 4 keep their given order,
    // the tier from 9 follows, and the tier from 0 is dropped at level 2.
    EXPECT_EQ(names, (std::vector<std::string>{"first four", "second four", "late"}));
    // tier(look) returns the first tier with that look in catalogue order, and nothing when no
    // tier has the look.
    EXPECT_EQ(rules.tier(ShineLook::aura)->name, "first four");
    EXPECT_FALSE(rules.tier(ShineLook::rainbowRim));
    EXPECT_EQ(rules.looks(0), (std::set<ShineLook>{ShineLook::sparkleEdge}));  // a tier from 0 shows at level 0
    // Every look's raw value parses back to it. Parsing is case-sensitive, so the capitalised form
    // fails.
    for (const ShineLook look : kShineLooks) EXPECT_EQ(shineLook(rawValue(look)), look);
    EXPECT_FALSE(shineLook("SparkleEdge"));
}

}  // namespace
}  // namespace vornabel
