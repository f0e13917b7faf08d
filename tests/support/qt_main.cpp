// Qt tests share one application object; they render offscreen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "support/core/TestEnvironment.hpp"

#ifdef VORNABEL_QML_TESTS
#include <QtQml/QQmlExtensionPlugin>
Q_IMPORT_QML_PLUGIN(VornabelPlugin)
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vornabel::test::isolateUserFolders();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 0);
    // Desktop settings (reduce motion) start at their defaults and stay in the process.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
