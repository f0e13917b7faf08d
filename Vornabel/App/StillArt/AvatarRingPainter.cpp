/*
 * Paints the avatar ring and drives its motion: a 16 ms precise timer repaints while the ring
 * moves, and each paint gets the seconds since motion began, read from the shared animation clock.
 * Look, stillness and reduced-motion changes both decide whether frames run and recompute the
 * overhang; visibility and scene changes also decide whether frames run.
 */
#include "Vornabel/App/StillArt/AvatarRingPainter.hpp"

#include <algorithm>

#include "Vornabel/App/Platform/AnimationClock.hpp"

namespace vornabel {

AvatarRingPainter::AvatarRingPainter(QQuickItem* parent) : ArtItem(parent) {
    frames_.setInterval(16);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    const auto properties = {&AvatarRingPainter::lookChanged, &AvatarRingPainter::isStillChanged,
                             &AvatarRingPainter::reduceMotionChanged};
    for (auto signal : properties) connect(this, signal, this, &AvatarRingPainter::updateFrames);
    // refreshOn adds the overhang recompute and repaint; Qt calls slots in connection order, so
    // updateFrames runs before it on each of these signals.
    refreshOn<AvatarRingPainter>(properties);
}

AvatarRing AvatarRingPainter::ring(double size) const {
    AvatarRing ring = AvatarRing::forLook(look_.look(), size, isStill_);
    ring.reduceMotion = reduceMotion_;
    return ring;
}

// Taken at the art width, which stays 0 while no art size is set.
qreal AvatarRingPainter::computeOverhang() const { return ring(artWidth()).overhang(); }

double AvatarRingPainter::elapsed() const {
    if (!motionStart_) return 0;
    // Clamped at zero, so a clock that reads earlier than the recorded start never gives negative
    // time.
    return std::max(0.0, AnimationClock::current().seconds() - *motionStart_);
}

void AvatarRingPainter::paintArt(QPainter& painter, const QRectF& frame) {
    // Sized to the frame's shorter side: an 80 × 60 frame gives a ring of 60.
    ring(std::min(frame.width(), frame.height())).paint(painter, frame, elapsed());
}

void AvatarRingPainter::itemChange(ItemChange change, const ItemChangeData& data) {
    ArtItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateFrames();
}

void AvatarRingPainter::updateFrames() {
    // Size 1 is enough to ask whether this look moves at all; a hidden item, or one with no
    // window, runs no timer.
    const bool moving = isVisible() && window() && ring(1).hasMotion();
    // The start is kept while motion continues, so a change of look that still moves does not
    // restart the animation.
    if (moving && !motionStart_) motionStart_ = AnimationClock::current().seconds();
    if (!moving) motionStart_.reset();
    // isAnimatingChanged fires only when the timer actually starts or stops.
    if (moving == frames_.isActive()) return;
    if (moving)
        frames_.start();
    else
        frames_.stop();
    emit isAnimatingChanged();
}

}  // namespace vornabel
