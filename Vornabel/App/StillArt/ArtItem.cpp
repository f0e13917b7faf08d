/*
 * Keeps the art frame centred in the item and turns each change of art size, or of a property the
 * art is drawn from, into a new overhang and a repaint. Subclasses supply paintArt and
 * computeOverhang; this base decides the frame and the fallback to the whole item.
 */
#include "Vornabel/App/StillArt/ArtItem.hpp"

#include <cmath>

namespace vornabel {

ArtItem::ArtItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setFlag(ItemHasContents, true);
    connect(this, &ArtItem::changed, this, &ArtItem::refresh);
}

void ArtItem::setArtWidth(qreal width) {
    // Adding 1 to both sides lets qFuzzyCompare, which cannot compare against zero, treat 0 and
    // tiny values as equal; an unchanged width emits nothing and skips the refresh.
    if (qFuzzyCompare(artWidth_ + 1, width + 1)) return;
    artWidth_ = width;
    emit artChanged();
    refresh();
}

void ArtItem::setArtHeight(qreal height) {
    if (qFuzzyCompare(artHeight_ + 1, height + 1)) return;
    artHeight_ = height;
    emit artChanged();
    refresh();
}

QRectF ArtItem::artFrame() const {
    // Written as !(x > 0) so that zero, negative and NaN sizes all fall back to the whole item.
    if (!(artWidth_ > 0) || !(artHeight_ > 0)) return {0, 0, width(), height()};
    return {width() / 2 - artWidth_ / 2, height() / 2 - artHeight_ / 2, artWidth_, artHeight_};
}

void ArtItem::refresh() {
    // Rounded up to whole pixels, so 2.1 becomes 3; overhangChanged fires only when that whole
    // number moves.
    const qreal next = std::ceil(computeOverhang());
    if (next != overhang_) {
        overhang_ = next;
        emit overhangChanged();
    }
    update();
}

void ArtItem::paint(QPainter* painter) {
    const QRectF frame = artFrame();
    // A frame with no positive width or height paints nothing.
    if (!painter || !(frame.width() > 0) || !(frame.height() > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintArt(*painter, frame);
}

}  // namespace vornabel
