// One piece of a star burst at rest, centred on a point: a dot, a symbol, a
// paper rectangle, a spark capsule along its heading, a bubble or a pixel.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include "Vornabel/Model/Looks/BurstLook.hpp"

namespace vornabel {

struct BurstPiece {
    BurstLook::Style style;
    QColor color;
    double heading = 0;  // degrees
    double size = 8;

    // The frame the piece takes, centred on its point (the symbol's square for symbols).
    [[nodiscard]] QSizeF frame() const;
    void paint(QPainter& painter, QPointF center) const;
};

}  // namespace vornabel
