/*
 * Maps a burst item's style text to a Kind and pairs it with the item's palette, or with white
 * when the palette is empty. standardFor uses the catalogue's default burst item, else fixed
 * two-colour dots, and standard caches that result once.
 */
#include "Vornabel/Model/Looks/BurstLook.hpp"

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

std::optional<BurstLook::Style> BurstLook::styleOf(const ShopItem& item) {
    if (!item.art.style) return std::nullopt;
    const std::string& text = *item.art.style;
    if (text == "dots") return Style{Kind::dots, {}};
    if (text == "confetti") return Style{Kind::confetti, {}};
    if (text == "fireworks") return Style{Kind::fireworks, {}};
    if (text == "bubbles") return Style{Kind::bubbles, {}};
    if (text == "pixels") return Style{Kind::pixels, {}};
    // Without a symbol name, "symbols" counts as unknown, so from returns nothing for such an
    // item.
    if (text == "symbols" && item.art.symbol) return Style{Kind::symbols, *item.art.symbol};
    return std::nullopt;
}

std::optional<BurstLook> BurstLook::from(const ShopItem& item) {
    auto style = styleOf(item);
    if (!style) return std::nullopt;
    std::vector<ShopColor> colors = item.art.palette();
    // This replacement keeps colors non-empty whenever from succeeds.
    if (colors.empty()) colors = {kWhite};
    return BurstLook{std::move(*style), std::move(colors)};
}

BurstLook BurstLook::standardFor(const ShopCatalog& catalog) {
    if (auto look = from(catalog.defaultItem(ShopSlot::burst))) return *look;
    return BurstLook{{Kind::dots, {}}, {hexColor("#FFD24A"), hexColor("#4DE3C1")}};
}

const BurstLook& BurstLook::standard() {
    static const BurstLook look = standardFor(ShopCatalog::shared());
    return look;
}

}  // namespace vornabel
