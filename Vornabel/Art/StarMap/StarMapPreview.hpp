// The shop's miniature star map: a small grid of facts from 3 × 3 up, some
// mastered in the previewed look, some learning, some not yet.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <set>

#include "Vornabel/Model/Looks/StarMapLook.hpp"

namespace vornabel {

struct StarMapPreview {
    enum class Kind { mastered, learning, notYet };

    StarMapLook look;
    double width = 0;
    int count = 1;

    static constexpr double gap = 2;
    static constexpr int firstFactor = 3;

    // The fixed pattern, repeating every four rows and columns.
    [[nodiscard]] static Kind kind(int r, int c);
    // floor((width − 2 × (count − 1)) / count); 0 or less draws nothing.
    [[nodiscard]] double cellSide() const;
    // round(0.42 × cell), halves away from zero.
    [[nodiscard]] double fontPoints() const;
    [[nodiscard]] std::set<StarMapCell> mastered() const;
    [[nodiscard]] QSizeF gridSize() const;
    // The cell of grid position (r, c) for a grid whose top-left corner is `origin`.
    [[nodiscard]] QRectF cellRect(int r, int c, QPointF origin) const;

    // Draws the grid centred in `frame`.
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
