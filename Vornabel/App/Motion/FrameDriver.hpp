// Asks a painted item for a new frame after each frame its window shows, while
// the item has something moving; idle items cost no redraws.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>

namespace vornabel {

class FrameDriver : public QObject {
    Q_OBJECT

public:
    // `tick` runs after every frame the window shows while running.
    FrameDriver(QQuickItem* item, std::function<void()> tick);

    // Starts or stops asking for frames.
    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const { return running_; }
    // The item moved to another window.
    void windowChanged(QQuickWindow* window);

private:
    void connectWindow();

    QQuickItem* item_;
    std::function<void()> tick_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection connection_;
    bool running_ = false;
};

}  // namespace vornabel
