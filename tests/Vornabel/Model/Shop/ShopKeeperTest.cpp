/*
 * Tests the shop keeper's pricing, purchasing, wearing and wishing against the fixture catalogue
 * and the fixture's store. Price tests call ShopKeeper::price and priceState directly. Store tests
 * go through ShopKeeperStore, which forwards to ShopKeeper::purchase with the fixture catalogue
 * and a purchase id, a fresh one unless the test passes its own. Each store test checks the result
 * kind and what was written: wallet entries, the loadout record and whether the context holds
 * unsaved changes. failSave injects failed saves to show that a purchase or a wear either lands
 * fully or leaves nothing.
 */
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/Vornabel/Model/Shop/ShopFixture.hpp"

namespace vornabel::test {
namespace {

using Offer = ShopKeeper::Offer;
using ShopKeeperResult = Wallet::PurchaseResult;
using ItemState = ShopKeeper::ItemState;

// price looks an item up by id and charges the catalogue's price, so an edited copy cannot lower
// it; defaults and items priced 0 are not for sale. Shine costs level times the per-level price,
// so level 4 at 300 is 1200. Levels 0 and 100001 are refused, as is a per-level price of 0. Level
// 3 at max/2 per level exceeds int64, so it gives no price.
TEST(ShopKeeperPrice, PricesComeFromTheCatalogueAndRefuseWhatIsNotForSale) {
    const auto& index = shopTestCatalog().index();
    ShopItem cheapCopy = *shopTestCatalog().item("ring.neon");
    cheapCopy.price = 1;
    ShopItem unknown = shopItem("ring.unknown", ShopSlot::ring, 500);
    ShopItem pricedDefault = *shopTestCatalog().item("ring.default");
    pricedDefault.price = 70;
    ShopItem pricedFree = *shopTestCatalog().item("backdrop.free");
    pricedFree.price = 70;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

    struct Case {
        const char* what;
        Offer offer;
        std::int64_t perLevel;
        std::optional<std::int64_t> price;
    };
    const Case cases[] = {
        {"catalogue price, not the offer's copy", Offer::forItem(cheapCopy), 300, 100},
        {"not in the catalogue", Offer::forItem(unknown), 300, std::nullopt},
        {"default item", Offer::forItem(pricedDefault), 300, std::nullopt},
        {"catalogue price 0", Offer::forItem(pricedFree), 300, std::nullopt},
        {"shine level 1", Offer::forShine(AvatarKind::lion, 1), 300, 300},
        {"shine level 4", Offer::forShine(AvatarKind::lion, 4), 300, 1200},
        {"shine top level", Offer::forShine(AvatarKind::lion, 100000), 1, 100000},
        {"shine level 0", Offer::forShine(AvatarKind::lion, 0), 300, std::nullopt},
        {"shine level 100001", Offer::forShine(AvatarKind::lion, 100001), 300, std::nullopt},
        {"price per level 0", Offer::forShine(AvatarKind::lion, 1), 0, std::nullopt},
        {"product overflows", Offer::forShine(AvatarKind::lion, 3), kMax / 2, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ShopKeeper::price(c.offer, c.perLevel, index), c.price) << c.what;
}

// A price of 0 stays a plain price even with no coins, while 40 against an empty wallet becomes
// needMore(40).
TEST(ShopKeeperPrice, PriceStateComparesWithTheBalance) {
    EXPECT_EQ(ShopKeeper::priceState(0, Wallet::empty()), ItemState::price(0));
    EXPECT_EQ(ShopKeeper::priceState(40, Wallet::empty()), ItemState::needMore(40));
}

class ShopKeeperStore : public ShopStoreTest {
protected:
    ShopKeeperResult purchase(const Profile& p, const Offer& offer, const quorin::Uuid& purchaseID) {
        return ShopKeeper::purchase(offer, p.id, purchaseID, catalog, ctx());
    }
    // Uses a fresh purchase id per call, so repeated calls never count as the same confirmation.
    ShopKeeperResult purchase(const Profile& p, const Offer& offer) { return purchase(p, offer, ids.make()); }
};

TEST_F(ShopKeeperStore, RefusalsAreResultsAndBookNothing) {
    const Profile p = explorer("Mira");
    earn(p, 1000);
    buy(p, "ring.neon", 1, 100);
    buy(p, "fun.popper", 9, 40);
    ShopItem unknown = shopItem("ring.unknown", ShopSlot::ring, 5);

    struct Case {
        const char* what;
        Offer offer;
        ShopKeeperResult::Kind kind;
    };
    // The profile owns ring.neon, holds nine poppers, has given no answers and earned 1000 coins.
    // Each case therefore meets exactly one refusal: ring.gated's gate of 3 is out of reach, and
    // cheers.loud at 2000 is more than was ever earned.
    const Case cases[] = {
        {"default item", Offer::forItem(item("ring.default")), ShopKeeperResult::Kind::unavailable},
        {"not in the catalogue", Offer::forItem(unknown), ShopKeeperResult::Kind::unavailable},
        {"free item", Offer::forItem(item("backdrop.free")), ShopKeeperResult::Kind::unavailable},
        {"shine level 0", Offer::forShine(AvatarKind::kitten, 0), ShopKeeperResult::Kind::unavailable},
        {"gate above the pilot level", Offer::forItem(item("ring.gated")), ShopKeeperResult::Kind::locked},
        {"owned look", Offer::forItem(item("ring.neon")), ShopKeeperResult::Kind::alreadyOwned},
        {"nine held", Offer::forItem(item("fun.popper")), ShopKeeperResult::Kind::full},
        {"more than the balance", Offer::forItem(item("cheers.loud")), ShopKeeperResult::Kind::notEnoughCoins},
    };
    // Refusals must leave the entry count, the loadout and the context's pending changes
    // untouched.
    const int before = rowsOf(p.id, "WalletEntryRecord");
    for (const auto& c : cases) {
        const ShopKeeperResult r = purchase(p, c.offer);
        EXPECT_EQ(r.kind(), c.kind) << c.what;
        EXPECT_FALSE(r.entry()) << c.what;
    }
    // lockedLevel reports the gate not yet reached, here ring.gated's 3.
    EXPECT_EQ(purchase(p, Offer::forItem(item("ring.gated"))).lockedLevel(), 3);
    EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), before);
    EXPECT_FALSE(loadoutOf(p));
    EXPECT_FALSE(ctx().hasChanges());
}

TEST_F(ShopKeeperStore, ShineLevelsAreBoughtOneAtATimeInOrder) {
    const Profile p = explorer("Mira");
    answers(p, 400);
    earn(p, 5000);
    // 400 answers clear the shine gate of 2. Level 2 cannot come before level 1, and each level
    // costs level × 300. Level 2 therefore costs 600 and the balance ends at 5000 - 300 - 600 =
    // 4100.
    EXPECT_EQ(purchase(p, Offer::forShine(AvatarKind::lion, 2)).kind(), ShopKeeperResult::Kind::outOfOrder);
    const ShopKeeperResult first = purchase(p, Offer::forShine(AvatarKind::lion, 1));
    ASSERT_EQ(first.kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(first.entry()->itemID, "shine.lion");
    EXPECT_EQ(first.entry()->detail.level, 1);
    EXPECT_EQ(first.entry()->coins, 300);
    EXPECT_FALSE(first.entry()->detail.consumable);
    EXPECT_EQ(purchase(p, Offer::forShine(AvatarKind::lion, 3)).kind(), ShopKeeperResult::Kind::outOfOrder);
    ASSERT_EQ(purchase(p, Offer::forShine(AvatarKind::lion, 2)).kind(), ShopKeeperResult::Kind::bought);
    // Rebuying a level already owned is reported as alreadyOwned, not as outOfOrder.
    EXPECT_EQ(purchase(p, Offer::forShine(AvatarKind::lion, 1)).kind(), ShopKeeperResult::Kind::alreadyOwned);
    EXPECT_EQ(walletOf(p).shineLevel("shine.lion"), 2);
    EXPECT_EQ(walletOf(p).balance(), 5000 - 300 - 600);
}

TEST_F(ShopKeeperStore, ShineBelowItsGateIsLocked) {
    const Profile p = explorer("Mira");
    earn(p, 900);
    // Without answers the profile is below the shine gate, so lockedLevel reports that gate, 2.
    const ShopKeeperResult r = purchase(p, Offer::forShine(AvatarKind::lion, 1));
    EXPECT_EQ(r.kind(), ShopKeeperResult::Kind::locked);
    EXPECT_EQ(r.lockedLevel(), 2);
}

TEST_F(ShopKeeperStore, ASpendThriftWalletHasNothingLeft) {
    const Profile p = explorer("Mira");
    earn(p, 50);
    buy(p, "ring.neon", 1, 100);  // spent more than earned: balance 0
    ASSERT_EQ(walletOf(p).balance(), 0);
    // Because the balance stays at 0 instead of going negative, even the 40-coin popper is
    // refused.
    EXPECT_EQ(purchase(p, Offer::forItem(item("fun.popper"))).kind(), ShopKeeperResult::Kind::notEnoughCoins);
}

TEST_F(ShopKeeperStore, ABoughtLookIsBookedOnceWornAtOnceAndNoLongerWished) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    loadout(p, {{"title", "title.ace"}}, "ring.neon");
    clock.set(5000);
    // The booked entry takes its id from the purchase id, its time from the clock and its coins
    // from the catalogue. Buying a look also wears it, keeps other slots, clears a wish for that
    // item and stamps the loadout with the purchase time.
    ShopItem copy = item("ring.neon");
    copy.price = 1;  // the catalogue's price is charged, not the copy's
    const quorin::Uuid purchaseID = ids.make();
    const ShopKeeperResult r = purchase(p, Offer::forItem(copy), purchaseID);
    ASSERT_EQ(r.kind(), ShopKeeperResult::Kind::bought);

    WalletEntry expected;
    expected.id = purchaseID;
    expected.profileId = p.id;
    expected.kind = WalletEntry::Kind::bought;
    expected.itemID = "ring.neon";
    expected.coins = 100;
    expected.quantity = 1;
    expected.timestamp = 5000;
    EXPECT_EQ(*r.entry(), expected);
    EXPECT_EQ(walletOf(p).entries().back(), expected);

    const auto l = loadoutOf(p);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->equipped, (std::map<std::string, std::string>{{"ring", "ring.neon"}, {"title", "title.ace"}}));
    EXPECT_EQ(l->wishItemID, "");
    EXPECT_EQ(l->modified, 5000);

    // The same confirmation again: the entry already booked, nothing new.
    const ShopKeeperResult again = purchase(p, Offer::forItem(item("ring.neon")), purchaseID);
    ASSERT_EQ(again.kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(*again.entry(), expected);
    // Two rows in all, the earned entry and the one purchase, and a balance of 500 - 100 = 400.
    EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), 2);
    EXPECT_EQ(walletOf(p).balance(), 400);
}

TEST_F(ShopKeeperStore, APurchaseIdOfAnotherEntryCanNeverBookTwice) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    const quorin::Uuid purchaseID = ids.make();
    ASSERT_EQ(purchase(p, Offer::forItem(item("fun.popper")), purchaseID).kind(), ShopKeeperResult::Kind::bought);
    // A purchase id already used by a different entry makes the offer unavailable instead of
    // booking. That entry can be another item's purchase or even an earned entry.
    EXPECT_EQ(purchase(p, Offer::forItem(item("ring.neon")), purchaseID).kind(), ShopKeeperResult::Kind::unavailable);
    const quorin::Uuid earnedID = walletOf(p).entries().front().id;
    EXPECT_EQ(purchase(p, Offer::forItem(item("fun.popper")), earnedID).kind(), ShopKeeperResult::Kind::unavailable);
    EXPECT_EQ(rowsOf(p.id, "WalletEntryRecord"), 2);
    EXPECT_EQ(walletOf(p).held("fun.popper"), 1);
}

TEST_F(ShopKeeperStore, ABoughtLookWithoutALoadoutCreatesOne) {
    const Profile p = explorer("Mira");
    earn(p, 500);
    // With no loadout record, buying a look creates one for the profile holding only that item.
    ASSERT_EQ(purchase(p, Offer::forItem(item("ring.neon"))).kind(), ShopKeeperResult::Kind::bought);
    const auto l = loadoutOf(p);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->profileId, p.id);
    EXPECT_EQ(l->equipped, (std::map<std::string, std::string>{{"ring", "ring.neon"}}));
}

TEST_F(ShopKeeperStore, ExpendablesFillUpToNineAndOnlyClearTheirOwnWish) {
    const Profile p = explorer("Mira");
    earn(p, 1000);
    buy(p, "fun.popper", 8, 40);
    // Eight are held, so a ninth still fits. Expendables are booked as consumable, are never worn
    // and create no loadout. A wish is cleared only when it names the bought item.
    const ShopKeeperResult r = purchase(p, Offer::forItem(item("fun.popper")));
    ASSERT_EQ(r.kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(r.entry()->detail.consumable, true);
    EXPECT_EQ(walletOf(p).held("fun.popper"), 9);
    EXPECT_FALSE(loadoutOf(p)) << "an expendable never makes a loadout";

    const Profile q = explorer("Nia");
    earn(q, 1000);
    loadout(q, {{"ring", "ring.neon"}}, "fun.popper");
    ASSERT_EQ(purchase(q, Offer::forItem(item("fun.popper"))).kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(loadoutOf(q)->wishItemID, "");
    EXPECT_EQ(loadoutOf(q)->equipped.size(), 1u);

    loadout(q, {}, "ring.neon");
    ASSERT_EQ(purchase(q, Offer::forItem(item("fun.popper"))).kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(loadoutOf(q)->wishItemID, "ring.neon");
}

TEST_F(ShopKeeperStore, AShineWishIsClearedByBuyingIt) {
    const Profile p = explorer("Mira");
    answers(p, 400);
    earn(p, 1000);
    loadout(p, {}, "shine.lion");
    ASSERT_EQ(purchase(p, Offer::forShine(AvatarKind::lion, 1)).kind(), ShopKeeperResult::Kind::bought);
    EXPECT_EQ(loadoutOf(p)->wishItemID, "");
}

// Booking and the loadout it changes are one unit: a failure keeps neither.
TEST_F(ShopKeeperStore, AFailedSaveKeepsNothingOfThePurchase) {
    // failSave picks which save fails; the trace labels 1 as the booking and 2 as the loadout.
    // Each round starts from a new profile with a wish for ring.neon, so a purchase would change
    // both the entries and the loadout.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing == 1 ? "booking fails" : "loadout fails");
        const Profile p = explorer("Mira");
        earn(p, 500);
        loadout(p, {}, "ring.neon");
        const int rows = committedRows("WalletEntryRecord");
        ctx().failSave(failing);
        EXPECT_THROW((void)purchase(p, Offer::forItem(item("ring.neon"))), StoreError);
        EXPECT_FALSE(ctx().hasChanges());
        EXPECT_EQ(committedRows("WalletEntryRecord"), rows);
        // A later unrelated save does not carry the failed purchase along.
        earn(p, 1);
        // Exactly one new committed row, the earned coin, shows the failed purchase was discarded
        // rather than left pending.
        EXPECT_EQ(committedRows("WalletEntryRecord"), rows + 1);
        EXPECT_FALSE(walletOf(p).owns("ring.neon"));
        EXPECT_EQ(loadoutOf(p)->wishItemID, "ring.neon");
        EXPECT_TRUE(loadoutOf(p)->equipped.empty());
    }
}

TEST_F(ShopKeeperStore, WearingNeedsTheItemOwnedAndDefaultsEmptyTheSlot) {
    const Profile p = explorer("Mira");
    const auto& index = catalog.index();
    // Wearing refuses unknown and unowned items without writing. Wearing a default removes the
    // slot's key instead of storing the default id. The one loadout record is updated rather than
    // a second one added.
    EXPECT_FALSE(ShopKeeper::wear(shopItem("ring.unknown", ShopSlot::ring, 5), p.id, index, ctx()));
    EXPECT_FALSE(ShopKeeper::wear(item("ring.neon"), p.id, index, ctx()));
    EXPECT_FALSE(loadoutOf(p)) << "a refused wear writes nothing";

    buy(p, "ring.neon", 1, 100);
    clock.set(7000);
    EXPECT_TRUE(ShopKeeper::wear(item("ring.neon"), p.id, index, ctx()));
    ASSERT_TRUE(loadoutOf(p));
    EXPECT_EQ(loadoutOf(p)->equipped.at("ring"), "ring.neon");
    EXPECT_EQ(loadoutOf(p)->modified, 7000);

    EXPECT_TRUE(ShopKeeper::wear(item("ring.default"), p.id, index, ctx()));
    EXPECT_EQ(loadoutOf(p)->equipped.count("ring"), 0u);
    EXPECT_EQ(rowsOf(p.id, "LoadoutRecord"), 1);

    // A failed save throws StoreError and leaves the last saved loadout, with the ring slot still
    // empty.
    ctx().failSave(1);
    EXPECT_THROW((void)ShopKeeper::wear(item("ring.neon"), p.id, index, ctx()), StoreError);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(loadoutOf(p)->equipped.count("ring"), 0u);
}

TEST_F(ShopKeeperStore, WishesPassTheirGateOrAreRefused) {
    const Profile p = explorer("Mira");
    const auto& index = catalog.index();
    // setWish takes the shine gate from the catalogue. Shine wishes and gated items are refused
    // below their level, and an empty optional clears the wish to an empty string.
    const auto wish = [&](std::optional<std::string> id) {
        return ShopKeeper::setWish(id, p.id, catalog.shine().levelGate, index, ctx());
    };
    EXPECT_FALSE(wish("shine.lion"));
    EXPECT_FALSE(wish("ring.gated"));
    EXPECT_FALSE(loadoutOf(p)) << "a refused wish writes nothing";

    EXPECT_TRUE(wish("shine.notAnAvatar"));  // neither an item nor a Shine id: stored unchecked
    EXPECT_EQ(loadoutOf(p)->wishItemID, "shine.notAnAvatar");
    EXPECT_TRUE(wish("ring.neon"));
    EXPECT_EQ(loadoutOf(p)->wishItemID, "ring.neon");
    EXPECT_TRUE(wish(std::nullopt));
    EXPECT_EQ(loadoutOf(p)->wishItemID, "");

    // 400 answers lift the profile to level 3, clearing both the shine gate of 2 and ring.gated's
    // gate of 3.
    answers(p, 400);
    EXPECT_TRUE(wish("shine.lion"));
    EXPECT_TRUE(wish("ring.gated"));
    EXPECT_EQ(loadoutOf(p)->wishItemID, "ring.gated");
    // Every wish rewrote the same single loadout record.
    EXPECT_EQ(rowsOf(p.id, "LoadoutRecord"), 1);
}

}  // namespace
}  // namespace vornabel::test
