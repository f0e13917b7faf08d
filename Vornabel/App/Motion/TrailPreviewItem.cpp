/*
 * Drives a looping trail preview as a MotionItem, where every property change calls refresh. paint
 * builds a TrailPreview from the fields and has it draw at the clock's current time, centred in
 * the item. The item counts as running only while the preview moves, the item is visible and the
 * size is positive.
 */
#include "Vornabel/App/Motion/TrailPreviewItem.hpp"

#include <QPainter>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"

namespace vornabel {

TrailPreviewItem::TrailPreviewItem(QQuickItem* parent) : MotionItem(parent) {
    // These three are MEMBER properties with no setter, so their signals are wired to refresh
    // here.
    for (auto signal : {&TrailPreviewItem::explorerChanged, &TrailPreviewItem::shineLevelChanged,
                        &TrailPreviewItem::reduceMotionChanged})
        connect(this, signal, this, &MotionItem::refresh);
}

void TrailPreviewItem::setTrail(const TrailLookValue& trail) {
    if (trail == trail_) return;
    trail_ = trail;
    emit trailChanged();
    refresh();
}

void TrailPreviewItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    refresh();
}

void TrailPreviewItem::setIsStill(bool still) {
    if (still == isStill_) return;
    isStill_ = still;
    emit isStillChanged();
    refresh();
}

void TrailPreviewItem::setClock(const quorin::Clock& clock) {
    clock_ = &clock;
    refresh();
}

TrailPreview TrailPreviewItem::preview() const {
    TrailPreview p;
    p.trail = trail_.look();
    // An explorer string that names no avatar kind leaves the preview without an image.
    if (const auto kind = avatarKindFromRaw(explorer_.toStdString())) p.image = AvatarPictures::picture(*kind);
    p.shineLevel = shineLevel_;
    p.size = size_;
    p.isStill = isStill_;
    p.reduceMotion = reduceMotion_;
    return p;
}

bool TrailPreviewItem::isRunning() const { return preview().isMoving() && isVisible() && size_ > 0; }

void TrailPreviewItem::itemChange(ItemChange change, const ItemChangeData& value) {
    MotionItem::itemChange(change, value);
    // isRunning reads isVisible, so a change of visibility must refresh for the loop to start or
    // stop.
    if (change == ItemVisibleHasChanged) refresh();
}

void TrailPreviewItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    preview().paint(*painter, QPointF((width() - size_) / 2, (height() - size_) / 2), clock_->now());
}

}  // namespace vornabel
