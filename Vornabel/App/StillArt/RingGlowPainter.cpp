/*
 * Paints a ring item's glow disc and reports its glow colour. Both look up the ring-slot catalogue
 * item afresh from itemId_ on every call.
 */
#include "Vornabel/App/StillArt/RingGlowPainter.hpp"

#include "Vornabel/App/StillArt/CatalogItems.hpp"
#include "Vornabel/Art/Avatars/RingGlow.hpp"

namespace vornabel {

QColor RingGlowPainter::glowColor() const { return RingGlow::glowColor(CatalogItems::item(itemId_, ShopSlot::ring)); }

void RingGlowPainter::paintArt(QPainter& painter, const QRectF& frame) {
    const double side = std::min(frame.width(), frame.height());
    // Centres a side × side square in the frame. A 100×60 frame at the origin gives the square
    // (20, 0, 60, 60).
    const QRectF square(frame.center().x() - side / 2, frame.center().y() - side / 2, side, side);
    RingGlow{CatalogItems::item(itemId_, ShopSlot::ring), side}.paint(painter, square);
}

}  // namespace vornabel
