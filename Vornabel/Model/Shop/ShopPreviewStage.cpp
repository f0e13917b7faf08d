/*
 * Works out what the shop's preview stage draws for a chosen slot of a look, and turns a seconds
 * count into the cheer and burst the stage shows at that moment. content maps each slot to a
 * picture kind and asks funKind whether a fun item names an expendable. cheerLines builds a short
 * list from the look's flyby cheers, and shownCheer steps through that list in fixed time ticks.
 */
#include "Vornabel/Model/Shop/ShopPreviewStage.hpp"

#include <cmath>

namespace vornabel::ShopPreviewStage {

std::optional<Expendables::Kind> funKind(const Look& look, const ShopCatalog& catalog) {
    return Expendables::kindFromItemID(look.item(ShopSlot::fun, catalog).id);
}

Content content(std::optional<ShopSlot> slot, const Look& look, const ShopCatalog& catalog) {
    if (!slot) return Content::ring;
    switch (*slot) {
        case ShopSlot::cheers: return Content::cheers;
        case ShopSlot::burst: return Content::burst;
        case ShopSlot::trailColor:
        case ShopSlot::trailStyle: return Content::trail;
        case ShopSlot::keypad: return Content::keypad;
        case ShopSlot::planet: return Content::planet;
        case ShopSlot::starmap: return Content::starmap;
        // A fun item whose id names no expendable kind shows the explorer in its ring instead of a
        // fun stage.
        case ShopSlot::fun: return funKind(look, catalog) ? Content::fun : Content::ring;
        case ShopSlot::ring:
        case ShopSlot::title:
        case ShopSlot::backdrop:
        case ShopSlot::celebration: return Content::ring;
    }
    return Content::ring;
}

std::vector<Cheer> cheerLines(const Look& look, const ShopCatalog& catalog) {
    const ShopItem::Cheers cheers = look.flyby(std::nullopt, false, catalog).cheers;
    std::vector<Cheer> lines;
    for (std::size_t i = 0; i < cheers.everyday.size() && i < 2; ++i) lines.push_back({cheers.everyday[i], false});
    if (!cheers.stroll.empty()) lines.push_back({cheers.stroll.front(), false});
    if (!cheers.victory.empty()) lines.push_back({cheers.victory.front(), true});
    return lines;
}

Cheer shownCheer(const std::vector<Cheer>& lines, double seconds, bool reduceMotion) {
    if (lines.empty()) return {"Nice!", false};
    if (reduceMotion) return lines.front();
    // Floor splits the seconds into 1.3 s ticks: 4.0 s gives tick 3, so with 4 lines it shows
    // lines[3]. The double modulo below keeps the index in range when seconds, and so the tick,
    // are negative.
    const auto tick = static_cast<std::int64_t>(std::floor(seconds / kCheerSeconds));
    const auto count = static_cast<std::int64_t>(lines.size());
    return lines[static_cast<std::size_t>(((tick % count) + count) % count)];
}

std::int64_t burstTrigger(double seconds) { return static_cast<std::int64_t>(std::floor(seconds / kBurstSeconds)); }

TrailLook trail(const Look& look, const ShopCatalog& catalog) {
    return TrailLook::make(look.item(ShopSlot::trailColor, catalog), look.item(ShopSlot::trailStyle, catalog),
                           std::nullopt);
}

}  // namespace vornabel::ShopPreviewStage
