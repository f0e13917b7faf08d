// The software scene graph keeps every painted item's backing image twice, shown
// or not: a hidden painted item, or a celebration at rest, keeps a one-pixel image,
// and is drawn in full again when it shows.
#include <gtest/gtest.h>

#include <QQuickPaintedItem>

#include "Vornabel/App/Controls/ControlItems.hpp"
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

// The answer field's glow comes with every answer and goes again: coming back as it was
// costs a copy of its last drawing, while any change of it is drawn afresh.
TEST(PaintedItem, AGlowThatComesBackUnchangedIsNotDrawnAfresh) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
        import QtQuick
        import Vornabel
        Rectangle {
            color: "black"
            property alias glowColor: glow.color
            property alias glowBlur: glow.blur
            SoftShadow {
                id: glow
                objectName: "glow"
                x: 40; y: 40; width: 320; height: 140
                blur: 18; hollow: true; cornerRadius: 18
                color: "transparent"
            }
        }
    )", QSize(400, 220));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* glow = root->findChild<SoftShadowItem*>("glow");
    ASSERT_NE(glow, nullptr);
    QmlHarness::settle();
    const QImage dark = harness.grab();
    // The ring just outside the field, and the middle, which a hollow glow leaves alone.
    const QPoint ring(40 + 14, 40 + 70);
    const QPoint middle(200, 110);
    const QColor mint(90, 230, 170, 230);
    const QColor rose(240, 80, 110, 230);
    const auto setColor = [&](const QColor& c) {
        root->setProperty("glowColor", c);
        QmlHarness::settle();
    };

    setColor(mint);
    const QImage mintShot = harness.grab();
    const QColor mintRing = mintShot.pixelColor(ring);
    EXPECT_GT(mintRing.green(), mintRing.red() + 20);
    EXPECT_EQ(mintShot.pixelColor(middle), dark.pixelColor(middle));
    const int afterFirst = glow->freshDrawings();
    EXPECT_EQ(afterFirst, 1);

    // Gone between answers, back for the next: the same picture, not drawn again.
    for (int answer = 0; answer < 3; ++answer) {
        setColor(Qt::transparent);
        EXPECT_EQ(harness.grab(), dark) << answer;
        setColor(mint);
        EXPECT_EQ(harness.grab(), mintShot) << answer;
    }
    EXPECT_EQ(glow->freshDrawings(), afterFirst);

    // A new colour or a new reach is drawn afresh, and shows.
    setColor(rose);
    const QColor roseRing = harness.grab().pixelColor(ring);
    EXPECT_GT(roseRing.red(), roseRing.green() + 20);
    EXPECT_EQ(glow->freshDrawings(), afterFirst + 1);
    root->setProperty("glowBlur", 6.0);
    QmlHarness::settle();
    EXPECT_EQ(glow->freshDrawings(), afterFirst + 2);
    EXPECT_NE(harness.grab().pixelColor(ring), roseRing);
}
