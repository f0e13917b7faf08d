/*
 * Drives a CelebrationRunner from QML properties and paints whatever content it reports. Each
 * setter stores its value, passes it to the runner and usually calls refresh, so the item redraws
 * and asks for frames while the runner runs. rebuild makes a new runner whenever the executor
 * changes, and configure copies every stored value into it. The trigger reaches the runner only
 * once the component is complete, so the value set during creation becomes the baseline rather
 * than a play. paint asks the runner what to show: nothing, a faded frozen frame, or a frame at a
 * time t.
 */
#include "Vornabel/App/Motion/CelebrationViewItem.hpp"

#include <QPainter>

#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

CelebrationViewItem::CelebrationViewItem(QQuickItem* parent) : MotionItem(parent) { rebuild(); }

void CelebrationViewItem::rebuild() {
    // A fresh runner knows none of the item's values, so configure must run before anything reads
    // its content.
    runner_ = std::make_unique<CelebrationRunner>(executor());
    configure();
    // During construction isComponentComplete is false, so the trigger waits for completed.
    if (isComponentComplete()) runner_->setTrigger(trigger_);
}

void CelebrationViewItem::configure() {
    runner_->setLook(look_.look());
    // The lap goes over only while hasLap_ is set; edited lap fields with hasLap_ false still send
    // nullopt.
    runner_->setLap(hasLap_ ? std::optional(lap_) : std::nullopt);
    runner_->setIsStill(isStill_);
    runner_->setPlaysOnAppear(playsOnAppear_);
    runner_->setDrawsStarCloud(drawsStarCloud_);
    runner_->setReduceMotion(reduceMotion_);
    runner_->setOnChange([this] { refresh(); });
}

// Hands over the trigger gathered during creation as the runner's starting value.
void CelebrationViewItem::completed() { runner_->setTrigger(trigger_); }

void CelebrationViewItem::appeared() {
    runner_->appear();
    refresh();
}

void CelebrationViewItem::play() {
    runner_->play();
    refresh();
}

void CelebrationViewItem::setLook(const CelebrationLookValue& look) {
    // Equal looks return early: no signal and no redraw.
    if (look == look_) return;
    look_ = look;
    runner_->setLook(look.look());
    emit lookChanged();
    refresh();
}

void CelebrationViewItem::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // Before completion the value is only stored, and completed passes it on later.
    if (isComponentComplete()) runner_->setTrigger(trigger);
    emit triggerChanged();
}

void CelebrationViewItem::setHasLap(bool has) {
    if (has == hasLap_) return;
    hasLap_ = has;
    // The lap setters reapply the whole configuration because the runner takes the lap as one
    // optional; for example, setLapToX changes lap_.toX, then configure sends hasLap_ ? lap_ :
    // nullopt.
    configure();
    emit lapChanged();
}

void CelebrationViewItem::setLapFromX(qreal x) {
    if (x == lap_.fromX) return;
    lap_.fromX = x;
    configure();
    emit lapChanged();
}

void CelebrationViewItem::setLapToX(qreal x) {
    if (x == lap_.toX) return;
    lap_.toX = x;
    configure();
    emit lapChanged();
}

void CelebrationViewItem::setLapDuration(qreal seconds) {
    if (seconds == lap_.duration) return;
    lap_.duration = seconds;
    configure();
    emit lapChanged();
}

void CelebrationViewItem::setIsStill(bool still) {
    if (still == isStill_) return;
    isStill_ = still;
    runner_->setIsStill(still);
    emit isStillChanged();
    refresh();
}

void CelebrationViewItem::setPlaysOnAppear(bool plays) {
    if (plays == playsOnAppear_) return;
    playsOnAppear_ = plays;
    runner_->setPlaysOnAppear(plays);
    emit playsOnAppearChanged();
}

void CelebrationViewItem::setDrawsStarCloud(bool draws) {
    if (draws == drawsStarCloud_) return;
    drawsStarCloud_ = draws;
    runner_->setDrawsStarCloud(draws);
    emit drawsStarCloudChanged();
    refresh();
}

void CelebrationViewItem::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    runner_->setReduceMotion(reduce);
    emit reduceMotionChanged();
    refresh();
}

// MotionItem uses this to draw nothing while the runner's content kind is nothing.
bool CelebrationViewItem::isBlank() const {
    return runner_->content().kind == CelebrationRunner::Content::Kind::nothing;
}

void CelebrationViewItem::paint(QPainter* painter) {
    const double w = width(), h = height();
    // Zero, negative or NaN sizes fail w > 0 and draw nothing; NaN fails every comparison.
    if (!(w > 0) || !(h > 0)) return;
    const auto content = runner_->content();
    const CelebrationLook& look = look_.look();
    switch (content.kind) {
        case CelebrationRunner::Content::Kind::nothing: return;
        case CelebrationRunner::Content::Kind::still:
            // Only the frozen frame takes the runner's opacity, which is how it fades.
            painter->setOpacity(content.opacity);
            CelebrationStyles::drawStill(*painter, look.style, toQColors(look.colors), w, h);
            return;
        case CelebrationRunner::Content::Kind::frame:
            // A moving frame is drawn at the runner's time t along its lap, or along none.
            CelebrationStyles::draw(*painter, look.style, toQColors(look.colors), runner_->lap(), content.t, w, h);
            return;
    }
}

}  // namespace vornabel
