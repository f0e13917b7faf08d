// Qt tests share one application object; they render offscreen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "support/core/TestEnvironment.hpp"

#ifdef VORNABEL_QML_TESTS
#include <QtQml/QQmlExtensionPlugin>

#include "support/quick/FakeLaunchers.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlWarnings.hpp"
Q_IMPORT_QML_PLUGIN(VornabelPlugin)
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vornabel::test::isolateUserFolders();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 0);
    // Desktop settings (reduce motion) start at their defaults and stay in the process.
    setenv("GSETTINGS_BACKEND", "memory", 1);
#ifdef VORNABEL_QML_TESTS
    // No network in tests: the product's site is a loopback port that refuses at once.
    setenv("VORNABEL_SITE_URL", "https://127.0.0.1:9", 0);
    // Nor a browser or mail client: a link the game opens finds no program to take it.
    vornabel::test::startWithoutLaunchers();
#endif
    QGuiApplication app(argc, argv);
#ifdef VORNABEL_QML_TESTS
    vornabel::test::failTestsOnQmlWarnings();
    vornabel::test::useSteadyAnimationTime();
#endif
    return RUN_ALL_TESTS();
}
