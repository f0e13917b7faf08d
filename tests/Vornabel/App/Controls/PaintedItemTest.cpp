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

// A painted item that first shows after being hidden, or that changed while hidden,
// is drawn at its own size: never its one-pixel image stretched into a square.
TEST(PaintedItem, AnItemShownAfterHidingIsDrawnInFull) {
    struct Case {
        const char* name;
        bool startsShown;
        bool changesWhileHidden;
    };
    const Case cases[] = {
        {"made hidden", false, false},
        {"made hidden, changed while hidden", false, true},
        {"shown, hidden, changed while hidden", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QmlHarness harness;
        QObject* root = harness.loadInline(QString(R"(
            import QtQuick
            import Vornabel
            Rectangle {
                color: "black"
                property alias shown: row.visible
                property alias tint: symbol.color
                Row {
                    id: row
                    visible: %1
                    SymbolIcon { id: symbol; objectName: "symbol"; width: 100; height: 100
                                 name: "checkmark.circle.fill"; color: "white" }
                }
            }
        )").arg(c.startsShown ? "true" : "false").toUtf8(), QSize(200, 200));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        QmlHarness::settle();
        if (c.startsShown) {
            root->setProperty("shown", false);
            QmlHarness::settle();
        }
        if (c.changesWhileHidden) {
            root->setProperty("tint", QColor("red"));
            QmlHarness::settle();
        }
        root->setProperty("shown", true);
        QmlHarness::settle();
        const QImage shot = harness.grab();
        const QColor ink = c.changesWhileHidden ? QColor("red") : QColor("white");
        // The circle leaves the square's corners dark and fills its middle ring.
        EXPECT_EQ(shot.pixelColor(3, 3), QColor("black"));
        EXPECT_EQ(shot.pixelColor(96, 96), QColor("black"));
        EXPECT_EQ(shot.pixelColor(50, 12), ink);
    }
}
