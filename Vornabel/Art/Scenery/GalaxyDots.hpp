// The fixed sparkles of a galaxy ring: at most twelve, always in the same places.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <array>
#include <cstdint>
#include <vector>

namespace vornabel {

struct GalaxySpeck {
    QPointF offset;  // from the frame's centre
    double side = 0; // of the sparkle's square
};

struct GalaxySpecks {
    std::int64_t count = 0;
    double size = 0;

    struct Place {
        double angle;   // degrees, clockwise on screen from three o'clock
        double radius;  // fraction of the size
        double scale;
    };
    static const std::array<Place, 12> places;

    // min(count, 12) specks; a negative count shows none.
    [[nodiscard]] std::vector<GalaxySpeck> specks() const;
    // Draws them about the centre of a size × size frame.
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
