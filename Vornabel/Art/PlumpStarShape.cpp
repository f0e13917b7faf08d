#include "Vornabel/Art/PlumpStarShape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vornabel {

QPainterPath PlumpStarShape::path(const QRectF& rect) const {
    const double outer = 0.5 * std::min(rect.width(), rect.height());
    const double inner = innerRatio * outer;
    // Lowered by 0.08 R so the star's weight sits in the middle of its box.
    const QPointF c(rect.center().x(), rect.center().y() + 0.08 * outer);
    QPainterPath p;
    for (int k = 0; k < 10; ++k) {
        const double angle = (-90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        const double d = (k % 2 == 0) ? outer : inner;
        const QPointF v(c.x() + d * std::cos(angle), c.y() + d * std::sin(angle));
        if (k == 0) p.moveTo(v); else p.lineTo(v);
    }
    p.closeSubpath();
    return p;
}

}  // namespace vornabel
