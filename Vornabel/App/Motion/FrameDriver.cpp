#include "Vornabel/App/Motion/FrameDriver.hpp"

namespace vornabel {

FrameDriver::FrameDriver(QQuickItem* item, std::function<void()> tick)
    : QObject(item), item_(item), tick_(std::move(tick)) {}

void FrameDriver::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    connectWindow();
}

void FrameDriver::windowChanged(QQuickWindow* window) {
    window_ = window;
    connectWindow();
}

void FrameDriver::connectWindow() {
    QObject::disconnect(connection_);
    if (!running_ || !window_) return;
    // Queued onto the item's thread: threaded render loops swap on their own thread.
    connection_ = connect(window_, &QQuickWindow::frameSwapped, this, [this] { tick_(); }, Qt::QueuedConnection);
    item_->update();
}

}  // namespace vornabel
