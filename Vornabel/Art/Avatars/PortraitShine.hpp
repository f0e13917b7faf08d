// Which Shine layers a portrait shows and in which colours, as plain values.
#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct PortraitShine {
    bool sparkleEdge = false;
    bool goldOutline = false;
    bool aura = false;
    bool orbitingStars = false;
    bool rainbowRim = false;
    bool galaxyRim = false;

    QColor sparkleColor = Palette::foreground;
    QColor goldColor = Palette::gold;
    QColor auraColor = Palette::gold;
    QColor starColor = Palette::gold;
    // The rainbow band's colours as they are; an empty list draws a clear band.
    std::vector<QColor> rainbow{Palette::rose, Palette::gold, Palette::mint, Palette::blue, Palette::violet,
                                Palette::rose};
    // The galaxy band's colours before the first is repeated to close the circle.
    std::vector<QColor> galaxy{Palette::violet, Palette::night};

    // The layers unlocked at a level by the Shine rules, in their tiers' colours.
    [[nodiscard]] static PortraitShine make(const ShineRules& rules, std::int64_t level);
    // The same with the shared catalogue's rules.
    [[nodiscard]] static PortraitShine forLevel(std::int64_t level);

    enum class Rim { none, goldOutline, rainbow, galaxy };
    // The grandest unlocked rim wins; a portrait shows one rim at most.
    [[nodiscard]] Rim rim() const {
        if (galaxyRim) return Rim::galaxy;
        if (rainbowRim) return Rim::rainbow;
        if (goldOutline) return Rim::goldOutline;
        return Rim::none;
    }
};

}  // namespace vornabel
