/*
 * Supplies channel-wise colour blending, hex parsing that falls back to black, and two fixed
 * colours built once as function-local statics.
 */
#include "Vornabel/Model/Looks/LookColors.hpp"

#include <algorithm>

namespace vornabel {

namespace {

// The clamp keeps results in range even when t lies outside 0…1.
double blend(double a, double b, double t) { return std::clamp(a + (b - a) * t, 0.0, 1.0); }

}  // namespace

ShopColor mix(const ShopColor& a, const ShopColor& b, double t) {
    return {blend(a.red, b.red, t), blend(a.green, b.green, t), blend(a.blue, b.blue, t)};
}

ShopColor hexColor(std::string_view hex) { return ShopColor::fromHex(hex).value_or(kBlack); }

const ShopColor& nightColor() {
    static const ShopColor color = hexColor("#0B1030");
    return color;
}

const ShopColor& litInkColor() {
    static const ShopColor color = hexColor("#06281F");
    return color;
}

}  // namespace vornabel
