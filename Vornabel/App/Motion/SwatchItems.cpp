/*
 * Paints still swatches for QML: a celebration square, a trail swatch and one burst piece. Each
 * setter returns early on an equal value. Otherwise it stores the value, updates the implicit
 * size, emits its signal and schedules a repaint. paint builds the art object afresh from the
 * stored fields, so no drawing state is kept between frames. None of the items takes mouse
 * buttons.
 */
#include "Vornabel/App/Motion/SwatchItems.hpp"

#include <QPainter>

#include "Vornabel/Art/Motion/BurstPiece.hpp"
#include "Vornabel/Art/Motion/CelebrationSwatch.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"

namespace vornabel {

CelebrationSwatchItem::CelebrationSwatchItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void CelebrationSwatchItem::setLook(const CelebrationLookValue& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
    update();
}

void CelebrationSwatchItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    // The celebration swatch is square: both implicit sides equal the size.
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void CelebrationSwatchItem::paint(QPainter* painter) { CelebrationSwatch{look_.look(), size_}.paint(*painter, {0, 0}); }

TrailSwatchItem::TrailSwatchItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void TrailSwatchItem::resize() {
    // The trail swatch's frame comes from the art and need not be square, so the implicit size
    // follows that frame.
    const QSizeF frame = TrailSwatch{trail_.look(), size_}.frame();
    setImplicitSize(frame.width(), frame.height());
}

void TrailSwatchItem::setTrail(const TrailLookValue& trail) {
    if (trail == trail_) return;
    trail_ = trail;
    resize();
    emit trailChanged();
    update();
}

void TrailSwatchItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    resize();
    emit sizeChanged();
    update();
}

void TrailSwatchItem::paint(QPainter* painter) {
    const TrailSwatch swatch{trail_.look(), size_};
    const QSizeF frame = swatch.frame();
    // The frame is centred, so an item laid out larger than its implicit size shows the swatch in
    // its middle.
    swatch.paint(*painter, QPointF((width() - frame.width()) / 2, (height() - frame.height()) / 2));
}

BurstPieceItem::BurstPieceItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    // color and heading are MEMBER properties with no setter, so these connections supply their
    // repaint. The implicit size is not recomputed for them.
    for (auto signal : {&BurstPieceItem::colorChanged, &BurstPieceItem::headingChanged})
        connect(this, signal, this, [this] { update(); });
    // Sizes the item from the default size of 8 before QML sets anything.
    resize();
}

void BurstPieceItem::resize() {
    const BurstPiece piece{look_.look().style, color_, heading_, size_};
    setImplicitSize(piece.frame().width(), piece.frame().height());
}

void BurstPieceItem::setLook(const BurstLookValue& look) {
    if (look == look_) return;
    look_ = look;
    resize();
    emit lookChanged();
    update();
}

void BurstPieceItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    resize();
    emit sizeChanged();
    update();
}

void BurstPieceItem::paint(QPainter* painter) {
    BurstPiece{look_.look().style, color_, heading_, size_}.paint(*painter, QPointF(width() / 2, height() / 2));
}

}  // namespace vornabel
