// Fills many anti-aliased, translucent discs at once. The painter's own
// anti-aliased ellipses cost about 50 µs each for large ones, which a spiral of
// 320 soft dots cannot afford per frame; here the discs' coverage is computed
// from the distance to each pixel centre into one layer that is drawn once.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace vornabel {

struct Disc {
    QPointF center;
    double radius = 0;
    QColor color;  // its alpha is the disc's opacity
};

struct DiscPainter {
    // Draws the discs in order, each over the previous ones, inside `clip` (logical units).
    static void paint(QPainter& painter, const std::vector<Disc>& discs, const QRectF& clip);
};

}  // namespace vornabel
