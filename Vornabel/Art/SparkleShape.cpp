/*
 * Builds a four-pointed star from eight vertices 45° apart, starting straight up in Qt's y-down
 * coordinates and alternating the outer radius (half the shorter side) with an inner radius 0.28
 * of it.
 */
#include "Vornabel/Art/SparkleShape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornabel {

QPainterPath SparkleShape::path(const QRectF& rect) {
    const QPointF c = rect.center();
    const double outer = std::min(rect.width(), rect.height()) / 2.0;
    const double inner = 0.28 * outer;
    QPainterPath p;
    for (int k = 0; k < 8; ++k) {
        const double angle = (-90.0 + 45.0 * k) * std::numbers::pi / 180.0;
        const double r = (k % 2 == 0) ? outer : inner;
        const QPointF v(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (k == 0) p.moveTo(v); else p.lineTo(v);
    }
    p.closeSubpath();
    return p;
}

}  // namespace vornabel
