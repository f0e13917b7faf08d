/*
 * Builds a CheerBubble value from the QML properties on every use; each changed signal also sets
 * the implicit size to the bubble's ideal one-line size.
 */
#include "Vornabel/App/StillArt/CheerBubbleItem.hpp"

namespace vornabel {

CheerBubbleItem::CheerBubbleItem(QQuickItem* parent) : ArtItem(parent) {
    connect(this, &CheerBubbleItem::changed, this, &CheerBubbleItem::updateImplicitSize);
}

void CheerBubbleItem::resetTint() {
    // An already unset tint emits nothing, so no repaint or resize follows.
    if (tint_ == QColor()) return;
    tint_ = QColor();
    emit changed();
}

CheerBubble CheerBubbleItem::bubble() const {
    CheerBubble b;
    b.text = text_;
    b.isVictory = isVictory_;
    b.size = size_;
    // An invalid tint is left off, so the bubble draws no border.
    if (tint_.isValid()) b.tint = tint_;
    b.shrinksToFit = shrinksToFit_;
    return b;
}

QRectF CheerBubbleItem::bubbleRect(const QRectF& frame) const {
    const QSizeF s = bubble().sizeThatFits(frame.width());
    // The size the bubble takes for the frame's width, centred on the frame's centre.
    return {frame.center().x() - s.width() / 2, frame.center().y() - s.height() / 2, s.width(), s.height()};
}

void CheerBubbleItem::updateImplicitSize() {
    const QSizeF ideal = bubble().idealSize();
    setImplicitSize(ideal.width(), ideal.height());
}

void CheerBubbleItem::paintArt(QPainter& painter, const QRectF& frame) { bubble().paint(painter, bubbleRect(frame)); }

}  // namespace vornabel
