// The backdrop part of a look: the scene behind most screens, built from the
// worn backdrop item.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct BackdropLook {
    enum class Style { deepspace, curtains, glows, spiral, starfall };

    struct Glow {
        ShopColor color;
        double x = 0;  // centre, fraction of the width (may lie outside)
        double y = 0;  // centre, fraction of the height (may lie outside)
        double radius = 0;  // fraction of the backdrop's size where the glow has faded out
        double opacity = 0;  // at the centre
        friend bool operator==(const Glow&, const Glow&) = default;
    };

    Style style = Style::deepspace;
    ShopColor top;
    ShopColor bottom;
    std::vector<ShopColor> accents;  // two when built here
    std::vector<Glow> glows;
    std::int64_t stars = 0;
    std::int64_t goldEvery = 1;

    // Nothing for an unknown style or fewer than two usable colours.
    [[nodiscard]] static std::optional<BackdropLook> from(const ShopItem& item);
    // The catalogue's default backdrop, else the built-in deep space.
    [[nodiscard]] static BackdropLook standardFor(const ShopCatalog& catalog);
    // standardFor the shared catalogue, made once.
    [[nodiscard]] static const BackdropLook& standard();
    // The look of an item, or the standard one when the item gives none.
    [[nodiscard]] static BackdropLook forItem(const ShopItem& item);

    // The colour under the keypad: the bottom colour blended toward the glows low on the screen.
    [[nodiscard]] ShopColor keypadBackColor() const;

    [[nodiscard]] static std::optional<Style> styleNamed(std::string_view text);
    [[nodiscard]] static std::string_view rawValue(Style style);

    friend bool operator==(const BackdropLook&, const BackdropLook&) = default;
};

}  // namespace vornabel
