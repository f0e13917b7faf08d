// The painted space behind most screens: a vertical gradient, an optional style
// layer (aurora curtains or a spiral galaxy), soft glows and a seeded star field.
// It has no motion; the same look at the same size paints the same picture.
#pragma once

#include <QPainter>
#include <QRectF>

#include "Vornabel/Model/Looks/BackdropLook.hpp"

namespace vornabel {

struct SpaceBackdrop {
    BackdropLook look;

    void paint(QPainter& painter, const QRectF& rect) const;
    // One glow: an elliptical radial fade over the rectangle, transparent beyond its radius.
    static void paintGlow(QPainter& painter, const QRectF& rect, const BackdropLook::Glow& glow);
    // The gold of the star field: the first accent for starfall, palette gold otherwise.
    [[nodiscard]] static QColor starGold(const BackdropLook& look);
};

}  // namespace vornabel
