// The celebration part of a look: the show that follows a victory lap.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct CelebrationLook {
    enum class Style { starcloud, fireworks, confetti, disco, meteors, rainbow, balloons };

    Style style = Style::starcloud;
    std::vector<ShopColor> colors;  // never empty when built here

    // The given colours, or gold and mint when there are none.
    [[nodiscard]] static CelebrationLook make(Style style, std::vector<ShopColor> colors);
    // An item's celebration, or nothing when its style is none of the seven.
    [[nodiscard]] static std::optional<CelebrationLook> from(const ShopItem& item);
    [[nodiscard]] static CelebrationLook standardFor(const ShopCatalog& catalog);
    [[nodiscard]] static const CelebrationLook& standard();

    [[nodiscard]] static std::optional<Style> styleNamed(std::string_view text);
    [[nodiscard]] static std::string_view rawValue(Style style);

    friend bool operator==(const CelebrationLook&, const CelebrationLook&) = default;
};

}  // namespace vornabel
