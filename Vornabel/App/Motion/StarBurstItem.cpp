/*
 * Paints the bursts of a StarBurstRunner around the item's centre and sizes the item to hold their
 * flight. Setters pass values to the runner. The runner's change callback emits burstCountChanged
 * and refreshes, so the count and the frame requests follow the runner. As in the other motion
 * items, the trigger reaches the runner only after creation completes.
 */
#include "Vornabel/App/Motion/StarBurstItem.hpp"

#include <QPainter>
#include <algorithm>

namespace vornabel {

StarBurstItem::StarBurstItem(QQuickItem* parent) : MotionItem(parent) {
    rebuild();
    // At the default reach of 1 the side is 2 × (150 + 24) = 348.
    const double side = 2 * overhang(reach_);
    setImplicitSize(side, side);
}

double StarBurstItem::overhang(double reach) {
    // The farthest piece (a bubble: 90 out, 24 up, grown to 1.2) and its own size.
    return 150 * std::max(reach, 0.0) + 24;
}

void StarBurstItem::rebuild() {
    // Randomness comes from the shared system source, while time comes from the executor, which
    // tests may replace.
    runner_ = std::make_unique<StarBurstRunner>(executor(), quorin::SystemRandomSource::shared());
    configure();
    if (isComponentComplete()) runner_->setTrigger(trigger_);
}

void StarBurstItem::completed() { runner_->setTrigger(trigger_); }

void StarBurstItem::configure() {
    runner_->setLook(look_.look());
    runner_->setReach(reach_);
    runner_->setReduceMotion(reduceMotion_);
    runner_->setOnChange([this] {
        emit burstCountChanged();
        refresh();
    });
}

void StarBurstItem::setLook(const BurstLookValue& look) {
    if (look == look_) return;
    look_ = look;
    runner_->setLook(look.look());
    emit lookChanged();
}

void StarBurstItem::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // Until creation is over the value is only the one the view starts with.
    if (isComponentComplete()) runner_->setTrigger(trigger);
    emit triggerChanged();
}

void StarBurstItem::setReach(qreal reach) {
    if (reach == reach_) return;
    reach_ = reach;
    runner_->setReach(reach);
    const double side = 2 * overhang(reach);
    setImplicitSize(side, side);
    emit reachChanged();
}

void StarBurstItem::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    runner_->setReduceMotion(reduce);
    emit reduceMotionChanged();
}

void StarBurstItem::paint(QPainter* painter) {
    // The item's own centre, which matches the implicit size unless QML sizes the item otherwise.
    const QPointF center(width() / 2, height() / 2);
    // One clock reading serves every burst, each drawn at its age: now minus the time it fired.
    const double now = runner_->now();
    for (const auto& burst : runner_->bursts())
        StarBurst::paint(*painter, center, burst.sparks, burst.style, now - burst.firedAt);
}

}  // namespace vornabel
