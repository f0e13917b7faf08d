/*
 * Measures and draws the Shine badge. Font size and padding scale with the portrait side within
 * fixed bounds. badgeSize wraps the measured text in that padding. paint fills a night-coloured
 * capsule, gives it a thin gold border and centres the same text in gold.
 */
#include "Vornabel/Art/Avatars/ShineBadge.hpp"

#include <QLocale>
#include <QPainterPath>
#include <algorithm>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"

namespace vornabel {

// 0.15 × side kept within 9…18; a side of 80 gives 12, a side of 200 gives 18.
double ShineBadge::fontSize() const { return std::max(std::min(0.15 * size, 18.0), 9.0); }
// 0.06 × side kept within 4…9; a side of 80 gives 4.8.
double ShineBadge::horizontalPadding() const { return std::max(std::min(0.06 * size, 9.0), 4.0); }
// 0.02 × side kept within 1.5…4; a side of 80 gives 1.6.
double ShineBadge::verticalPadding() const { return std::max(std::min(0.02 * size, 4.0), 1.5); }

QString ShineBadge::text() const {
    return QStringLiteral("\u2605 ") + QLocale().toString(static_cast<qlonglong>(level));
}

QSizeF ShineBadge::badgeSize() const {
    const QSizeF t = RoundedFont::lineSize(text(), fontSize(), RoundedFont::Weight::black);
    return {t.width() + 2 * horizontalPadding(), t.height() + 2 * verticalPadding()};
}

void ShineBadge::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A radius of half the height turns both ends into semicircles at any width.
    const double radius = rect.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, Palette::withOpacity(Palette::night, 0.92));
    // The border lies inside the capsule's edge.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Palette::withOpacity(Palette::gold, 0.7), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    // The text is measured the same way as in badgeSize, so it stays centred even in a larger
    // rectangle.
    const QSizeF t = RoundedFont::lineSize(text(), fontSize(), RoundedFont::Weight::black);
    const QPointF origin(rect.center().x() - t.width() / 2, rect.center().y() - t.height() / 2);
    RoundedFont::drawLine(painter, origin, text(), fontSize(), RoundedFont::Weight::black, Palette::gold);
    painter.restore();
}

}  // namespace vornabel
