/*
 * Builds every keypad colour from a keypad item and the backdrop item. A coloured, non-glass
 * keypad is solid in its first palette colour. A glass keypad, or one without colours, is tinted
 * white over the backdrop's keypad back colour. Disabled digits are then faded as far as contrast
 * allows.
 */
#include "Vornabel/Model/Looks/KeypadTheme.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Model/Looks/BackdropLook.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

// Converts an sRGB channel in 0…1 to linear light. The luminance weights that follow are those of
// WCAG relative luminance.
double linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double luminance(const ShopColor& c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double KeypadTheme::contrast(const ShopColor& a, const ShopColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 to 21. The 0.05 offsets keep pure black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ShopColor KeypadTheme::readableInk(const ShopColor& color, const ShopColor& background) {
    // Tries fades of 40 %, 35 % and so on down to 0 %, and returns the first candidate, the most
    // faded, that still reaches 4.5.
    for (int k = 8; k >= 0; --k) {
        const ShopColor candidate = mix(color, background, k * 0.05);
        if (contrast(candidate, background) >= 4.5) return candidate;
    }
    return color;
}

KeypadTheme KeypadTheme::make(const ShopItem& keypad, const ShopItem& backdrop) {
    KeypadTheme theme;
    const std::optional<ShopColor> label =
        keypad.art.textColor ? ShopColor::fromHex(*keypad.art.textColor) : std::nullopt;
    theme.digits = label.value_or(ShopColor::defaultText());
    const std::vector<ShopColor> palette = keypad.art.palette();
    const bool glassStyle = keypad.art.style && *keypad.art.style == "glass";
    // A glass style ignores the palette even when one is given.
    if (!palette.empty() && !glassStyle) {
        const ShopColor c = palette[0];
        theme.isGlass = false;
        theme.face = c;
        theme.pressedFace = mix(c, kBlack, 0.2);
        theme.disabledFace = mix(c, nightColor(), 0.3);
        // Only the starry style gets a corner symbol; it uses the item's symbol or "star.fill".
        if (keypad.art.style && *keypad.art.style == "starry")
            theme.cornerSymbol = keypad.art.symbol.value_or("star.fill");
    } else {
        // What white at 8, 20 and 4 % looks like over the backdrop under the keys.
        const ShopColor b = BackdropLook::forItem(backdrop).keypadBackColor();
        theme.isGlass = true;
        theme.face = mix(b, kWhite, 0.08);
        theme.pressedFace = mix(b, kWhite, 0.2);
        theme.disabledFace = mix(b, kWhite, 0.04);
    }
    theme.disabledDigits = readableInk(theme.digits, theme.disabledFace);
    return theme;
}

}  // namespace vornabel
