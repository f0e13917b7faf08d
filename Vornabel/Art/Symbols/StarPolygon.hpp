// A pointed star as a closed polygon: points tips at `outer` and as many notches
// at `inner` around `centre`, the first tip straight up.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <cmath>
#include <numbers>

namespace vornabel {

inline QPainterPath starPolygon(QPointF centre, int points, double outer, double inner) {
    QPainterPath p;
    const int corners = 2 * points;
    for (int k = 0; k < corners; ++k) {
        const double angle = (-90.0 + 360.0 / corners * k) * std::numbers::pi / 180.0;
        const double r = (k % 2 == 0) ? outer : inner;
        const QPointF v(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (k == 0) p.moveTo(v); else p.lineTo(v);
    }
    p.closeSubpath();
    return p;
}

}  // namespace vornabel
