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
    const QSize size = isVisible() && !drawsNothing_ ? QSize() : QSize(1, 1);
    if (size == textureSize()) return;
    setTextureSize(size);
    // The node keeps the image it has until the item paints again: an item made while
    // hidden would come back as its one pixel stretched.
    update();
}

}  // namespace vornabel
