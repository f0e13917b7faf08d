#include "Vornabel/App/Platform/QtMainExecutor.hpp"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace vornabel {

QtMainExecutor::QtMainExecutor(QObject* parent) : QObject(parent) { clock_.start(); }

void QtMainExecutor::post(Task task) { postAfter(0, std::move(task)); }

void QtMainExecutor::postAfter(double seconds, Task task) {
    if (seconds > 0 && QThread::currentThread() != thread()) {
        // A timer starts only on a thread with an event loop: start it from the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, seconds, task = std::move(task)]() mutable { postAfter(seconds, std::move(task)); },
            Qt::QueuedConnection);
        return;
    }
    const int ms = seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0;
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(task));
}

double QtMainExecutor::now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

QtMainExecutor& QtMainExecutor::shared() {
    // Process-long services post here from their workers until the process ends, after the
    // application object is gone: the executor is never deleted, so it has no parent.
    static auto* executor = [] {
        auto* made = new QtMainExecutor;
        if (auto* app = QCoreApplication::instance()) made->moveToThread(app->thread());
        return made;
    }();
    return *executor;
}

}  // namespace vornabel
