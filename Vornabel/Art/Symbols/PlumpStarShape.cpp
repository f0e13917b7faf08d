#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"

#include <algorithm>

#include "Vornabel/Art/Symbols/StarPolygon.hpp"

namespace vornabel {

QPainterPath PlumpStarShape::path(const QRectF& rect) const {
    const double outer = 0.5 * std::min(rect.width(), rect.height());
    // Lowered by 0.08 R so the star's weight sits in the middle of its box.
    const QPointF c(rect.center().x(), rect.center().y() + 0.08 * outer);
    return starPolygon(c, 5, outer, innerRatio * outer);
}

}  // namespace vornabel
