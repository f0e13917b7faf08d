// The background of a bar: the screen's backdrop repeated behind it, or plain
// dusk when the explorer wears the default backdrop.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include "Vornabel/Model/Looks/VLLook.hpp"

namespace vornabel {

struct BackdropBarBackground {
    // Whether the bar shows plain dusk for this look and screen size.
    [[nodiscard]] static bool isPlain(const Look& look, QSizeF screenSize);
    // Where the screen-sized backdrop lies: bottom edges together, centred across the bar.
    [[nodiscard]] static QRectF backdropRect(const QRectF& bar, QSizeF screenSize);
    // Draws no clip of its own: what lies outside the bar is the owner's to clip.
    static void paint(QPainter& painter, const QRectF& bar, const Look& look, QSizeF screenSize);
};

}  // namespace vornabel
