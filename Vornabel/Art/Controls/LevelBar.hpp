// The pilot level's progress bar: a mint capsule over a faint one, never
// narrower than it is high, so an empty bar still shows a dot.
#pragma once

#include <QPainter>
#include <QRectF>

namespace vornabel {

struct LevelBar {
    double progress = 0;
    double height = 0;

    // The filled width in a bar of this width; progress is clamped to 0…1.
    [[nodiscard]] double fillWidth(double width) const;
    // Draws the bar across the rectangle's width, `height` high, centred vertically.
    void paint(QPainter& painter, const QRectF& rect) const;
};

}  // namespace vornabel
