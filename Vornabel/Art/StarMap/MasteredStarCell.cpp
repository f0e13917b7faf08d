/*
 * Draws one mastered cell of the star map in whatever style the look names, plus the legend swatch
 * that reuses it. paint centres a rounded cell of the given size in the frame, lets paintArt fill
 * it for that style, then centres the number on top in the ink colour. Fill and ink come from the
 * look for each row and column. The look's first and second colours serve as accents, with mint
 * when the look has none. The swatch builds a throwaway cell at its own small size.
 */
#include "Vornabel/Art/StarMap/MasteredStarCell.hpp"

#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Symbols/GemShape.hpp"
#include "Vornabel/Art/Symbols/HeartShape.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

namespace vornabel {

using MasteredStarCellKind = StarMapLook::Kind;

namespace {

QPainterPath cellShape(const QRectF& r) {
    QPainterPath p;
    p.addRoundedRect(r, MasteredStarCell::cornerRadius, MasteredStarCell::cornerRadius);
    return p;
}

// A border drawn inside the cell's edge.
void strokeInside(QPainter& painter, const QRectF& r, const QColor& color, double width) {
    // Insetting by half the pen width keeps the stroke inside r; a width of 1 moves each edge in
    // 0.5 and cuts the corner radius from 4 to 3.5, so the stroke still follows the outer curve.
    const QRectF inner = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double radius = std::max(MasteredStarCell::cornerRadius - width / 2, 0.0);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, radius, radius);
}

QRectF centredSquare(const QRectF& r, double side) {
    return {r.center().x() - side / 2, r.center().y() - side / 2, side, side};
}

}  // namespace

QColor MasteredStarCell::fill() const { return toQColor(look.cellColors(row, col).fill); }
QColor MasteredStarCell::ink() const { return toQColor(look.cellColors(row, col).ink); }

QColor MasteredStarCell::firstColor() const {
    return look.colors.empty() ? Palette::mint : toQColor(look.colors[0]);
}

QColor MasteredStarCell::pairColor() const {
    return look.colors.size() >= 2 ? toQColor(look.colors[1]) : firstColor();
}

double MasteredStarCell::symbolScale() const {
    if (look.style.symbol == "star.fill") return 1.1;
    if (look.style.symbol == "heart.fill") return 1.04;
    return 0.98;
}

double MasteredStarCell::overhang() const {
    switch (look.style.kind) {
        // Half of how far the mark outgrows the side on each edge, plus 1. A side of 30 gives 2.5
        // for the star and 1.6 for the heart. Any other symbol gives 1, since its 0.98 mark stays
        // inside the cell.
        case MasteredStarCellKind::symbol: return std::max(0.0, (symbolScale() - 1) / 2 * side()) + 1;
        // This is 7 when the glow is on; the glow layer below pads the cell by 8 on each side.
        case MasteredStarCellKind::neon: return glows ? 7 : 0;
        default: return 0;
    }
}

void MasteredStarCell::paintArt(QPainter& painter, const QRectF& r) const {
    const double s = side();
    const QColor f = fill();
    painter.setPen(Qt::NoPen);
    switch (look.style.kind) {
        case MasteredStarCellKind::lit: painter.fillPath(cellShape(r), f); break;
        case MasteredStarCellKind::symbol: {
            // Behind the mark, which may overflow the cell, a faint cell at 16% of the fill.
            painter.fillPath(cellShape(r), Palette::withOpacity(f, 0.16));
            const QRectF mark = centredSquare(r, symbolScale() * s);
            if (look.style.symbol == "star.fill")
                painter.fillPath(PlumpStarShape{0.56}.path(mark), f);
            else if (look.style.symbol == "heart.fill")
                painter.fillPath(HeartShape::path(mark), f);
            else
                SymbolRegistry::draw(painter, look.style.symbol, mark, f);
            break;
        }
        case MasteredStarCellKind::constellation:
            painter.fillPath(cellShape(r), f);
            strokeInside(painter, r, Palette::withOpacity(firstColor(), 0.35), 1);
            break;
        case MasteredStarCellKind::gems: {
            painter.fillPath(cellShape(r), Palette::withOpacity(f, 0.14));
            // The gem sits 1 unit inside the cell. A smaller gem, inset by 24% of the width and
            // 22% of the height on each side, is a white highlight. Facet lines go on top with a
            // pen at least 0.5 wide.
            const QRectF inset = r.adjusted(1, 1, -1, -1);
            painter.fillPath(GemShape{0.2}.path(inset), f);
            const double dx = 0.24 * size.width(), dy = 0.22 * size.height();
            painter.fillPath(GemShape{0.2}.path(r.adjusted(dx, dy, -dx, -dy)), QColor(255, 255, 255, 51));
            painter.setPen(QPen(QColor(255, 255, 255, 89), std::max(0.025 * s, 0.5), Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(GemFacetsShape{0.2, 0.55}.path(inset));
            break;
        }
        case MasteredStarCellKind::planets: {
            const QColor p = pairColor();
            painter.fillPath(cellShape(r), Palette::withOpacity(p, 0.12));
            // The ring lies whole behind the planet.
            const QPointF c = r.center();
            const QRectF ring(c.x() - 0.49 * size.width(), c.y() - 0.17 * size.height(), 0.98 * size.width(),
                              0.34 * size.height());
            // Turning about c needs the translate, rotate and translate-back steps; save and
            // restore keep the tilt off the body.
            painter.save();
            painter.translate(c);
            painter.rotate(-14);
            painter.translate(-c);
            painter.setPen(QPen(p, std::max(0.07 * s, 1.0), Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(ring);
            painter.restore();
            const QRectF body = centredSquare(r, 0.88 * s);
            // The gradient's centre sits above and left of the body's centre, so the first colour
            // makes a highlight that fades to the pair colour at 0.6 of the side.
            QRadialGradient g(body.topLeft() + QPointF(0.35 * body.width(), 0.32 * body.height()), 0.6 * s);
            g.setColorAt(0, firstColor());
            g.setColorAt(1, p);
            painter.setPen(Qt::NoPen);
            painter.setBrush(g);
            painter.drawEllipse(body);
            break;
        }
        case MasteredStarCellKind::neon: {
            const auto draw = [&](QPainter& p) {
                p.fillPath(cellShape(r), f);
                strokeInside(p, r, ink(), std::max(0.055 * s, 1.0));
            };
            if (!glows) {
                draw(painter);
                break;
            }
            // The layer pads the cell by 8 so the radius-4 shadow is not cut off at the layer's
            // edge. The shadow is drawn before the art, so the glow lies beneath it.
            ArtLayer layer(painter, r.adjusted(-8, -8, 8, 8));
            draw(layer.painter());
            layer.drawShadow(painter, Palette::withOpacity(ink(), 0.7), 4, QPointF(0, 0));
            layer.draw(painter);
            break;
        }
    }
}

void MasteredStarCell::paint(QPainter& painter, const QRectF& frame) const {
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(frame.center().x() - size.width() / 2, frame.center().y() - size.height() / 2, size.width(),
                   size.height());
    paintArt(painter, r);
    if (!number.isEmpty()) {
        // The number is centred by its measured line box.
        const QSizeF box = RoundedFont::lineSize(number, font.points, font.weight);
        RoundedFont::drawLine(painter, r.center() - QPointF(box.width() / 2, box.height() / 2), number, font.points,
                              font.weight, ink());
    }
    painter.restore();
}

QSizeF MasteredLegendSwatch::swatchSize() const {
    switch (look.style.kind) {
        case MasteredStarCellKind::lit: return {10, 10};
        case MasteredStarCellKind::constellation: return {11, 11};
        default: return {12, 12};
    }
}

void MasteredLegendSwatch::paint(QPainter& painter, const QRectF& frame) const {
    const QSizeF s = swatchSize();
    const QRectF r(frame.center().x() - s.width() / 2, frame.center().y() - s.height() / 2, s.width(), s.height());
    // A throwaway cell at row 1, column 1, with no number, a 1-point font and no glow; its fill
    // and ink are those the look gives that cell.
    const MasteredStarCell cell{look, 1, 1, QString(), s, {1, RoundedFont::Weight::regular}, false};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (look.style.kind) {
        // Two styles use simpler marks than their cells: lit draws a plain square in the first
        // colour, and constellation a sparkle in the pair colour. Every other style draws its real
        // cell art at swatch size.
        case MasteredStarCellKind::lit:
            painter.setPen(Qt::NoPen);
            painter.setBrush(cell.firstColor());
            painter.drawRoundedRect(r, 3, 3);
            break;
        case MasteredStarCellKind::constellation: painter.fillPath(SparkleShape::path(r), cell.pairColor()); break;
        default: cell.paint(painter, r); break;
    }
    painter.restore();
}

}  // namespace vornabel
