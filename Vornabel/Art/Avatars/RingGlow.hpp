// A ring item drawn as a glowing disc: behind the explorer's portrait in the
// avatar ring and on the shop's ring swatches.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct RingGlow {
    enum class Kind { angular, galaxy, soft };

    ShopItem item;
    double size = 0;

    // By the art style, exact words; anything else (or none) glows softly.
    [[nodiscard]] static Kind kind(const ShopItem& item);
    // The first art colour, violet when there is none.
    [[nodiscard]] static QColor firstColor(const ShopItem& item);
    // The second art colour, else the first.
    [[nodiscard]] static QColor secondColor(const ShopItem& item);
    // The one colour that stands for the ring: an angular ring of six or more
    // colours takes its sixth, any other its first; violet without colours.
    [[nodiscard]] static QColor glowColor(const ShopItem& item);
    // The galaxy's specks: the art's count, 8 when it gives none.
    [[nodiscard]] static std::int64_t speckCount(const ShopItem& item);

    // Fills the disc inscribed in a size × size frame.
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
