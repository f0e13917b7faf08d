/*
 * Draws a faint capsule track with a mint fill over it. Both are `height` tall and centred on the
 * rectangle's vertical middle, and the fill's width comes from fillWidth.
 */
#include "Vornabel/Art/Controls/LevelBar.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Art/Support/Palette.hpp"

namespace vornabel {

double LevelBar::fillWidth(double width) const {
    // A NaN progress counts as empty.
    const double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    // The fill is kept at least `height` wide so its rounded ends meet as a dot; progress 0.02 on
    // width 100 with height 5 gives 5, not 2.
    return std::max(height, p * width);
}

void LevelBar::paint(QPainter& painter, const QRectF& rect) const {
    // The negated tests also reject NaN.
    if (!(height > 0) || !(rect.width() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF back(rect.left(), rect.center().y() - height / 2, rect.width(), height);
    const double r = height / 2;
    painter.setBrush(Palette::glassStrong);
    painter.drawRoundedRect(back, r, r);
    painter.setBrush(Palette::mint);
    painter.drawRoundedRect(QRectF(back.left(), back.top(), fillWidth(rect.width()), height), r, r);
    painter.restore();
}

}  // namespace vornabel
