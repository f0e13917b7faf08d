/*
 * Turns a celebration item's style text into one of seven styles through a table ordered like the
 * Style enum. Every look passes through make, which fills in fixed colours when none are given.
 * standardFor falls back to starcloud, and standard caches that result once.
 */
#include "Vornabel/Model/Looks/CelebrationLook.hpp"

#include <array>

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

// This order must match the Style enum, because styleNamed and rawValue convert between table
// index and enum value.
constexpr std::array<std::string_view, 7> celebrationStyles{"starcloud", "fireworks", "confetti", "disco",
                                                      "meteors",   "rainbow",   "balloons"};

}  // namespace

std::optional<CelebrationLook::Style> CelebrationLook::styleNamed(std::string_view text) {
    for (std::size_t i = 0; i < celebrationStyles.size(); ++i)
        if (celebrationStyles[i] == text) return static_cast<Style>(i);
    return std::nullopt;
}

std::string_view CelebrationLook::rawValue(Style style) { return celebrationStyles[static_cast<std::size_t>(style)]; }

CelebrationLook CelebrationLook::make(Style style, std::vector<ShopColor> colors) {
    if (colors.empty()) colors = {hexColor("#FFD24A"), hexColor("#4DE3C1")};
    return CelebrationLook{style, std::move(colors)};
}

std::optional<CelebrationLook> CelebrationLook::from(const ShopItem& item) {
    if (!item.art.style) return std::nullopt;
    const auto found = styleNamed(*item.art.style);
    if (!found) return std::nullopt;
    // Routing through make means an item with a known style but no usable colours still gives a
    // look, in the fixed colours.
    return make(*found, item.art.palette());
}

CelebrationLook CelebrationLook::standardFor(const ShopCatalog& catalog) {
    if (auto look = from(catalog.defaultItem(ShopSlot::celebration))) return *look;
    // The empty list makes make supply its fixed pair.
    return make(Style::starcloud, {});
}

const CelebrationLook& CelebrationLook::standard() {
    static const CelebrationLook look = standardFor(ShopCatalog::shared());
    return look;
}

}  // namespace vornabel
