// The software scene graph keeps every painted item's backing image twice, shown
// or not: a hidden painted item, or a celebration at rest, keeps a one-pixel image,
// and is drawn in full again when it shows.
#include <gtest/gtest.h>

#include <QQuickPaintedItem>

#include "Vornabel/App/Motion/CelebrationViewItem.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using vornabel::test::QmlHarness;

TEST(PaintedItem, AHiddenPageOrARestingCelebrationKeepsNoImage) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property alias pageShown: page.visible
            Item {
                id: page
                anchors.fill: parent
                SymbolIcon { objectName: "symbol"; width: 200; height: 200; name: "xmark"; color: "white" }
            }
            CelebrationView { objectName: "celebration"; anchors.fill: parent }
        }
    )", QSize(400, 400));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* symbol = root->findChild<QQuickPaintedItem*>("symbol");
    auto* celebration = root->findChild<CelebrationViewItem*>("celebration");
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(celebration, nullptr);
    QmlHarness::settle();

    // Shown: the item's own size (the default).
    EXPECT_EQ(symbol->textureSize(), QSize());
    const QImage before = harness.grab();

    // The page goes under another: its painted items let their images go.
    root->setProperty("pageShown", false);
    QmlHarness::settle();
    EXPECT_EQ(symbol->textureSize(), QSize(1, 1));

    // Back on top, drawn as before.
    root->setProperty("pageShown", true);
    QmlHarness::settle();
    EXPECT_EQ(symbol->textureSize(), QSize());
    EXPECT_EQ(harness.grab(), before);

    // Nothing celebrates yet: nothing to keep.
    EXPECT_FALSE(celebration->isAnimating());
    EXPECT_EQ(celebration->textureSize(), QSize(1, 1));
}
