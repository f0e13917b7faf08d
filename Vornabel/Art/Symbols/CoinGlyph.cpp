#include "Vornabel/Art/Symbols/CoinGlyph.hpp"

#include <QPainterPath>

#include "Vornabel/Art/Symbols/CoinStarShape.hpp"
#include "Vornabel/Art/Support/Palette.hpp"

namespace vornabel {

QRectF CoinGlyph::square(const QRectF& offered) {
    const double s = std::min(offered.width(), offered.height());
    return {offered.center().x() - s / 2, offered.center().y() - s / 2, s, s};
}

void CoinGlyph::paint(QPainter& painter, const QRectF& offered) {
    const QRectF box = square(offered);
    const double s = box.width();
    if (s <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::amber);
    painter.drawEllipse(box);

    // The rim is stroked inside the edge.
    const double rim = rimWidth(s);
    QPen rimPen(Palette::orange, rim, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(rimPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::gold);
    const double face = 0.12 * s;
    painter.drawEllipse(box.adjusted(face, face, -face, -face));

    const double star = 0.27 * s;
    painter.setBrush(Palette::amber);
    painter.drawPath(CoinStarShape::path(box.adjusted(star, star, -star, -star)));

    // From 0.55 to 0.72 of a circle that starts at its rightmost point and runs
    // clockwise on screen: the upper-left arc, about 198° to 259°.
    const double inset = 0.2 * s;
    const QRectF arcBox = box.adjusted(inset, inset, -inset, -inset);
    QPen highlight(Palette::withOpacity(Palette::foreground, 0.7), highlightWidth(s), Qt::SolidLine, Qt::RoundCap,
                   Qt::MiterJoin);
    painter.setPen(highlight);
    QPainterPath arc;
    // Qt measures angles counter-clockwise: clockwise 198° is counter-clockwise -198°.
    arc.arcMoveTo(arcBox, -0.55 * 360);
    arc.arcTo(arcBox, -0.55 * 360, -0.17 * 360);
    painter.drawPath(arc);
    painter.restore();
}

}  // namespace vornabel
