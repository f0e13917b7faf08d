/*
 * Builds a five-pointed star path in a rectangle by alternating ten outer and inner vertices
 * around a centre.
 */
#include "Vornabel/Art/CoinStarShape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornabel {

QPainterPath CoinStarShape::path(const QRectF& rect) {
    // Sits a little low so the star looks centred by eye.
    const QPointF c(rect.center().x(), rect.center().y() + 0.04 * rect.height());
    const double outer = std::min(rect.width(), rect.height()) / 2.0;
    // The inner vertices sit at 45% of the outer radius.
    const double inner = 0.45 * outer;
    QPainterPath p;
    for (int k = 0; k < 10; ++k) {
        // The path starts at −90°, straight up since y grows downward, and steps 36°; even k are
        // the points and odd k the notches.
        const double angle = (-90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        const double r = (k % 2 == 0) ? outer : inner;
        const QPointF v(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (k == 0) p.moveTo(v); else p.lineTo(v);
    }
    p.closeSubpath();
    return p;
}

}  // namespace vornabel
