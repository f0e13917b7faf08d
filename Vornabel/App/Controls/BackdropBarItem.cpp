#include "Vornabel/App/Controls/BackdropBarItem.hpp"

#include <QPainter>

#include "Vornabel/Art/Scenery/BackdropBarBackground.hpp"

namespace vornabel {

BackdropBarItem::BackdropBarItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void BackdropBarItem::setLook(const LookValue& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
    update();
}

void BackdropBarItem::setScreenSize(QSizeF size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    emit screenSizeChanged();
    update();
}

void BackdropBarItem::paint(QPainter* painter) {
    // The item's own texture is the bar's clip: nothing outside the bar shows.
    BackdropBarBackground::paint(*painter, QRectF(0, 0, width(), height()), look_.look(), screenSize_);
}

}  // namespace vornabel
