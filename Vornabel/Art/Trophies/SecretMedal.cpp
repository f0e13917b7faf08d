/*
 * Paints an undiscovered trophy's medal: a glass disc, a dashed lilac ring inside its edge and a
 * question mark centred at half the medal's size.
 */
#include "Vornabel/Art/Trophies/SecretMedal.hpp"

#include <algorithm>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"

namespace vornabel {

// Never thinner than 1 point, so small medals keep a visible ring.
double SecretMedal::ringWidth() const { return std::max(0.04 * size, 1.0); }

void SecretMedal::paint(QPainter& painter, const QRectF& frame) const {
    if (!(size > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = frame.center();
    const double r = size / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::glass);
    painter.drawEllipse(c, r, r);
    const double w = ringWidth();
    QPen pen(Palette::withOpacity(Palette::lilac, 0.45), w, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt measures dashes in line widths.
    pen.setDashPattern({dash() / w, gap() / w});
    pen.setDashOffset(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Radius r − w/2 keeps the whole stroke inside the disc.
    painter.drawEllipse(c, r - w / 2, r - w / 2);
    const QString mark = QStringLiteral("?");
    const QSizeF box = RoundedFont::lineSize(mark, 0.5 * size, RoundedFont::Weight::black);
    RoundedFont::drawLine(painter, QPointF(c.x() - box.width() / 2, c.y() - box.height() / 2), mark, 0.5 * size,
                          RoundedFont::Weight::black, Palette::withOpacity(Palette::lilac, 0.8));
    painter.restore();
}

}  // namespace vornabel
