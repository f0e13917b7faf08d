/*
 * Builds a six-sided gem outline and, for the facet overlay, a smaller copy of that outline with a
 * spoke from each of its corners to the matching outer corner.
 */
#include "Vornabel/Art/Symbols/GemShape.hpp"

#include <array>

namespace vornabel {

namespace {

// Corners in outline order: top-left, top-right, right point, bottom-right, bottom-left, left point.
std::array<QPointF, 6> gemVertices(const QRectF& r, double k) {
    // The inset is a fraction of the width only: with width 100 and k 0.25 the flat top runs from
    // 25 to 75, whatever the height.
    const double w = r.width();
    return {QPointF(r.left() + k * w, r.top()),    QPointF(r.right() - k * w, r.top()),
            QPointF(r.right(), r.center().y()),    QPointF(r.right() - k * w, r.bottom()),
            QPointF(r.left() + k * w, r.bottom()), QPointF(r.left(), r.center().y())};
}

}  // namespace

QPainterPath GemShape::path(const QRectF& rect) const {
    const auto v = gemVertices(rect, shoulder);
    QPainterPath p;
    p.moveTo(v[0]);
    for (std::size_t i = 1; i < v.size(); ++i) p.lineTo(v[i]);
    p.closeSubpath();
    return p;
}

QPainterPath GemFacetsShape::path(const QRectF& rect) const {
    const double dx = (1.0 - table) * rect.width() / 2.0;
    const double dy = (1.0 - table) * rect.height() / 2.0;
    // The table is the rectangle shrunk about its centre, so table 0.5 on a 100 × 60 box leaves 50
    // × 30.
    const QRectF inner = rect.adjusted(dx, dy, -dx, -dy);
    QPainterPath p = GemShape{shoulder}.path(inner);
    const auto from = gemVertices(inner, shoulder);
    const auto to = gemVertices(rect, shoulder);
    for (std::size_t i = 0; i < from.size(); ++i) {
        p.moveTo(from[i]);
        p.lineTo(to[i]);
    }
    return p;
}

}  // namespace vornabel
