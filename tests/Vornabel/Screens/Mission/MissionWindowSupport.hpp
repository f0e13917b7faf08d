// Reading a mission window the way a person waits for it: until nothing moves.
#pragma once

#include <QQuickItem>
#include <string>

#include <gtest/gtest.h>

#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// What a person would find wrong with the window, one line each; empty when nothing is.
inline std::string problems(const WindowReader& w) {
    return w.layoutProblems().join(QLatin1Char('\n')).toStdString();
}

// Waits until the pops, the springs, the fades and the fly-by are over.
inline void waitForStillness(const WindowReader& w) {
    pump(1700);
    EXPECT_TRUE(w.waitStill(15000)) << "the mission window kept moving";
}

}  // namespace vornabel::test
