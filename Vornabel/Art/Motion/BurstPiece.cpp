/*
 * Draws one burst piece as a filled shape in its colour, sized by `size` and shaped by the style's
 * kind, and reports the frame each kind takes. paint uses the same per-kind dimensions that frame
 * returns, so the two must change together.
 */
#include "Vornabel/Art/Motion/BurstPiece.hpp"

#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

namespace vornabel {

namespace {

using Kind = BurstLook::Kind;

QRectF centered(QPointF c, double w, double h) { return {c.x() - w / 2, c.y() - h / 2, w, h}; }

}  // namespace

QSizeF BurstPiece::frame() const {
    const double s = size;
    switch (style.kind) {
        case Kind::dots: return {s, s};
        case Kind::symbols: return {1.75 * s, 1.75 * s};
        case Kind::confetti: return {0.65 * s, 1.15 * s};
        case Kind::fireworks: return {1.3 * s, 0.4 * s};
        case Kind::bubbles: return {1.6 * s, 1.6 * s};
        case Kind::pixels: return {0.85 * s, 0.85 * s};
    }
    // Reached only for a kind value outside the listed cases.
    return {s, s};
}

void BurstPiece::paint(QPainter& painter, QPointF c) const {
    const double s = size;
    // Zero, negative or NaN sizes draw nothing.
    if (!(s > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    switch (style.kind) {
        case Kind::dots: painter.drawEllipse(c, s / 2, s / 2); break;
        case Kind::symbols:
            // The symbol at about the height of a bold glyph of 1.75 × s points.
            SymbolRegistry::draw(painter, style.symbol, centered(c, 1.75 * s, 1.75 * s), color);
            break;
        case Kind::confetti: painter.drawRect(centered(c, 0.65 * s, 1.15 * s)); break;
        case Kind::fireworks: {
            // Rotating about the centre turns the capsule to `heading` degrees; a corner radius of
            // half its height rounds the ends fully, so s = 10 gives a 13 × 4 capsule with 2-point
            // ends.
            painter.translate(c);
            painter.rotate(heading);
            const QRectF r = centered({0, 0}, 1.3 * s, 0.4 * s);
            painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
            break;
        }
        case Kind::bubbles: {
            // The ring lies inside the circle's edge; the highlight sits up and to the left.
            const QRectF outer = centered(c, 1.6 * s, 1.6 * s);
            // Insetting the ellipse by half the pen width keeps the stroke inside the 1.6 s
            // circle; s = 10 gives a 1.8-point line on a 14.2-point ellipse.
            const double line = std::max(1.0, 0.18 * s);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(color, line));
            painter.drawEllipse(outer.adjusted(line / 2, line / 2, -line / 2, -line / 2));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
            painter.drawEllipse(QRectF(outer.left() + 0.28 * s, outer.top() + 0.24 * s, 0.32 * s, 0.32 * s));
            break;
        }
        case Kind::pixels: painter.drawRect(centered(c, 0.85 * s, 0.85 * s)); break;
    }
    painter.restore();
}

}  // namespace vornabel
