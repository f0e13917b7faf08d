/*
 * Paints a look's space backdrop over the whole item and, given a corner radius, clears the
 * corners afterwards. Each setter ignores an unchanged value; otherwise it signals and repaints.
 */
#include "Vornabel/App/Controls/LookBackdropItem.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"

namespace vornabel {

LookBackdropItem::LookBackdropItem(QQuickItem* parent) : PaintedItem(parent) {
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void LookBackdropItem::setLook(const LookValue& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
    update();
}

void LookBackdropItem::setCornerRadius(qreal radius) {
    radius = radius > 0 ? radius : 0;
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    // Cleared corners are transparent, so the item claims opaque painting only while it has none.
    setOpaquePainting(radius == 0);
    emit cornerRadiusChanged();
    update();
}

void LookBackdropItem::paint(QPainter* painter) {
    const QRectF frame(0, 0, width(), height());
    SpaceBackdrop{BackdropLook::forItem(look_.look().backdropItem())}.paint(*painter, frame);
    if (cornerRadius_ <= 0) return;
    // Cleared after painting rather than clipped before: a clip path has no antialiased edge.
    QPainterPath corners;
    // With an odd-even fill, the area where the rounded rectangle overlaps the frame is left
    // unfilled, so only the four corners get cleared.
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(frame);
    // Capped at half the shorter side: a 100 by 40 item with radius 30 gets 20.
    const double r = std::min({cornerRadius_, frame.width() / 2, frame.height() / 2});
    corners.addRoundedRect(frame, r, r);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    painter->fillPath(corners, Qt::black);
    painter->restore();
}

}  // namespace vornabel
