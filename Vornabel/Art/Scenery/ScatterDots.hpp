// A field of soft light dots scattered by a seeded generator, so the same dots
// appear on every redraw.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

namespace vornabel {

struct SpeckDot {
    QPointF center;
    double radius = 0;
    double opacity = 0;
};

struct Specks {
    int count = 0;
    std::uint64_t seed = 0;
    double dotSize = 1;

    // The dots in a frame of this size, in drawing order; nothing for an empty frame.
    [[nodiscard]] std::vector<SpeckDot> dots(QSizeF frame) const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
