// The planet part of a look: the planet at the end of a mission's flight path.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct PlanetLook {
    enum class Style { classic, ringed, continents, craters, plain, swirl, cracks, blackhole };

    Style style = Style::classic;
    std::vector<ShopColor> colors;  // never empty when built here

    // The item's style and palette; an item without a known style gives the standard planet.
    [[nodiscard]] static PlanetLook from(const ShopItem& item);
    [[nodiscard]] static PlanetLook standardFor(const ShopCatalog& catalog);
    [[nodiscard]] static const PlanetLook& standard();

    [[nodiscard]] static std::optional<Style> styleNamed(std::string_view text);
    [[nodiscard]] static std::string_view rawValue(Style style);

    friend bool operator==(const PlanetLook&, const PlanetLook&) = default;
};

}  // namespace vornabel
