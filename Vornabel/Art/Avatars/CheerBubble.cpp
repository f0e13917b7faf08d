/*
 * Measures and paints the cheer bubble. Font size and padding scale with the avatar side S up to
 * fixed caps. When shrinksToFit is set, sizeThatFits can narrow the bubble and textScale shrinks
 * the text to no less than half size. paint elides only what still overflows after that.
 */
#include "Vornabel/Art/Avatars/CheerBubble.hpp"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"

namespace vornabel {

namespace {

// Measuring and drawing both use this weight, so measured sizes match what is drawn.
constexpr auto kWeight = RoundedFont::Weight::black;

}  // namespace

double CheerBubble::fontSize() const { return std::min(0.16 * size, 26.0); }
double CheerBubble::horizontalPadding() const { return std::min(0.12 * size, 18.0); }
double CheerBubble::verticalPadding() const { return std::min(0.06 * size, 9.0); }

QSizeF CheerBubble::idealSize() const {
    const QSizeF t = RoundedFont::lineSize(text, fontSize(), kWeight);
    return {t.width() + 2 * horizontalPadding(), t.height() + 2 * verticalPadding()};
}

QSizeF CheerBubble::sizeThatFits(double offeredWidth) const {
    const QSizeF ideal = idealSize();
    // A negative or NaN offered width returns the ideal size unchanged.
    if (!shrinksToFit || !(offeredWidth >= 0)) return ideal;
    return {std::min(ideal.width(), offeredWidth), ideal.height()};
}

double CheerBubble::textScale(double bubbleWidth) const {
    if (!shrinksToFit) return 1;
    const double ideal = RoundedFont::lineSize(text, fontSize(), kWeight).width();
    const double room = bubbleWidth - 2 * horizontalPadding();
    if (ideal <= 0 || room >= ideal) return 1;
    // With an ideal width of 200 and room of 120 the scale is 0.6. With room of 80 the scale would
    // be 0.4, so it is clamped to 0.5.
    return std::max(room / ideal, 0.5);
}

QColor CheerBubble::textColor() const { return isVictory ? Palette::gold : Palette::foreground; }

QColor CheerBubble::fillColor() const {
    return isVictory ? Palette::withOpacity(Palette::gold, 0.18) : Palette::glass;
}

QColor CheerBubble::borderColor() const {
    if (tint) {
        QColor c = *tint;
        c.setAlphaF(0.6f);
        return c;
    }
    return isVictory ? Palette::withOpacity(Palette::gold, 0.5) : Palette::glassStrong;
}

void CheerBubble::paint(QPainter& painter, const QRectF& rect) const {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Half the shorter side as radius rounds the ends fully into a capsule.
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, fillColor());
    // The border lies inside the capsule's edge.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const double innerRadius = std::min(inner.width(), inner.height()) / 2;
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, innerRadius, innerRadius);

    const double scale = textScale(rect.width());
    const double points = fontSize() * scale;
    QString shown = text;
    const double room = rect.width() - 2 * horizontalPadding();
    // The 0.01 allowance keeps a phrase that fits exactly from being elided through rounding.
    if (shrinksToFit && RoundedFont::lineSize(text, points, kWeight).width() > room + 0.01) {
        // Even at half size the phrase does not fit: cut it with an ellipsis.
        const QFontMetricsF metrics(RoundedFont::referenceFont(kWeight));
        // elidedText measures in the reference font, so the room is converted into its pixels by
        // referencePixels / points.
        shown = metrics.elidedText(text, Qt::ElideRight, std::max(room, 0.0) * RoundedFont::referencePixels / points);
    }
    const QSizeF t = RoundedFont::lineSize(shown, points, kWeight);
    // The line is centred in the bubble; the padding only affects the room available.
    const QPointF origin(rect.center().x() - t.width() / 2, rect.center().y() - t.height() / 2);
    RoundedFont::drawLine(painter, origin, shown, points, kWeight, textColor());
    painter.restore();
}

}  // namespace vornabel
