/*
 * Four tips on the centred circle, the first straight up, with notches at 0.28 of its radius for a
 * slim sparkle.
 */
#include "Vornabel/Art/Symbols/SparkleShape.hpp"

#include <algorithm>

#include "Vornabel/Art/Symbols/StarPolygon.hpp"

namespace vornabel {

QPainterPath SparkleShape::path(const QRectF& rect) {
    const double outer = std::min(rect.width(), rect.height()) / 2.0;
    return starPolygon(rect.center(), 4, outer, 0.28 * outer);
}

}  // namespace vornabel
