// A five-pointed star whose inner radius is a fraction of the outer one.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct PlumpStarShape {
    double innerRatio = 0.5;
    [[nodiscard]] QPainterPath path(const QRectF& rect) const;
};

}  // namespace vornabel
