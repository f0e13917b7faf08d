// The trail part of a look: what the flying avatar leaves behind it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct TrailLook {
    enum class Kind { ribbon, symbols, bubbles, pixels };
    struct Style {
        Kind kind = Kind::ribbon;
        std::string symbol;  // the symbol name of `symbols`; empty otherwise
        friend bool operator==(const Style&, const Style&) = default;
    };

    Style style;
    std::vector<ShopColor> colors;  // never empty when built here
    bool isVisible = false;

    [[nodiscard]] static std::optional<Style> styleOf(const ShopItem& item);
    // Default items count for nothing: only bought colours or a bought style show a trail.
    [[nodiscard]] static TrailLook make(const ShopItem& colorItem, const ShopItem& styleItem,
                                        const std::optional<ShopColor>& tint);

    // The colour a fraction of the way along the trail, blending cyclically
    // through the colours and back to the first at 1.
    [[nodiscard]] ShopColor color(double at) const;

    friend bool operator==(const TrailLook&, const TrailLook&) = default;
};

}  // namespace vornabel
