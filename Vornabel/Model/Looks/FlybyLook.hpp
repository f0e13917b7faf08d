// The fly-by part of a look: everything the flying avatar carries (its cheers,
// burst, star cloud, trail and celebration) and the tint it was made with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Vornabel/Model/Looks/BurstLook.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct FlybyLook {
    ShopItem::Cheers cheers;
    BurstLook burst;
    BurstLook starCloud;  // always in the standard burst's style
    TrailLook trail;
    CelebrationLook celebration;
    std::optional<ShopColor> tint;

    friend bool operator==(const FlybyLook&, const FlybyLook&) = default;
};

enum class CheerList { everyday, stroll, victory };

// One phrase of a list chosen by a seeded draw, so a cheer stays the same on
// every redraw; "Nice!" when the list is empty.
[[nodiscard]] std::string cheerLine(const ShopItem::Cheers& cheers, CheerList list, std::int64_t index,
                                    std::uint64_t seed);

}  // namespace vornabel
