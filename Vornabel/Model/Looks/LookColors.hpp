// Colour arithmetic and the fixed colours that the look builders share.
#pragma once

#include <string_view>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

inline constexpr ShopColor kWhite{1, 1, 1};
inline constexpr ShopColor kBlack{0, 0, 0};

// Channel by channel a + (b − a) × t, each clamped to 0…1.
[[nodiscard]] ShopColor mix(const ShopColor& a, const ShopColor& b, double t);
// A constant colour text of ours; only valid texts are ever passed.
[[nodiscard]] ShopColor hexColor(std::string_view hex);
// #0B1030, a dark night blue.
[[nodiscard]] const ShopColor& nightColor();
// #06281F, the ink of a lit star-map cell.
[[nodiscard]] const ShopColor& litInkColor();

}  // namespace vornabel
