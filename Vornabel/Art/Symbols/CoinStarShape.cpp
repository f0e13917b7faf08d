#include "Vornabel/Art/Symbols/CoinStarShape.hpp"

#include <algorithm>

#include "Vornabel/Art/Symbols/StarPolygon.hpp"

namespace vornabel {

QPainterPath CoinStarShape::path(const QRectF& rect) {
    // Sits a little low so the star looks centred by eye.
    const QPointF c(rect.center().x(), rect.center().y() + 0.04 * rect.height());
    const double outer = std::min(rect.width(), rect.height()) / 2.0;
    return starPolygon(c, 5, outer, 0.45 * outer);
}

}  // namespace vornabel
