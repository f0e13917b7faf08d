/*
 * Builds the trail from a colour item, a style item and an optional tint. Default items contribute
 * nothing, and a tint replaces every colour. color then samples the colour list cyclically along
 * the trail.
 */
#include "Vornabel/Model/Looks/TrailLook.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

std::optional<TrailLook::Style> TrailLook::styleOf(const ShopItem& item) {
    if (!item.art.style) return std::nullopt;
    const std::string& text = *item.art.style;
    if (text == "ribbon") return Style{Kind::ribbon, {}};
    if (text == "bubbles") return Style{Kind::bubbles, {}};
    if (text == "pixels") return Style{Kind::pixels, {}};
    if (text == "symbols" && item.art.symbol) return Style{Kind::symbols, *item.art.symbol};
    return std::nullopt;
}

TrailLook TrailLook::make(const ShopItem& colorItem, const ShopItem& styleItem, const std::optional<ShopColor>& tint) {
    const std::vector<ShopColor> palette = colorItem.isDefault ? std::vector<ShopColor>{} : colorItem.art.palette();
    const std::optional<Style> style = styleItem.isDefault ? std::nullopt : styleOf(styleItem);
    TrailLook look;
    if (tint) look.colors = {*tint};
    else look.colors = palette.empty() ? std::vector<ShopColor>{kWhite} : palette;
    look.style = style.value_or(Style{Kind::ribbon, {}});
    // Only a bought style or bought colours make the trail visible; a tint alone does not.
    look.isVisible = style.has_value() || !palette.empty();
    return look;
}

ShopColor TrailLook::color(double at) const {
    const std::size_t n = colors.size();
    if (n == 0) return kWhite;
    if (n == 1) return colors[0];
    // NaN is treated as 0, and other values are clamped to 0…1.
    const double t = std::isnan(at) ? 0.0 : std::clamp(at, 0.0, 1.0);
    const double x = t * static_cast<double>(n);
    const double i = std::floor(x);
    const auto index = static_cast<std::size_t>(i);
    // With three colours: at 0.5 gives x = 1.5, so colours[1] is blended halfway to colours[2]. At
    // 1 gives x = 3, index 3 % 3 = 0 and fraction 0, so the result is the first colour.
    return mix(colors[index % n], colors[(index + 1) % n], x - i);
}

}  // namespace vornabel
