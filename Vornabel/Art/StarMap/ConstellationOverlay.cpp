/*
 * Puts one anchor near the top-right of each mastered cell, strokes a line for each link
 * StarMapLink reports among the mastered cells, and covers every anchor with a sparkle. Each size
 * comes from the shorter cell side and has a lower limit, so tiny cells still show visible lines
 * and marks.
 */
#include "Vornabel/Art/StarMap/ConstellationOverlay.hpp"

#include <algorithm>

#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"

namespace vornabel {

QColor ConstellationOverlay::color() const {
    if (look.colors.empty()) return Qt::transparent;
    // With no colours it returns transparent, so paint still runs but nothing shows.
    return toQColor(look.colors.size() >= 2 ? look.colors[1] : look.colors[0]);
}

double ConstellationOverlay::side() const { return std::min(cellSize.width(), cellSize.height()); }
double ConstellationOverlay::inset() const { return std::max(0.14 * side(), 2.5); }
double ConstellationOverlay::lineWidth() const { return std::max(0.04 * side(), 0.75); }
double ConstellationOverlay::sparkleSide() const { return std::max(0.26 * side(), 4.0); }

QPointF ConstellationOverlay::anchor(const StarMapCell& cell) const {
    // headerCells shifts the index so that the label row and column count as grid positions.
    const double i = static_cast<double>(cell.col - firstFactor + headerCells);
    const double j = static_cast<double>(cell.row - firstFactor + headerCells);
    const double w = cellSize.width(), h = cellSize.height();
    // Column i's right edge is at w + (w + gap) × i; with w = 20, gap 2, inset 2.8 and i = 1, x =
    // 39.2, which is 2.8 in from the edge at 42.
    return {w + (w + gap) * i - inset(), (h + gap) * j + inset()};
}

std::vector<QLineF> ConstellationOverlay::lines() const {
    std::vector<QLineF> result;
    for (const StarMapLink& link : StarMapLink::links(mastered)) result.emplace_back(anchor(link.from), anchor(link.to));
    return result;
}

void ConstellationOverlay::paint(QPainter& painter, QPointF origin) const {
    if (mastered.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(origin);
    const QColor c = color();
    QColor lineColor = c;
    lineColor.setAlphaF(0.6f);
    QPen pen(lineColor, lineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    for (const QLineF& line : lines()) painter.drawLine(line);
    const double d = sparkleSide();
    for (const StarMapCell& cell : mastered) {
        const QPointF a = anchor(cell);
        painter.fillPath(SparkleShape::path(QRectF(a.x() - d / 2, a.y() - d / 2, d, d)), c);
    }
    painter.restore();
}

}  // namespace vornabel
