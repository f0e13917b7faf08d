/*
 * Turns a shop backdrop item into a BackdropLook. The style text is looked up in a fixed table
 * whose order matches the Style enum. The palette's first two colours become top and bottom, and
 * the next two become the accents. Each style then sets fixed glows, a star count and a gold
 * spacing. standardFor and standard fall back from the catalogue's default item to a built-in
 * item, and KeypadTheme reads keypadBackColor to see what sits under the keys.
 */
#include "Vornabel/Model/Looks/BackdropLook.hpp"

#include <algorithm>
#include <array>

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

// The order must match the Style enum: styleNamed casts a table index to Style, and rawValue
// indexes back with the enum's value.
constexpr std::array<std::string_view, 5> backdropStyles{"deepspace", "curtains", "glows", "spiral", "starfall"};

// The fallback item has a known style and four colours, so from always succeeds on it.
ShopItem builtInDeepSpace() {
    ShopItem item;
    item.id = "backdrop.deepspace";
    item.slot = ShopSlot::backdrop;
    item.name = "Deep Space";
    item.price = 0;
    item.isDefault = true;
    item.levelGate = 0;
    item.art.style = "deepspace";
    item.art.colors = std::vector<std::string>{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"};
    return item;
}

}  // namespace

std::optional<BackdropLook::Style> BackdropLook::styleNamed(std::string_view text) {
    for (std::size_t i = 0; i < backdropStyles.size(); ++i)
        if (backdropStyles[i] == text) return static_cast<Style>(i);
    return std::nullopt;
}

std::string_view BackdropLook::rawValue(Style style) { return backdropStyles[static_cast<std::size_t>(style)]; }

std::optional<BackdropLook> BackdropLook::from(const ShopItem& item) {
    if (!item.art.style) return std::nullopt;
    const auto found = styleNamed(*item.art.style);
    if (!found) return std::nullopt;
    const std::vector<ShopColor> palette = item.art.palette();
    if (palette.size() < 2) return std::nullopt;

    BackdropLook look;
    look.style = *found;
    look.top = palette[0];
    look.bottom = palette[1];
    // Worked cases: with four colours a and b are palette[2] and palette[3]; with three colours
    // both are palette[2]; with two colours both are palette[0], the top colour.
    const ShopColor a = palette.size() >= 3 ? palette[2] : palette[0];
    const ShopColor b = palette.size() >= 4 ? palette[3] : (palette.size() == 3 ? palette[2] : palette[0]);
    look.accents = {a, b};
    switch (look.style) {
        case Style::deepspace:
            // Each glow is {color, x, y, radius, opacity}. A y above 1 centres the glow below the
            // bottom edge, so keypadBackColor picks it up.
            look.glows = {{a, 0.85, -0.1, 0.6, 0.5}, {b, 0.0, 1.05, 0.5, 0.28}};
            look.stars = 110;
            look.goldEvery = 7;
            break;
        case Style::curtains:
            look.glows = {{b, 0.5, 1.1, 0.6, 0.18}};
            look.stars = 90;
            look.goldEvery = 9;
            break;
        case Style::glows:
            look.glows = {{a, 0.8, -0.05, 0.7, 0.42}, {b, 0.08, 1.05, 0.6, 0.22}};
            look.stars = 110;
            look.goldEvery = 7;
            break;
        case Style::spiral:
            look.glows = {{a, 0.62, 0.3, 0.5, 0.38}};
            look.stars = 110;
            look.goldEvery = 8;
            break;
        case Style::starfall:
            look.glows = {{a, 0.85, -0.1, 0.55, 0.2}, {b, 0.1, 1.05, 0.5, 0.1}};
            // Starfall honours the item's specks but raises them to at least 110, so 50 gives 110
            // and 400 gives 400; without specks it uses 330.
            look.stars = item.art.specks ? std::max<std::int64_t>(*item.art.specks, 110) : 330;
            look.goldEvery = 3;
            break;
    }
    return look;
}

BackdropLook BackdropLook::standardFor(const ShopCatalog& catalog) {
    if (auto look = from(catalog.defaultItem(ShopSlot::backdrop))) return *look;
    // The dereference holds because the built-in item always yields a look.
    return *from(builtInDeepSpace());
}

const BackdropLook& BackdropLook::standard() {
    // A function-local static is built once, on the first call, and that result is returned from
    // then on.
    static const BackdropLook look = standardFor(ShopCatalog::shared());
    return look;
}

BackdropLook BackdropLook::forItem(const ShopItem& item) {
    if (auto look = from(item)) return *look;
    return standard();
}

// Blends in the order of glows, using only those with y of at least 0.9. For deepspace, the second
// glow (y 1.05, opacity 0.28) moves bottom 28 % toward b. Spiral's only glow is at y 0.3, so its
// result is bottom unchanged.
ShopColor BackdropLook::keypadBackColor() const {
    ShopColor current = bottom;
    for (const Glow& glow : glows)
        if (glow.y >= 0.9) current = mix(current, glow.color, std::clamp(glow.opacity, 0.0, 1.0));
    return current;
}

}  // namespace vornabel
