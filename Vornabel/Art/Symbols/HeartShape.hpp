// A heart of four cubic curves in the largest centred square of its rectangle.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct HeartShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};

}  // namespace vornabel
