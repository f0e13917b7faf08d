// Looks for the motion art tests and gallery, made in place.
#pragma once

#include <string>
#include <vector>

#include "Vornabel/Model/Looks/BurstLook.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "support/core/ArtItems.hpp"

namespace vornabel::test {

// Converts each hex string with hex, in the given order; an empty list gives an empty vector.
inline std::vector<ShopColor> colors(std::initializer_list<const char*> hexes) {
    std::vector<ShopColor> result;
    for (const char* h : hexes) result.push_back(hex(h));
    return result;
}

// The five colours are built on the first call, and the same vector is returned after that.
inline const std::vector<ShopColor>& partyColors() {
    static const std::vector<ShopColor> c = colors({"#FFD24A", "#4DE3C1", "#FF5C7A", "#7C5CFF", "#3D8BFF"});
    return c;
}

inline BurstLook burstLook(BurstLook::Kind kind, std::vector<ShopColor> palette = partyColors()) {
    BurstLook look;
    look.style.kind = kind;
    // Only the symbols kind needs a symbol name; the other kinds leave it unset.
    if (kind == BurstLook::Kind::symbols) look.style.symbol = "star.fill";
    look.colors = std::move(palette);
    return look;
}

// Like burstLook, but with a three-colour default palette.
inline TrailLook trailLook(TrailLook::Kind kind, std::vector<ShopColor> palette = colors({"#FF5C7A", "#FFD24A",
                                                                                          "#4DE3C1"})) {
    TrailLook look;
    look.style.kind = kind;
    if (kind == TrailLook::Kind::symbols) look.style.symbol = "star.fill";
    look.colors = std::move(palette);
    // The look is marked visible so the trails it makes are drawn.
    look.isVisible = true;
    return look;
}

// The entries follow the order of the names used in kindName.
inline constexpr BurstLook::Kind kBurstKinds[] = {BurstLook::Kind::dots,     BurstLook::Kind::symbols,
                                                  BurstLook::Kind::confetti, BurstLook::Kind::fireworks,
                                                  BurstLook::Kind::bubbles,  BurstLook::Kind::pixels};
inline constexpr TrailLook::Kind kTrailKinds[] = {TrailLook::Kind::ribbon, TrailLook::Kind::symbols,
                                                  TrailLook::Kind::bubbles, TrailLook::Kind::pixels};
inline constexpr CelebrationLook::Style kCelebrationStyles[] = {
    CelebrationLook::Style::starcloud, CelebrationLook::Style::fireworks, CelebrationLook::Style::confetti,
    CelebrationLook::Style::disco,     CelebrationLook::Style::meteors,   CelebrationLook::Style::rainbow,
    CelebrationLook::Style::balloons};

inline std::string kindName(BurstLook::Kind k) {
    const char* names[] = {"dots", "symbols", "confetti", "fireworks", "bubbles", "pixels"};
    // The names are indexed by the enum's integer value, so their order must match the enum's
    // declaration order.
    return names[static_cast<int>(k)];
}
inline std::string kindName(TrailLook::Kind k) {
    const char* names[] = {"ribbon", "symbols", "bubbles", "pixels"};
    return names[static_cast<int>(k)];
}

}  // namespace vornabel::test
