// Reading a mission window the way a person waits for it: until nothing moves.
#pragma once

#include <QQuickItem>
#include <string>

#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// What a person would find wrong with the window, one line each; empty when nothing is.
inline std::string problems(const WindowReader& w) {
    return w.layoutProblems().join(QLatin1Char('\n')).toStdString();
}

// Whether any painted item still moves (the fly-by, its celebration, a star burst).
inline bool anythingMoving(const QQuickItem* item) {
    if (item->isVisible() && item->property("isAnimating").toBool()) return true;
    for (const QQuickItem* child : item->childItems())
        if (anythingMoving(child)) return true;
    return false;
}

// Waits until the pops, the springs, the fades and the fly-by are over.
inline void waitForStillness(const WindowReader& w) {
    pump(1700);
    waitUntil([&] { return !anythingMoving(w.window()->contentItem()); }, 10000);
    pump(300);
}

}  // namespace vornabel::test
