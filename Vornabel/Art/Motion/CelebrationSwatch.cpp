/*
 * Paints a celebration look's frozen frame into a size × size square at topLeft, clipped to a
 * rounded square with corners of radius 0.14 × size.
 */
#include "Vornabel/Art/Motion/CelebrationSwatch.hpp"

#include <QPainterPath>

#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

void CelebrationSwatch::paint(QPainter& painter, QPointF topLeft) const {
    // The negated test also skips a NaN size.
    if (!(size > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(topLeft);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size, size), cornerRadius(), cornerRadius());
    painter.setClipPath(clip);
    CelebrationStyles::drawStill(painter, look.style, toQColors(look.colors), size, size);
    painter.restore();
}

}  // namespace vornabel
