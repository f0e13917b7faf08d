// The coin of the coin display: amber disc, orange rim, gold face, amber star
// and a light highlight arc, filling the largest centred square.
#pragma once

#include <QPainter>
#include <QRectF>
#include <algorithm>

namespace vornabel {

struct CoinGlyph {
    // The square the glyph takes inside the offered rectangle.
    [[nodiscard]] static QRectF square(const QRectF& offered);
    [[nodiscard]] static double rimWidth(double side) { return std::max(0.05 * side, 0.5); }
    [[nodiscard]] static double highlightWidth(double side) { return std::max(0.06 * side, 0.5); }
    static void paint(QPainter& painter, const QRectF& offered);
};

}  // namespace vornabel
