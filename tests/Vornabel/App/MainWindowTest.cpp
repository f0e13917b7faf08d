/*
 * Loads the game's main QML screen offscreen at 400×400, saves a PNG of it, and checks that its
 * lower-left corner is drawn dark.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/quick/QmlHarness.hpp"

using vornabel::test::QmlHarness;

TEST(MainWindow, LoadsOffscreenAndPaintsTheSpaceColours) {
    QmlHarness harness;
    QObject* root = harness.loadUrl(QUrl("qrc:/Vornabel/Vornabel/App/qml/Main.qml"), QSize(400, 400));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    const QImage image = harness.grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(QFileInfo::exists(harness.savePng(image, "app", "main-window")));
    // The corner shows the dark gradient, the middle the white title.
    const QColor corner = image.pixelColor(2, image.height() - 3);
    // QColor::lightness runs from 0 to 255, so below 60 means a dark pixel near the bottom-left
    // edge.
    EXPECT_LT(corner.lightness(), 60);
}
