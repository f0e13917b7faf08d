// The shop keeper's values: what can be offered, the wish an explorer saves for,
// and the state of an offer on a shop card. The keeper's store operations
// (purchase, wear, set the wish) belong with the shop screen and join this file
// there; cards and the award screen need only these values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Vornabel/Model/VLAvatarKind.hpp"
#include "Vornabel/Model/VLShopCatalog.hpp"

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

}  // namespace vornabel::ShopKeeper
