// The catalogue we ship: what the rest of the game relies on finding in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "QuorinCore/Storage/BundledResources.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {
namespace {

// Every test reads the one catalogue instance loaded from the bundled resource.
const ShopCatalog& shipped() { return ShopCatalog::shared(); }

// Items without a style are skipped, so only named styles are collected.
std::set<std::string> stylesOf(ShopSlot slot) {
    std::set<std::string> styles;
    for (const auto& item : shipped().items())
        if (item.slot == slot && item.art.style) styles.insert(*item.art.style);
    return styles;
}

TEST(ShippedCatalog, LoadsFromTheProgramWithEveryItemIntact) {
    // Resetting the logger first limits the empty-log check below to entries written from here on.
    quorin::QuorinLogger::resetForTesting();
    const ShopCatalog& catalog = shipped();
    EXPECT_EQ(&catalog, &ShopCatalog::shared());
    // Differing from the built-in fallback shows that the bundled file was read.
    EXPECT_NE(catalog, ShopCatalog::fallback());
    EXPECT_TRUE(quorin::QuorinLogger::recentEntries(10).empty());

    const auto bytes = quorin::bundledResource("shop-v1", "json");
    ASSERT_TRUE(bytes);
    const auto raw = quorin::json::parseDocument(*bytes);
    // Comparing against the raw JSON array proves decoding dropped no item.
    EXPECT_EQ(catalog.items().size(), raw.at("items").size());  // no item was dropped
    EXPECT_EQ(catalog.index().size(), catalog.items().size());  // ids are unique
    EXPECT_EQ(catalog.version(), 1);
    // The resource lookup matches the extension as well as the name.
    EXPECT_FALSE(quorin::bundledResource("shop-v1", "txt"));
    EXPECT_FALSE(quorin::bundledResource("shop-v2", "json"));
}

TEST(ShippedCatalog, EveryLookSlotHasAFreeDefaultFromTheFile) {
    for (const ShopSlot slot : kShopSlots) {
        SCOPED_TRACE(rawValue(slot));
        const ShopItem& def = shipped().defaultItem(slot);
        EXPECT_TRUE(def.isDefault);
        EXPECT_EQ(def.price, 0);
        EXPECT_EQ(def.levelGate, 0);
        EXPECT_EQ(def.id, builtInDefaultID(slot));  // loadouts stay valid should the file ever be unreadable
        // Counts the defaults listed in the file for this slot.
        const auto defaults = std::count_if(shipped().items().begin(), shipped().items().end(),
                                            [slot](const ShopItem& i) { return i.slot == slot && i.isDefault; });
        // The fun shelf sells only expendables; its built-in default is never listed.
        EXPECT_EQ(defaults, slot == ShopSlot::fun ? 0 : 1);
    }
}

TEST(ShippedCatalog, PricesGatesAndExpendables) {
    std::map<ShopSlot, std::int64_t> cheapest;
    for (const auto& item : shipped().items()) {
        SCOPED_TRACE(item.id);
        if (item.isDefault) continue;
        // Every item for sale costs at least one coin and has a gate from 0 to 12. Only the fun
        // shelf holds expendables.
        EXPECT_GE(item.price, 1);
        EXPECT_GE(item.levelGate, 0);
        EXPECT_LE(item.levelGate, 12);
        EXPECT_EQ(item.isExpendable, item.slot == ShopSlot::fun);
        if (!cheapest.contains(item.slot) || item.price < cheapest[item.slot]) cheapest[item.slot] = item.price;
        // Within a slot a later gate never costs less.
        for (const auto& other : shipped().items())
            if (other.slot == item.slot && !other.isDefault && other.levelGate < item.levelGate) {
                EXPECT_LE(other.price, item.price) << other.id;
            }
    }
    // A child who earns a few hundred coins a week can buy something new on every shelf within a week or two.
    for (const ShopSlot slot : kShopSlots) {
        ASSERT_TRUE(cheapest.contains(slot)) << rawValue(slot);
        EXPECT_LE(cheapest[slot], 300) << rawValue(slot);
    }

    std::vector<std::string> fun;
    // items(slot) keeps file order, which the exact list below pins.
    for (const auto& item : shipped().items(ShopSlot::fun)) {
        fun.push_back(item.id);
        EXPECT_LE(item.price, 200) << item.id;
        EXPECT_FALSE(item.art.palette().empty()) << item.id;
    }
    EXPECT_EQ(fun, (std::vector<std::string>{"fun.popper", "fun.meteors", "fun.shield", "fun.golden", "fun.postcard"}));

    // Shine tiers must start above level 0 with strictly increasing starting levels, each must
    // have a name, and each colour text must parse.
    const ShineRules& shine = shipped().shine();
    EXPECT_GE(shine.pricePerLevel, 1);
    EXPECT_LE(shine.pricePerLevel, 600);
    EXPECT_GE(shine.levelGate, 0);
    std::set<ShineLook> looks;
    std::int64_t previous = 0;
    for (const auto& tier : shine.tiers) {
        EXPECT_GT(tier.fromLevel, previous);
        previous = tier.fromLevel;
        looks.insert(tier.look);
        EXPECT_FALSE(tier.name.empty());
        EXPECT_EQ(ShopColor::palette(tier.colors).size(), tier.colors.size());
    }
    // Together the tiers use every shine look, and level 0 has none.
    EXPECT_EQ(looks.size(), kShineLooks.size());
    EXPECT_TRUE(shine.looks(0).empty());
}

TEST(ShippedCatalog, CoversEveryStyleTheLookBuildersUnderstand) {
    using Styles = std::set<std::string>;
    // Each look slot must use exactly the styles its builder knows, no more and no fewer.
    EXPECT_EQ(stylesOf(ShopSlot::burst), (Styles{"dots", "symbols", "confetti", "fireworks", "bubbles", "pixels"}));
    EXPECT_EQ(stylesOf(ShopSlot::trailStyle), (Styles{"ribbon", "symbols", "bubbles", "pixels"}));
    EXPECT_EQ(stylesOf(ShopSlot::trailColor), (Styles{"none", "solid", "rainbow"}));
    EXPECT_EQ(stylesOf(ShopSlot::planet),
              (Styles{"classic", "ringed", "continents", "craters", "plain", "swirl", "cracks", "blackhole"}));
    EXPECT_EQ(stylesOf(ShopSlot::backdrop), (Styles{"deepspace", "curtains", "glows", "spiral", "starfall"}));
    EXPECT_EQ(stylesOf(ShopSlot::starmap), (Styles{"lit", "symbol", "constellation", "gems", "planets", "neon"}));
    EXPECT_EQ(stylesOf(ShopSlot::celebration),
              (Styles{"starcloud", "fireworks", "confetti", "disco", "meteors", "rainbow", "balloons"}));
    EXPECT_EQ(stylesOf(ShopSlot::keypad), (Styles{"glass", "solid", "starry"}));
    const Styles rings = stylesOf(ShopSlot::ring);
    // Rings may have one more style beyond the two named ones, but no others.
    EXPECT_TRUE(rings.contains("angular") && rings.contains("galaxy") && rings.size() == 3) << rings.size();

    // Each flag must be set by at least one item, proving the file exercises that variant.
    bool angularWithSix = false, starryWithout = false, starryWith = false, glassWithDigits = false;
    std::set<std::string> starMapSymbols;
    for (const auto& item : shipped().items()) {
        SCOPED_TRACE(item.id);
        const auto& art = item.art;
        const std::string style = art.style.value_or("");
        // Every colour text is a colour.
        if (art.colors) { EXPECT_EQ(art.palette().size(), art.colors->size()); }
        if (art.textColor) { EXPECT_TRUE(ShopColor::fromHex(*art.textColor)); }
        // Symbol styles name their symbol; the star map may fall back to a star.
        if (style == "symbols") { EXPECT_TRUE(art.symbol); }
        // A star-map item without a symbol counts as "star.fill".
        if (item.slot == ShopSlot::starmap && style == "symbol") starMapSymbols.insert(art.symbol.value_or("star.fill"));
        // A backdrop needs two colours, a cheers pack phrases in every list.
        if (item.slot == ShopSlot::backdrop) { EXPECT_GE(art.palette().size(), 2u); }
        if (item.slot == ShopSlot::cheers) {
            ASSERT_TRUE(art.cheers);
            EXPECT_FALSE(art.cheers->everyday.empty() || art.cheers->stroll.empty() || art.cheers->victory.empty());
        }
        if (item.slot == ShopSlot::ring && style == "angular" && art.palette().size() >= 6) angularWithSix = true;
        if (item.slot == ShopSlot::ring && style == "galaxy") { EXPECT_TRUE(art.specks); }
        if (item.slot == ShopSlot::backdrop && style == "starfall") { EXPECT_TRUE(art.specks); }
        // The ternary picks which flag to set, depending on whether the starry keypad names a
        // symbol.
        if (item.slot == ShopSlot::keypad && style == "starry") (art.symbol ? starryWith : starryWithout) = true;
        if (item.slot == ShopSlot::keypad && style == "glass" && art.textColor) glassWithDigits = true;
    }
    EXPECT_TRUE(angularWithSix);
    EXPECT_TRUE(starryWith);
    EXPECT_TRUE(starryWithout);
    EXPECT_TRUE(glassWithDigits);
    EXPECT_TRUE(starMapSymbols.contains("star.fill") && starMapSymbols.contains("heart.fill") &&
                starMapSymbols.size() >= 3);
    // The default keypad is plain glass: no colours, so its keys follow the backdrop.
    EXPECT_TRUE(shipped().defaultItem(ShopSlot::keypad).art.palette().empty());
}

}  // namespace
}  // namespace vornabel
