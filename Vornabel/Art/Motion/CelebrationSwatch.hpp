// The small square thumbnail of a celebration: its frozen frame in a rounded square.
#pragma once

#include <QPainter>
#include <QPointF>

#include "Vornabel/Model/Looks/CelebrationLook.hpp"

namespace vornabel {

struct CelebrationSwatch {
    CelebrationLook look;
    double size = 0;

    [[nodiscard]] double cornerRadius() const { return 0.14 * size; }
    void paint(QPainter& painter, QPointF topLeft) const;
};

}  // namespace vornabel
