#include "Vornabel/Art/Avatars/PortraitShine.hpp"

#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

namespace {

// The colour at a position of a look's tier, or the fallback when the look has
// no tier or the tier's list is shorter.
QColor shineColor(const ShineRules& rules, ShineLook look, std::size_t index, const QColor& fallback) {
    const auto tier = rules.tier(look);
    if (!tier) return fallback;
    const auto palette = ShopColor::palette(tier->colors);
    return index < palette.size() ? toQColor(palette[index]) : fallback;
}

}  // namespace

PortraitShine PortraitShine::make(const ShineRules& rules, std::int64_t level) {
    PortraitShine shine;
    const auto looks = rules.looks(level);
    shine.sparkleEdge = looks.contains(ShineLook::sparkleEdge);
    shine.goldOutline = looks.contains(ShineLook::goldOutline);
    shine.aura = looks.contains(ShineLook::aura);
    shine.orbitingStars = looks.contains(ShineLook::orbitingStars);
    shine.rainbowRim = looks.contains(ShineLook::rainbowRim);
    shine.galaxyRim = looks.contains(ShineLook::galaxyRim);
    shine.sparkleColor = shineColor(rules, ShineLook::sparkleEdge, 0, Palette::foreground);
    shine.goldColor = shineColor(rules, ShineLook::goldOutline, 0, Palette::gold);
    shine.auraColor = shineColor(rules, ShineLook::aura, 0, Palette::gold);
    shine.starColor = shineColor(rules, ShineLook::orbitingStars, 0, Palette::gold);
    // A tier's own list is taken as it is, even empty; only a missing tier uses the built-in bands.
    if (const auto tier = rules.tier(ShineLook::rainbowRim)) shine.rainbow = toQColors(ShopColor::palette(tier->colors));
    if (const auto tier = rules.tier(ShineLook::galaxyRim)) shine.galaxy = toQColors(ShopColor::palette(tier->colors));
    return shine;
}

PortraitShine PortraitShine::forLevel(std::int64_t level) { return make(ShopCatalog::shared().shine(), level); }

}  // namespace vornabel
