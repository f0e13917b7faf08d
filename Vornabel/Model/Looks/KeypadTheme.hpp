// The keypad part of a look: every colour number keys need, solid in the
// keypad item's colour or glass over the backdrop at the bottom of the screen.
#pragma once

#include <optional>
#include <string>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct KeypadTheme {
    bool isGlass = false;
    ShopColor face;
    ShopColor pressedFace;
    ShopColor disabledFace;
    ShopColor digits;
    ShopColor disabledDigits;
    std::optional<std::string> cornerSymbol;

    [[nodiscard]] static KeypadTheme make(const ShopItem& keypad, const ShopItem& backdrop);

    // The colour faded toward the background as far as 40 % while it keeps a
    // WCAG contrast of 4.5; the colour itself when even no fading reaches that.
    [[nodiscard]] static ShopColor readableInk(const ShopColor& color, const ShopColor& background);
    [[nodiscard]] static double contrast(const ShopColor& a, const ShopColor& b);

    friend bool operator==(const KeypadTheme&, const KeypadTheme&) = default;
};

}  // namespace vornabel
