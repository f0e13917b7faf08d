// Which picture a catalogue item's swatch shows, chosen by its slot and art,
// and the still layout of a burst swatch. Every swatch is a pure function of
// its item, the explorer's look and its size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vornabel/Model/Looks/BurstLook.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel::ShopSwatchRules {

enum class Picture {
    ring, title, cheers, burst, planet, keypad, trailDashed, trail, backdrop, starmap, celebration, fun, dot
};

// The picture of an item; a picture whose condition fails gives the plain dot.
[[nodiscard]] Picture picture(const ShopItem& item, const Look& look, const ShopCatalog& catalog);
[[nodiscard]] const char* pictureName(Picture picture);

// The text of a title swatch: "–" for the default title, else the name.
[[nodiscard]] std::string titleText(const ShopItem& item);

// One piece of a burst swatch, placed from the centre of a size × size frame.
struct BurstPiecePlacement {
    double dx = 0;           // right of the centre, in points
    double dy = 0;           // below the centre, in points
    double headingDegrees = 0;
    double rotationDegrees = 0;  // confetti only: 37 × i
    double size = 0;             // 0.13 × size
    std::size_t colorIndex = 0;  // into the look's colours
    friend bool operator==(const BurstPiecePlacement&, const BurstPiecePlacement&) = default;
};
// Fireworks: an inner ring of 6 and an outer ring of 9 starting two colours on;
// every other style one ring of 8; dots alternate the first two colours.
[[nodiscard]] std::vector<BurstPiecePlacement> burstLayout(const BurstLook& look, double size);

}  // namespace vornabel::ShopSwatchRules
