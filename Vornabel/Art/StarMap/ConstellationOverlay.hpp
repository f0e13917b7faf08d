// The constellation over a star map: a thin line between every two mastered
// cells that share an edge and a sparkle near the top-right corner of each.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <set>
#include <vector>

#include "Vornabel/Model/Looks/StarMapLook.hpp"

namespace vornabel {

struct ConstellationOverlay {
    StarMapLook look;
    std::set<StarMapCell> mastered;
    QSizeF cellSize;
    double gap = 0;
    std::int64_t headerCells = 0;  // label positions before the first factor's row and column
    std::int64_t firstFactor = 1;

    // The look's second colour, else its first.
    [[nodiscard]] QColor color() const;
    [[nodiscard]] double side() const;
    [[nodiscard]] double inset() const;
    // Near the cell's top-right corner, in the grid's coordinates (origin at the first cell position).
    [[nodiscard]] QPointF anchor(const StarMapCell& cell) const;
    [[nodiscard]] double lineWidth() const;
    [[nodiscard]] double sparkleSide() const;
    // The segments in link order (by row then column; right neighbour, then the one below).
    [[nodiscard]] std::vector<QLineF> lines() const;

    // Lines first, then the sparkles over their ends; `origin` is the grid's top-left corner.
    void paint(QPainter& painter, QPointF origin) const;
};

}  // namespace vornabel
