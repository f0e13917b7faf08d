// A slim four-pointed sparkle that the portrait's twinkles and other decorations fill.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct SparkleShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};

}  // namespace vornabel
