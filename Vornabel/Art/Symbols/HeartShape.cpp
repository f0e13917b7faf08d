/*
 * Draws a heart in the largest square centred in the rectangle, from the bottom tip up round the
 * left lobe to the dip and back down the mirrored right lobe.
 */
#include "Vornabel/Art/Symbols/HeartShape.hpp"

#include <algorithm>

namespace vornabel {

QPainterPath HeartShape::path(const QRectF& rect) {
    const double s = std::min(rect.width(), rect.height());
    const double x0 = rect.center().x() - s / 2.0;
    const double y0 = rect.center().y() - s / 2.0;
    // Maps unit-square coordinates into that square.
    const auto pt = [&](double a, double b) { return QPointF(x0 + a * s, y0 + b * s); };
    QPainterPath p;
    p.moveTo(pt(0.5, 0.97));
    p.cubicTo(pt(0.3, 0.8), pt(0, 0.6), pt(0, 0.34));
    p.cubicTo(pt(0, 0.02), pt(0.42, 0.02), pt(0.5, 0.18));
    p.cubicTo(pt(0.58, 0.02), pt(1, 0.02), pt(1, 0.34));
    p.cubicTo(pt(1, 0.6), pt(0.7, 0.8), pt(0.5, 0.97));
    p.closeSubpath();
    return p;
}

}  // namespace vornabel
