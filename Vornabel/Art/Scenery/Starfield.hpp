// The small stars of the space backdrop, some of them gold. The seed follows
// the canvas size, so a size always shows the same stars and keeps the density.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

namespace vornabel {

struct StarDot {
    QPointF center;
    double radius = 0;
    double opacity = 0;
    bool isGold = false;
};

struct Starfield {
    int count = 0;     // stars wanted
    int goldEvery = 1; // one star in this many is gold, on average
    QColor gold;

    [[nodiscard]] static std::uint64_t seed(QSizeF canvas);
    // min(count, max(6, area / 250)); 0 when no star is wanted.
    [[nodiscard]] int drawnCount(QSizeF canvas) const;
    [[nodiscard]] std::vector<StarDot> stars(QSizeF canvas) const;
    void paint(QPainter& painter, const QRectF& canvas) const;
};

}  // namespace vornabel
