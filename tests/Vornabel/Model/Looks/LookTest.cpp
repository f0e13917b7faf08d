/*
 * These tests check how a Look is assembled from an avatar text, an optional loadout, the wallet
 * and a catalogue. They cover the item worn in each slot, the Shine level and the title. They also
 * cover the shared standard look, equality and hashing, and the fly-by looks derived from a Look.
 * The last group stores a profile, wallet entries and a loadout, then shows Look::load preferring
 * stored values and falling back to defaults with one log line when a fetch fails.
 */
#include <gtest/gtest.h>

#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "support/core/ArtItems.hpp"

namespace vornabel::test {
namespace {

const quorin::Uuid kExplorer = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");

// A small catalogue: a default and a priced item in a few slots, a backdrop
// item that someone might try to wear as a planet, and Shine tiers.
ShopCatalog catalogue() {
    std::vector<ShopItem> items{
        artItem("planet.home", ShopSlot::planet, "classic", std::nullopt, true),
        artItem("planet.ringed", ShopSlot::planet, "ringed"),
        artItem("backdrop.home", ShopSlot::backdrop, "deepspace", {{"#0B1030", "#1B1650"}}, true),
        artItem("backdrop.spiral", ShopSlot::backdrop, "spiral", {{"#000000", "#111111", "#FF0000"}}),
        artItem("title.none", ShopSlot::title, std::nullopt, std::nullopt, true),
        artItem("title.captain", ShopSlot::title, std::nullopt),
        artItem("title.free", ShopSlot::title, std::nullopt, std::nullopt, true),
        artItem("fun.default", ShopSlot::fun, std::nullopt, std::nullopt, true),
    };
    // Only the captain title is given a name here, so a title read back can be traced to this
    // item.
    items[5].name = "Captain";
    ShineRules shine;
    // There is a single Shine tier, starting at level 1.
    shine.tiers = {{1, ShineLook::sparkleEdge, "Edge", {}}};
    return ShopCatalog(1, shine, items);
}

// Each call builds a bought wallet entry for kExplorer. An optional level and consumable flag go
// into the entry's detail.
WalletEntry bought(const std::string& item, std::optional<std::int64_t> level = {}, std::optional<bool> consumable = {}) {
    // The counter is static, so each entry gets a later timestamp than every entry made before it
    // in the whole test run, not just in one test.
    static int n = 0;
    WalletEntry e;
    e.id = quorin::Uuid::random();
    e.profileId = kExplorer;
    e.kind = WalletEntry::Kind::bought;
    e.itemID = item;
    e.timestamp = ++n;
    e.detail.level = level;
    e.detail.consumable = consumable;
    return e;
}

// The loadout maps a slot's text name to an item id, using the same keys as rawValue(slot).
Loadout wearing(std::map<std::string, std::string> equipped) {
    Loadout l;
    l.id = quorin::Uuid::random();
    l.profileId = kExplorer;
    l.equipped = std::move(equipped);
    return l;
}

TEST(Look, WithoutALoadoutEverySlotHoldsItsDefault) {
    const ShopCatalog c = catalogue();
    const Look look = Look::make("robot", std::nullopt, Wallet::empty(), c);
    EXPECT_EQ(look.explorer, AvatarKind::robot);
    // worn has exactly one entry per slot, with nothing missing and nothing extra.
    ASSERT_EQ(look.worn.size(), kShopSlots.size());
    for (ShopSlot slot : kShopSlots) EXPECT_EQ(look.worn.at(slot), c.defaultItem(slot)) << rawValue(slot);
    EXPECT_EQ(look.worn.at(ShopSlot::fun).id, "fun.default");
    // The catalogue has no ring item, so defaultItem supplies one itself.
    EXPECT_EQ(look.worn.at(ShopSlot::ring).id, "ring.default");  // the built-in default of an empty slot
}

TEST(Look, AnEquippedItemCountsOnlyInItsSlotAndWhenFreeOrBought) {
    const ShopCatalog c = catalogue();
    struct Case {
        const char* what;
        const char* slot;
        const char* item;
        std::vector<WalletEntry> entries;
        ShopSlot checked;
        const char* worn;
    };
    // Each case names a slot text and an item. Only the bought planet.ringed and the free default
    // title.free replace the slot's default.
    const Case cases[] = {
        {"another slot's item", "planet", "backdrop.spiral", {bought("backdrop.spiral")}, ShopSlot::planet, "planet.home"},
        {"not in the catalogue", "planet", "planet.gone", {bought("planet.gone")}, ShopSlot::planet, "planet.home"},
        {"priced, never bought", "planet", "planet.ringed", {}, ShopSlot::planet, "planet.home"},
        {"bought as consumable only", "planet", "planet.ringed", {bought("planet.ringed", {}, true)}, ShopSlot::planet, "planet.home"},
        {"bought", "planet", "planet.ringed", {bought("planet.ringed")}, ShopSlot::planet, "planet.ringed"},
        {"a default item never bought", "title", "title.free", {}, ShopSlot::title, "title.free"},
    };
    for (const auto& k : cases) {
        // Every loadout also carries the key "armed" with fun.shield, an item that is neither in
        // the catalogue nor bought. The checked slot must come out the same regardless.
        const Look look = Look::make("robot", wearing({{k.slot, k.item}, {"armed", "fun.shield"}}), Wallet(k.entries), c);
        // When the equipped item fails any rule, the slot keeps the catalogue default.
        EXPECT_EQ(look.worn.at(k.checked).id, k.worn) << k.what;
    }
}

TEST(Look, ShineComesFromTheExplorersOwnShineEntries) {
    const ShopCatalog c = catalogue();
    // For the robot, levels 3 and 5 plus an entry with no level give 5. The highest level wins,
    // not the latest entry, and a levelless entry does not reset it.
    const Wallet wallet({bought("shine.robot", 3), bought("shine.robot", 5), bought("shine.alien", 9),
                         bought("shine.robot")});
    EXPECT_EQ(Look::make("robot", std::nullopt, wallet, c).shineLevel, 5);
    EXPECT_EQ(Look::make("alien", std::nullopt, wallet, c).shineLevel, 9);
    // The lion has no Shine entries, so its level is 0.
    EXPECT_EQ(Look::make("lion", std::nullopt, wallet, c).shineLevel, 0);
    // Text that names no avatar flies the astronaut, with the astronaut's Shine.
    const Wallet astronaut({bought("shine.astronaut", 2), bought("shine.Robot", 7)});
    // Avatar text is matched by exact case: "Robot" names no avatar. The Shine then comes from
    // shine.astronaut, which is 2, and the 7 under shine.Robot is ignored.
    const Look unknown = Look::make("Robot", std::nullopt, astronaut, c);
    EXPECT_EQ(unknown.explorer, AvatarKind::astronaut);
    EXPECT_EQ(unknown.shineLevel, 2);
    // A negative Shine level comes out as 0.
    EXPECT_EQ(Look::make("robot", std::nullopt, Wallet({bought("shine.robot", -4)}), c).shineLevel, 0);
}

TEST(Look, TitleIsTheNameOfABoughtTitleOnly) {
    const ShopCatalog c = catalogue();
    EXPECT_FALSE(Look::make("robot", std::nullopt, Wallet::empty(), c).title());
    const Look captain =
        Look::make("robot", wearing({{"title", "title.captain"}}), Wallet({bought("title.captain")}), c);
    EXPECT_EQ(captain.title(), "Captain");
    // title.free is worn but was never bought, so title() stays empty.
    EXPECT_FALSE(Look::make("robot", wearing({{"title", "title.free"}}), Wallet::empty(), c).title());
}

TEST(Look, TheStandardLookWearsNothingAndReadsTheCataloguesDefaults) {
    const Look& standard = Look::standard();
    EXPECT_EQ(standard.explorer, AvatarKind::astronaut);
    EXPECT_EQ(standard.shineLevel, 0);
    // Nothing is worn, yet item(slot) still answers, using the shared catalogue's defaults.
    EXPECT_TRUE(standard.worn.empty());
    for (ShopSlot slot : kShopSlots) EXPECT_EQ(standard.item(slot), ShopCatalog::shared().defaultItem(slot));
    EXPECT_FALSE(standard.title());
    // standard() hands back the same object on every call.
    EXPECT_EQ(&Look::standard(), &standard);
}

TEST(Look, EqualityAndHashCoverEveryField) {
    const ShopCatalog c = catalogue();
    const Look a = Look::make("robot", std::nullopt, Wallet::empty(), c);
    // Each change below alters one field of a copy: Shine, a worn item's name, and the explorer.
    // Each one alone must break equality.
    Look b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Look>{}(a), std::hash<Look>{}(b));
    b.shineLevel = 1;
    EXPECT_NE(a, b);
    b = a;
    b.worn[ShopSlot::planet].name = "Other";
    EXPECT_NE(a, b);
    b = a;
    b.explorer = AvatarKind::alien;
    EXPECT_NE(a, b);
}

// ---- the fly-by ----

TEST(LookFlyby, DefaultsWithNoTintAndAGoldenMissionWithOne) {
    const ShopCatalog& c = ShopCatalog::fallback();
    const Look look = Look::make("robot", std::nullopt, Wallet::empty(), c);
    // With no tint and the flag false, every part takes the catalogue's standard look.
    const FlybyLook plain = look.flyby(std::nullopt, false, c);
    EXPECT_EQ(plain.burst, BurstLook::standardFor(c));
    EXPECT_EQ(plain.starCloud, BurstLook::standardFor(c));
    // The trail is hidden because no trail item is worn.
    EXPECT_FALSE(plain.trail.isVisible);
    EXPECT_EQ(plain.celebration, CelebrationLook::standardFor(c));
    EXPECT_FALSE(plain.tint);

    const ShopColor gold = hex("#FFD24A");
    const FlybyLook golden = look.flyby(gold, true, c);
    EXPECT_EQ(golden.burst.colors, std::vector<ShopColor>{gold});
    EXPECT_EQ(golden.starCloud.colors, std::vector<ShopColor>{gold});
    // The tint replaces the star cloud's colours but keeps the standard style.
    EXPECT_EQ(golden.starCloud.style, BurstLook::standardFor(c).style);
    EXPECT_EQ(golden.trail.colors, std::vector<ShopColor>{gold});
    EXPECT_TRUE(golden.trail.isVisible);  // even without trail items
    EXPECT_EQ(golden.tint, gold);
}

TEST(LookFlyby, WornItemsShapeTheBurstTrailCelebrationAndCheers) {
    ShopItem symbols = artItem("burst.hearts", ShopSlot::burst, "symbols");
    symbols.art.symbol = "heart.fill";
    ShopItem odd = artItem("burst.odd", ShopSlot::burst, "glitter", {{"#FF0000"}});
    ShopItem fireworks = artItem("celebration.fw", ShopSlot::celebration, "fireworks");
    ShopItem cheers = artItem("cheers.quiet", ShopSlot::cheers, std::nullopt);
    cheers.art.cheers = ShopItem::Cheers{{"Yes"}, {}, {}};
    ShopItem mute = artItem("cheers.mute", ShopSlot::cheers, std::nullopt);
    ShopItem defaultCheers = artItem("cheers.default", ShopSlot::cheers, std::nullopt, std::nullopt, true);
    defaultCheers.art.cheers = ShopItem::Cheers{{"Go"}, {"Zoom"}, {"Win"}};
    // The only default item here is the cheers one. Every other slot's default comes from
    // elsewhere.
    const ShopCatalog c(1, {}, {symbols, odd, fireworks, cheers, mute, defaultCheers});
    const Wallet wallet({bought("burst.hearts"), bought("burst.odd"), bought("celebration.fw"), bought("cheers.quiet"),
                         bought("cheers.mute")});

    const FlybyLook worn = Look::make("robot",
                                      wearing({{"burst", "burst.hearts"}, {"celebration", "celebration.fw"},
                                               {"cheers", "cheers.quiet"}}),
                                      wallet, c)
                               .flyby(std::nullopt, false, c);
    // A symbols burst with no colours of its own gets white.
    EXPECT_EQ(worn.burst, (BurstLook{{BurstLook::Kind::symbols, "heart.fill"}, {kWhite}}));
    EXPECT_EQ(worn.celebration.style, CelebrationLook::Style::fireworks);
    // A fireworks item without colours gets gold and mint.
    EXPECT_EQ(worn.celebration.colors, (std::vector<ShopColor>{hex("#FFD24A"), hex("#4DE3C1")}));
    EXPECT_EQ(worn.cheers.everyday, std::vector<std::string>{"Yes"});

    // An unknown burst style takes the standard burst whole; cheers without phrases take the default's.
    const FlybyLook fallback =
        Look::make("robot", wearing({{"burst", "burst.odd"}, {"cheers", "cheers.mute"}}), wallet, c)
            .flyby(std::nullopt, false, c);
    // The glitter style is unknown, so its #FF0000 is dropped along with the style.
    EXPECT_EQ(fallback.burst, BurstLook::standardFor(c));
    // The mute cheers item has no phrases, so the default item's victory line serves.
    EXPECT_EQ(fallback.cheers.victory, std::vector<std::string>{"Win"});
}

// ---- loading from the store ----

class LookLoading : public StoreTest {
protected:
    // The profile keeps kExplorer's id, so its stored record, wallet and loadout all match.
    Profile profile(const std::string& avatar) {
        Profile p;
        p.id = kExplorer;
        p.name = "Ada";
        p.avatarSymbolName = avatar;
        return p;
    }
};

TEST_F(LookLoading, ReadsTheStoredAvatarWalletAndLoadout) {
    const ShopCatalog c = catalogue();
    profile("alien").save(ctx());
    (void)bought("planet.ringed").insert(ctx());
    (void)bought("shine.alien", 4).insert(ctx());
    wearing({{"planet", "planet.ringed"}}).save(ctx(), false);
    ctx().save();
    // The screen's value is older than the stored record.
    const Look look = Look::load(profile("robot"), ctx(), c);
    EXPECT_EQ(look.explorer, AvatarKind::alien);
    EXPECT_EQ(look.shineLevel, 4);
    EXPECT_EQ(look.worn.at(ShopSlot::planet).id, "planet.ringed");
    // Without a stored record the screen's value serves.
    Profile other = profile("lion");
    other.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A2");
    // This id has no stored records, so the passed profile's lion is used.
    EXPECT_EQ(Look::load(other, ctx(), c).explorer, AvatarKind::lion);
}

TEST_F(LookLoading, AFailedReadGivesTheDefaultsAndOneErrorLine) {
    const ShopCatalog c = catalogue();
    profile("alien").save(ctx());
    (void)bought("planet.ringed").insert(ctx());
    (void)bought("shine.alien", 4).insert(ctx());
    wearing({{"planet", "planet.ringed"}}).save(ctx(), false);
    ctx().save();
    // The fault is injected before each load, and either failing read drops the whole result to
    // defaults. That includes Shine 0 and every slot, even when only the loadout read fails.
    for (int failing : {2, 3}) {  // the wallet read, then the loadout read
        SCOPED_TRACE(failing);
        // The logger is reset so linesContaining counts only this pass's lines.
        quorin::QuorinLogger::resetForTesting();
        ctx().failFetch(failing);
        const Look look = Look::load(profile("alien"), ctx(), c);
        // Faults are cleared before the checks, so the next pass and the test's later loads read
        // normally.
        ctx().clearFaults();
        EXPECT_EQ(look.explorer, AvatarKind::alien);
        EXPECT_EQ(look.shineLevel, 0);
        for (ShopSlot slot : kShopSlots) EXPECT_EQ(look.worn.at(slot), c.defaultItem(slot));
        const auto lines = linesContaining("Failed to load the look of profile ");
        // Exactly one error line is logged per failed load.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Failed to load the look of profile 00000000-0000-4000-8000-0000000000A1"),
                  std::string::npos);
    }
    // A failed avatar read is not logged: the screen's avatar serves.
    quorin::QuorinLogger::resetForTesting();
    ctx().failFetch(1);
    // A failed avatar fetch still lets the wallet and loadout load, so planet.ringed stays worn.
    const Look look = Look::load(profile("robot"), ctx(), c);
    ctx().clearFaults();
    EXPECT_EQ(look.explorer, AvatarKind::robot);
    EXPECT_EQ(look.worn.at(ShopSlot::planet).id, "planet.ringed");
    EXPECT_TRUE(linesContaining("Failed to load the look").empty());
}

}  // namespace
}  // namespace vornabel::test
