// Looks at a whole scrolling page the way a person reads it: from the top,
// a wheel turn at a time, down to the end.
#pragma once

#include <QQuickItem>
#include <QStringList>

#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// The vertically scrolling area that holds the item (the item itself when it scrolls), or null.
QQuickItem* scrollingAreaOf(QQuickItem* item);

// Wheels the area to its top, then down stop by stop to its end, gathering
// what layoutProblems() finds at each stop (each problem once). With a folder
// and a name, each stop is shot as <name>-<stop>.png.
QStringList layoutProblemsWhileScrolling(const WindowReader& w, QQuickItem* area, const QString& folder = {},
                                         const QString& name = {});

}  // namespace vornabel::test
