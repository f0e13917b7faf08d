/*
 * Wraps ExplorerPortrait as a QML item. Each setter stores its value, emits its signal and calls
 * changed(), which sizes the item to the portrait plus a margin on each side, starts or stops the
 * frame timer and repaints. portrait() rebuilds the drawing from the fields on every call, and
 * paint draws it centred at the time since the motion started. The 16 ms timer only asks for
 * repaints; the time itself comes from AnimationClock.
 */
#include "Vornabel/App/Controls/ExplorerPortraitItem.hpp"

#include <QPainter>
#include <algorithm>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"

namespace vornabel {

ExplorerPortraitItem::ExplorerPortraitItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    frames_.setInterval(16);
    // About sixty repaints a second; a precise timer keeps the interval from being coarsened.
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    // shine_ is kept in step with the level here and in setShineLevel, so portrait() need not look
    // it up.
    shine_ = PortraitShine::forLevel(0);
}

void ExplorerPortraitItem::setExplorer(const QString& explorer) {
    if (explorer == explorer_) return;
    explorer_ = explorer;
    emit explorerChanged();
    changed();
}

void ExplorerPortraitItem::setShineLevel(int level) {
    if (level == shineLevel_) return;
    shineLevel_ = level;
    shine_ = PortraitShine::forLevel(level);
    emit shineLevelChanged();
    changed();
}

void ExplorerPortraitItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    // The margin depends on size, so marginChanged goes out as well.
    emit sizeChanged();
    emit marginChanged();
    changed();
}

void ExplorerPortraitItem::setIsStill(bool still) {
    if (still == isStill_) return;
    isStill_ = still;
    emit isStillChanged();
    changed();
}

void ExplorerPortraitItem::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
    changed();
}

void ExplorerPortraitItem::setShowsBadge(bool shows) {
    if (shows == showsBadge_) return;
    showsBadge_ = shows;
    emit showsBadgeChanged();
    changed();
}

void ExplorerPortraitItem::setShadowRadius(qreal radius) {
    if (radius == shadowRadius_) return;
    shadowRadius_ = radius;
    emit shadowRadiusChanged();
    emit marginChanged();
    changed();
}

qreal ExplorerPortraitItem::margin() const {
    // Room for the grandest Shine, so the layout does not move when the level changes.
    return 0.2 * size_ + 3 * std::max<qreal>(shadowRadius_, 0);
}

ExplorerPortrait ExplorerPortraitItem::portrait() const {
    ExplorerPortrait p;
    // An explorer string that names no avatar kind leaves the picture empty.
    if (const auto kind = avatarKindFromRaw(explorer_.toStdString())) p.image = AvatarPictures::picture(*kind);
    p.size = size_;
    p.shineLevel = shineLevel_;
    p.shine = shine_;
    p.isStill = isStill_;
    p.reduceMotion = reduceMotion_;
    p.showsBadge = showsBadge_;
    p.shadowRadius = shadowRadius_;
    return p;
}

double ExplorerPortraitItem::elapsed() const {
    if (!motionStart_) return 0;
    // Clamped at 0 should the clock read earlier than the stored start.
    return std::max(0.0, AnimationClock::current().seconds() - *motionStart_);
}

void ExplorerPortraitItem::changed() {
    const qreal side = size_ + 2 * margin();
    setImplicitSize(side, side);
    updateFrames();
    update();
}

void ExplorerPortraitItem::updateFrames() {
    // Frames run only while the portrait moves and the item is visible in a window.
    const bool moving = portrait().hasMotion() && isVisible() && window() != nullptr;
    // The loops start when their layers are first shown and run on while shown.
    if (moving && !motionStart_) motionStart_ = AnimationClock::current().seconds();
    // When the portrait stops moving altogether the start is dropped and the loops begin from zero
    // next time; merely hiding keeps it.
    if (!portrait().hasMotion()) motionStart_.reset();
    // isAnimatingChanged is sent only when the timer really starts or stops.
    if (moving == frames_.isActive()) return;
    if (moving) frames_.start();
    else frames_.stop();
    emit isAnimatingChanged();
}

void ExplorerPortraitItem::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    // Entering or leaving a window and showing or hiding decide whether frames should run.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged) updateFrames();
}

void ExplorerPortraitItem::paint(QPainter* painter) {
    // The negated test also rejects a NaN size.
    if (!(size_ > 0)) return;
    // The size×size square is centred: with width 164 and size 100 it starts at 32.
    const QRectF frame(width() / 2 - size_ / 2, height() / 2 - size_ / 2, size_, size_);
    portrait().paint(*painter, frame, elapsed());
}

}  // namespace vornabel
