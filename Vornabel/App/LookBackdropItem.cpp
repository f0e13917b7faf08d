/*
 * A QML item that paints the space backdrop chosen by its look's backdrop item across its full
 * size. An equal look does nothing, and a new one notifies and repaints.
 */
#include "Vornabel/App/LookBackdropItem.hpp"

#include <QPainter>

#include "Vornabel/Art/SpaceBackdrop.hpp"

namespace vornabel {

LookBackdropItem::LookBackdropItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setOpaquePainting(true);
    // Clicks pass through to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

void LookBackdropItem::setLook(const LookValue& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
    update();
}

void LookBackdropItem::paint(QPainter* painter) {
    SpaceBackdrop{BackdropLook::forItem(look_.look().backdropItem())}.paint(*painter,
                                                                            QRectF(0, 0, width(), height()));
}

}  // namespace vornabel
