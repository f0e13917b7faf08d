/*
 * Builds the shop keeper's values: an offer for a catalogue item or for a Shine level, the wallet
 * id an offer maps to, the shelf a wish belongs to, and the spoken text for a card's item state.
 * Each named constructor sets the kind and fills only that kind's fields, leaving the other kind's
 * fields at their defaults.
 */
#include "Vornabel/Model/VLShopKeeper.hpp"

#include "Vornabel/Model/CoinText.hpp"

namespace vornabel::ShopKeeper {

Offer Offer::forItem(ShopItem item) {
    Offer offer;
    offer.kind = Kind::item;
    offer.item = std::move(item);
    return offer;
}

Offer Offer::forShine(AvatarKind explorer, std::int64_t level) {
    Offer offer;
    offer.kind = Kind::shine;
    offer.explorer = explorer;
    offer.level = level;
    return offer;
}

std::string Offer::id() const {
    if (kind == Kind::item) return item.id;
    // The Shine id depends on the explorer alone, so Shine offers at different levels share one
    // wallet id, even though operator== tells them apart by level.
    return "shine." + std::string(rawValue(explorer));
}

ShopShelf Wish::shelf() const {
    return offer.kind == Offer::Kind::shine ? ShopShelf::explorer : vornabel::shelf(offer.item.slot);
}

std::string ItemState::spokenText(std::string_view localeName) const {
    switch (kind) {
        case Kind::price: return coinText(value, false, localeName);
        case Kind::needMore: return "need " + coinText(value, false, localeName) + " more";
        case Kind::locked: return "opens at level " + std::to_string(value);
        case Kind::full: return "you hold " + std::to_string(value) + ", the most you can";
        case Kind::wearing: return "wearing";
        case Kind::owned: return "yours, wear it";
    }
    // Reached only when kind holds a value outside the enumerators, because every listed kind
    // returns above.
    return {};
}

std::string ItemState::spokenText() const { return spokenText(userLocaleName()); }

}  // namespace vornabel::ShopKeeper
