#include "Vornabel/App/Motion/MotionItem.hpp"

#include "Vornabel/App/Platform/QtMainExecutor.hpp"

namespace vornabel {

MotionItem::MotionItem(QQuickItem* parent)
    : PaintedItem(parent), executor_(&QtMainExecutor::shared()), frames_(this, [this] { refresh(); }) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void MotionItem::setExecutor(quorin::MainExecutor& executor) {
    executor_ = &executor;
    rebuild();
    refresh();
}

void MotionItem::refresh() {
    const bool was = frames_.isRunning();
    setDrawsNothing(isBlank());
    // One more frame always follows, so the last moment of a run is drawn too.
    update();
    frames_.setRunning(isRunning());
    if (was != frames_.isRunning()) emit isAnimatingChanged();
}

void MotionItem::componentComplete() {
    PaintedItem::componentComplete();
    completed();
    setDrawsNothing(isBlank());
    checkAppeared();
}

void MotionItem::checkAppeared() {
    // On screen once it is both made and in a window, whichever comes last.
    if (appeared_ || !isComponentComplete() || !window()) return;
    appeared_ = true;
    appeared();
}

void MotionItem::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    frames_.windowChanged(value.window);
    if (value.window) checkAppeared();
}

}  // namespace vornabel
