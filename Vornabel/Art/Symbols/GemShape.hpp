// A cut gem seen from the front, and the facet lines drawn over it.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct GemShape {
    double shoulder = 0.25;  // inset of the flat top and bottom, a fraction of the width
    [[nodiscard]] QPainterPath path(const QRectF& rect) const;
};

struct GemFacetsShape {
    double shoulder = 0.25;
    double table = 0.5;  // the inner table facet, a fraction of the width and height
    [[nodiscard]] QPainterPath path(const QRectF& rect) const;
};

}  // namespace vornabel
