#include "Vornabel/App/Controls/PaintedItem.hpp"

namespace vornabel {

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void PaintedItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged) fitImage();
}

void PaintedItem::setDrawsNothing(bool nothing) {
    if (nothing == drawsNothing_) return;
    drawsNothing_ = nothing;
    fitImage();
}

void PaintedItem::fitImage() {
    // A one-pixel image in place of the item's; otherwise its own size (the default), painted afresh.
    setTextureSize(isVisible() && !drawsNothing_ ? QSize() : QSize(1, 1));
}

}  // namespace vornabel
