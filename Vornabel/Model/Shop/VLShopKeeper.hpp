// The rules of the shop: what an offer costs, whether the explorer may buy it
// now, and what buying, wearing and wishing write to the store. The keeper
// keeps no state; the store holds it all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
class StoreContext;
}

namespace vornabel::ShopKeeper {

struct Offer {
    enum class Kind { item, shine };

    Kind kind = Kind::item;
    ShopItem item;                               // kind item
    AvatarKind explorer = AvatarKind::astronaut;  // kind shine
    std::int64_t level = 0;                       // kind shine

    [[nodiscard]] static Offer forItem(ShopItem item);
    [[nodiscard]] static Offer forShine(AvatarKind explorer, std::int64_t level);
    // The wallet item id: the item's id, or "shine." + the explorer's raw value.
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Offer& a, const Offer& b) {
        if (a.kind != b.kind) return false;
        return a.kind == Kind::item ? a.item == b.item : a.explorer == b.explorer && a.level == b.level;
    }
};

struct Wish {
    Offer offer;
    std::string name;
    std::int64_t price = 0;

    // The shelf that sells it: the explorer shelf for Shine, else its slot's shelf.
    [[nodiscard]] ShopShelf shelf() const;
    friend bool operator==(const Wish&, const Wish&) = default;
};

struct ItemState {
    enum class Kind { wearing, owned, price, needMore, locked, full };

    Kind kind = Kind::owned;
    std::int64_t value = 0;  // coins, missing coins, pilot level or count held

    [[nodiscard]] static ItemState wearing() { return {Kind::wearing, 0}; }
    [[nodiscard]] static ItemState owned() { return {Kind::owned, 0}; }
    [[nodiscard]] static ItemState price(std::int64_t coins) { return {Kind::price, coins}; }
    [[nodiscard]] static ItemState needMore(std::int64_t coins) { return {Kind::needMore, coins}; }
    [[nodiscard]] static ItemState locked(std::int64_t level) { return {Kind::locked, level}; }
    [[nodiscard]] static ItemState full(std::int64_t held) { return {Kind::full, held}; }

    // The spoken form on a card ("1,250 coins", "opens at level 5").
    [[nodiscard]] std::string spokenText(std::string_view localeName) const;
    [[nodiscard]] std::string spokenText() const;

    friend bool operator==(const ItemState&, const ItemState&) = default;
};

// The most of one expendable an explorer may hold, and the Shine levels on sale.
inline constexpr std::int64_t kMostHeld = 9;
inline constexpr std::int64_t kHighestShineLevel = 100000;

// The catalogue's price of an offer; none for a default or free item, an item
// the catalogue lacks, a Shine level outside 1...100000 or a product that overflows.
[[nodiscard]] std::optional<std::int64_t> price(const Offer& offer, std::int64_t pricePerLevel,
                                                const ShopCatalog::Index& index);
// `price` when the balance covers it, else `needMore` with what is missing.
[[nodiscard]] ItemState priceState(std::int64_t price, const Wallet& wallet);

// Books one purchase under `purchaseID`: a purchase id already booked for this
// offer returns that entry and books nothing. A bought look is worn at once and
// a bought wish is cleared. Refusals are results; the store's errors are thrown,
// and then nothing of the purchase is kept (booking and loadout are one unit).
[[nodiscard]] Wallet::PurchaseResult purchase(const Offer& offer, const quorin::Uuid& profileID,
                                              const quorin::Uuid& purchaseID, const ShopCatalog& catalog,
                                              StoreContext& context);
// Wears an owned (or default) item in its slot; false, writing nothing, for an
// item the catalogue lacks or the explorer does not own. Throws the store's errors.
bool wear(const ShopItem& item, const quorin::Uuid& profileID, const ShopCatalog::Index& index,
          StoreContext& context);
// Stores the wish (none clears it); false, writing nothing, when its shelf is
// above the explorer's pilot level. Throws the store's errors.
bool setWish(const std::optional<std::string>& itemID, const quorin::Uuid& profileID, std::int64_t shineGate,
             const ShopCatalog::Index& index, StoreContext& context);

}  // namespace vornabel::ShopKeeper
