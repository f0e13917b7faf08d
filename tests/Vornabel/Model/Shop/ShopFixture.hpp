// A store with one explorer and a small catalogue whose prices, gates and
// kinds cover every rule of the shop.
#pragma once

#include <gtest/gtest.h>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"
#include "tests/Vornabel/Model/Profiles/ExplorerStoreFixture.hpp"

namespace vornabel::test {

// Test items are named after their id, and only fun items are expendable, so each rule about held
// quantities applies to the fun items alone.
inline ShopItem shopItem(std::string id, ShopSlot slot, std::int64_t price, std::int64_t gate = 0,
                         bool isDefault = false) {
    ShopItem item;
    item.id = std::move(id);
    item.slot = slot;
    item.name = item.id;
    item.price = price;
    item.isDefault = isDefault;
    item.levelGate = gate;
    item.isExpendable = item.slot == ShopSlot::fun;
    return item;
}

inline const ShopCatalog& shopTestCatalog() {
    // Built once on first use and shared by every test, so no test may change it. Shine costs 300
    // coins per level and needs level 2. The items cover defaults, a free non-default item, level
    // gates 3 to 6, and prices in each tier, such as 700 special and 2000 superTier.
    static const ShopCatalog catalog = [] {
        ShineRules shine;
        shine.pricePerLevel = 300;
        shine.levelGate = 2;
        shine.tiers = {{1, ShineLook::sparkleEdge, "Sparkle", {"#FFD24A"}}};
        std::vector<ShopItem> items = {
            shopItem("ring.default", ShopSlot::ring, 0, 0, true),
            shopItem("ring.neon", ShopSlot::ring, 100),
            shopItem("ring.gated", ShopSlot::ring, 50, 3),
            shopItem("title.default", ShopSlot::title, 0, 0, true),
            shopItem("title.ace", ShopSlot::title, 700),
            shopItem("cheers.default", ShopSlot::cheers, 0, 0, true),
            shopItem("cheers.loud", ShopSlot::cheers, 2000, 0),
            shopItem("backdrop.default", ShopSlot::backdrop, 0, 0, true),
            shopItem("backdrop.free", ShopSlot::backdrop, 0),
            shopItem("backdrop.nebula", ShopSlot::backdrop, 400, 4),
            shopItem("trail-color.default", ShopSlot::trailColor, 0, 0, true),
            shopItem("trail-style.default", ShopSlot::trailStyle, 0, 0, true),
            shopItem("trail-style.zig", ShopSlot::trailStyle, 80, 5),
            shopItem("trail-color.red", ShopSlot::trailColor, 80, 6),
            shopItem("fun.popper", ShopSlot::fun, 40),
            shopItem("fun.golden", ShopSlot::fun, 90, 3),
        };
        return ShopCatalog(1, shine, items);
    }();
    return catalog;
}

class ShopStoreTest : public ExplorerStoreTest {
protected:
    const ShopCatalog& catalog = shopTestCatalog();

    // Dereferences without a check, so only ids present in the catalogue above may be passed.
    const ShopItem& item(std::string_view id) { return *catalog.item(id); }

    // Books an earned entry with no item id; the returned value is not needed.
    void earn(const Profile& p, std::int64_t coins) { (void)book(p, WalletEntry::Kind::earned, "", coins); }
    // Lifetime first-try answers through a progress record: 400 answers is pilot level 3.
    void answers(const Profile& p, std::int64_t count) { (void)progress(p, 1, count, 1.0); }

    // Writes a bought shine entry straight into the context without the shop keeper's checks. It
    // then saves and moves the clock one step on, so the next entry gets a later timestamp.
    void buyShine(const Profile& p, AvatarKind kind, std::int64_t level, std::int64_t coins) {
        WalletEntry e;
        e.id = ids.make();
        e.profileId = p.id;
        e.kind = WalletEntry::Kind::bought;
        e.itemID = "shine." + std::string(rawValue(kind));
        e.coins = coins;
        e.timestamp = clock.now();
        e.detail.level = level;
        (void)e.insert(ctx());
        ctx().save();
        clock.advance(1);
    }

    // Reads the profile's entries afresh on each call, so the wallet shows bookings made since the
    // previous call.
    Wallet walletOf(const Profile& p) { return Wallet(WalletEntry::entries(p.id, ctx())); }
    // Empty when the profile has no loadout record, which tests use to show that a refused action
    // wrote nothing.
    std::optional<Loadout> loadoutOf(const Profile& p) {
        auto record = LoadoutRecord::fetch(p.id, ctx());
        return record ? std::optional<Loadout>(record->loadout()) : std::nullopt;
    }
};

}  // namespace vornabel::test
