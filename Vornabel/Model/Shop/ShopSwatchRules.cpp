/*
 * Decides which picture a catalogue item's swatch shows, and lays out the still pieces of a burst
 * swatch. picture first branches on the item's slot. It then checks whether the matching look type
 * can read the item's art, and drops to the plain dot when that check fails. pictureName gives
 * each picture a fixed text name. burstLayout places pieces on rings around the centre, based on
 * the burst's style and its number of colours.
 */
#include "Vornabel/Model/Shop/ShopSwatchRules.hpp"

#include <cmath>
#include <numbers>

#include "Vornabel/Model/Looks/BackdropLook.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Looks/PlanetLook.hpp"
#include "Vornabel/Model/Looks/StarMapLook.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"

namespace vornabel::ShopSwatchRules {

namespace {

// True only when the art has a style that equals one of the given words exactly; an item with no
// style matches nothing.
bool styleIs(const ShopItem& item, std::initializer_list<const char*> words) {
    if (!item.art.style) return false;
    for (const char* w : words)
        if (*item.art.style == w) return true;
    return false;
}

}  // namespace

// The look and catalogue are not read, so the picture depends on the item alone.
Picture picture(const ShopItem& item, const Look& look, const ShopCatalog& catalog) {
    (void)look;
    (void)catalog;
    switch (item.slot) {
        case ShopSlot::ring: return Picture::ring;
        case ShopSlot::title: return Picture::title;
        case ShopSlot::cheers:
            // A cheer pack needs at least one everyday line to show the cheers picture.
            if (item.art.cheers && !item.art.cheers->everyday.empty()) return Picture::cheers;
            break;
        case ShopSlot::burst:
            if (BurstLook::styleOf(item)) return Picture::burst;
            break;
        case ShopSlot::planet:
            if (item.art.style && PlanetLook::styleNamed(*item.art.style)) return Picture::planet;
            break;
        case ShopSlot::keypad:
            if (styleIs(item, {"glass", "solid", "starry"})) return Picture::keypad;
            break;
        case ShopSlot::trailColor:
            // The default trail colour draws dashed; any other item with one of these styles draws
            // the plain trail.
            if (styleIs(item, {"none", "solid", "rainbow"})) return item.isDefault ? Picture::trailDashed : Picture::trail;
            break;
        case ShopSlot::trailStyle:
            // The default trail style gets the trail picture even when TrailLook finds no style
            // for it.
            if (item.isDefault || TrailLook::styleOf(item)) return Picture::trail;
            break;
        case ShopSlot::backdrop:
            if (BackdropLook::from(item)) return Picture::backdrop;
            break;
        case ShopSlot::starmap:
            if (StarMapLook::from(item)) return Picture::starmap;
            break;
        case ShopSlot::celebration:
            if (item.art.style && CelebrationLook::styleNamed(*item.art.style)) return Picture::celebration;
            break;
        case ShopSlot::fun:
            if (Expendables::kindFromItemID(item.id)) return Picture::fun;
            break;
    }
    return Picture::dot;
}

const char* pictureName(Picture picture) {
    switch (picture) {
        case Picture::ring: return "ring";
        case Picture::title: return "title";
        case Picture::cheers: return "cheers";
        case Picture::burst: return "burst";
        case Picture::planet: return "planet";
        case Picture::keypad: return "keypad";
        case Picture::trailDashed: return "trailDashed";
        case Picture::trail: return "trail";
        case Picture::backdrop: return "backdrop";
        case Picture::starmap: return "starmap";
        case Picture::celebration: return "celebration";
        case Picture::fun: return "fun";
        case Picture::dot: return "dot";
    }
    return "dot";
}

std::string titleText(const ShopItem& item) { return item.isDefault ? "–" : item.name; }

std::vector<BurstPiecePlacement> burstLayout(const BurstLook& look, double size) {
    struct Ring {
        int count;
        std::size_t offset;
        double radius;
    };
    const bool fireworks = look.style.kind == BurstLook::Kind::fireworks;
    const std::vector<Ring> rings = fireworks ? std::vector<Ring>{{6, 0, 0.18}, {9, 2, 0.38}}
                                              : std::vector<Ring>{{8, 0, 0.33}};
    // At least 1, so the modulo below never divides by zero; a look with no colours gives every
    // piece index 0.
    const std::size_t n = std::max<std::size_t>(look.colors.size(), 1);
    std::vector<BurstPiecePlacement> out;
    for (const auto& ring : rings) {
        for (int i = 0; i < ring.count; ++i) {
            // Pieces are spaced evenly around the ring. In a ring of 8, piece 2 sits at 90°,
            // giving dx 0 and dy size × 0.33 below the centre.
            const double theta = 2 * std::numbers::pi * i / ring.count;
            BurstPiecePlacement piece;
            piece.dx = std::cos(theta) * size * ring.radius;
            piece.dy = std::sin(theta) * size * ring.radius;
            piece.headingDegrees = theta * 180 / std::numbers::pi;
            piece.rotationDegrees = look.style.kind == BurstLook::Kind::confetti ? 37.0 * i : 0;
            piece.size = size * 0.13;
            // Dots alternate indices 0 and 1 by position, while other styles count on from the
            // ring's offset. For the fireworks outer ring with 3 colours, piece 2 gets (2 + 2) % 3
            // = 1.
            const std::size_t index = look.style.kind == BurstLook::Kind::dots ? std::size_t(i % 2)
                                                                                : std::size_t(i) + ring.offset;
            piece.colorIndex = index % n;
            out.push_back(piece);
        }
    }
    return out;
}

}  // namespace vornabel::ShopSwatchRules
