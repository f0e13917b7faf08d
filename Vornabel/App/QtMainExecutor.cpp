/*
 * Runs posted tasks as single-shot timers whose context is this executor, so each task runs on its
 * thread. now() counts seconds since construction.
 */
#include "Vornabel/App/QtMainExecutor.hpp"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

namespace vornabel {

QtMainExecutor::QtMainExecutor(QObject* parent) : QObject(parent) { clock_.start(); }

void QtMainExecutor::post(Task task) { postAfter(0, std::move(task)); }

void QtMainExecutor::postAfter(double seconds, Task task) {
    // Delays are rounded up to whole milliseconds: 0.0011 s gives 2 ms. Zero or a negative delay
    // runs the task on a later pass of the loop.
    const int ms = seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0;
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(task));
}

double QtMainExecutor::now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

QtMainExecutor& QtMainExecutor::shared() {
    // Parented to the application object, or to nothing when none exists yet.
    static auto* executor = new QtMainExecutor(QCoreApplication::instance());
    return *executor;
}

}  // namespace vornabel
