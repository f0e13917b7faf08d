// The five-pointed star of the coin display, also circling a shining portrait.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct CoinStarShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};

}  // namespace vornabel
