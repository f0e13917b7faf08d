// The app tests' animation clock: a tick that comes late, as ticks do on a loaded machine,
// moves animations on by a few frames rather than by all the time that passed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"

namespace vornabel::test {
namespace {

TEST(SteadyAnimationTime, ALateTickMovesAnAnimationOnByAFewFramesAndItStillEnds) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
Item {
    property real value: 0
    NumberAnimation on value { from: 0; to: 1000; duration: 1000 }
}
)", QSize(100, 100));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    const auto value = [root] { return root->property("value").toDouble(); };
    ASSERT_TRUE(waitUntil([&] { return value() > 0; }));
    const double before = value();
    ASSERT_LT(before, 500);
    // The thread is held for a second and a half, as a busy machine holds it, then takes one turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    QCoreApplication::processEvents();
    EXPECT_LT(value() - before, 200) << "the late tick moved the animation on by the whole pause";
    EXPECT_TRUE(waitUntil([&] { return value() == 1000; }));
}

}  // namespace
}  // namespace vornabel::test
