/*
 * Maps a planet item's style text to one of eight styles and pairs it with the item's palette, or
 * with two fixed sunset colours when the palette is empty. Unlike the other look builders, from
 * never fails: it falls back to the cached standard planet, which comes from the catalogue's
 * default planet item or from classic in sunset colours.
 */
#include "Vornabel/Model/Looks/PlanetLook.hpp"

#include <array>

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

// This order must match the Style enum, since styleNamed and rawValue convert between table index
// and enum value.
constexpr std::array<std::string_view, 8> planetStyles{"classic", "ringed", "continents", "craters",
                                                      "plain",   "swirl",  "cracks",     "blackhole"};

std::vector<ShopColor> sunset() { return {hexColor("#FFB36B"), hexColor("#D94A5B")}; }

// Returns nothing for a missing or unknown style, so each caller can choose its own fallback.
std::optional<PlanetLook> styled(const ShopItem& item) {
    if (!item.art.style) return std::nullopt;
    const auto found = PlanetLook::styleNamed(*item.art.style);
    if (!found) return std::nullopt;
    std::vector<ShopColor> colors = item.art.palette();
    if (colors.empty()) colors = sunset();
    return PlanetLook{*found, std::move(colors)};
}

}  // namespace

std::optional<PlanetLook::Style> PlanetLook::styleNamed(std::string_view text) {
    for (std::size_t i = 0; i < planetStyles.size(); ++i)
        if (planetStyles[i] == text) return static_cast<Style>(i);
    return std::nullopt;
}

std::string_view PlanetLook::rawValue(Style style) { return planetStyles[static_cast<std::size_t>(style)]; }

PlanetLook PlanetLook::from(const ShopItem& item) {
    if (auto look = styled(item)) return *look;
    // This fallback is why from returns a plain PlanetLook rather than an optional.
    return standard();
}

PlanetLook PlanetLook::standardFor(const ShopCatalog& catalog) {
    if (auto look = styled(catalog.defaultItem(ShopSlot::planet))) return *look;
    // This is reached when the catalogue's default planet item has no known style.
    return PlanetLook{Style::classic, sunset()};
}

const PlanetLook& PlanetLook::standard() {
    static const PlanetLook look = standardFor(ShopCatalog::shared());
    return look;
}

}  // namespace vornabel
