// The postcard viewer in windows of the game's sides, clicked as a person does:
// the dimmed background and the close button put it away, the card does not.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

class PostcardViewerWindow : public ::testing::TestWithParam<int> {
protected:
    // An album-like page under the viewer, with a button that opens the viewer again.
    WindowReader open() {
        QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Item {
    id: page
    property bool open: true
    PostcardModel { id: card; explorer: "wolf"; stars: 3; coins: 1250; questions: 30; date: 762868800; timeZone: "UTC" }
    SecondaryButton { anchors.centerIn: parent; visible: !page.open; text: "Show the postcard"; onClicked: page.open = true }
    Loader {
        anchors.fill: parent
        active: page.open
        sourceComponent: PostcardViewer { postcard: card; canShare: true; onClosed: page.open = false }
    }
}
)",
                                           QSize(GetParam(), GetParam()));
        EXPECT_NE(root, nullptr) << harness.errors().toStdString();
        QmlHarness::settle(100);
        return WindowReader(harness.window());
    }
    bool isOpen(const WindowReader& w) const { return w.text("Greetings from space!") != nullptr; }

    QmlHarness harness;
};

TEST_P(PostcardViewerWindow, OnlyTheBackgroundAndTheCloseButtonPutItAway) {
    WindowReader w = open();
    ASSERT_TRUE(isOpen(w));
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.shoot("postcard-viewer", QStringLiteral("viewer-%1").arg(GetParam()));

    // Anywhere on the card: its middle, its greeting, its stamp, its date.
    for (const QString& spot : {QStringLiteral("Greetings from space!"), QStringLiteral("VORNABEL"), QStringLiteral("30 questions")}) {
        ASSERT_TRUE(w.clickText(spot)) << spot.toStdString();
        EXPECT_TRUE(isOpen(w)) << "a click on " << spot.toStdString() << " put the postcard away";
    }
    QQuickItem* thumbnail = w.ofType("PostcardThumbnail").value(0);
    ASSERT_NE(thumbnail, nullptr);
    const QRectF card = WindowReader::windowRect(thumbnail);
    for (const QPointF spot : {card.center(), card.topLeft() + QPointF(8, 8), card.bottomRight() - QPointF(8, 8)}) {
        w.clickAt(spot);
        EXPECT_TRUE(isOpen(w)) << "a click on the card at " << spot.x() << ", " << spot.y() << " put it away";
    }
    // The Share button opens its menu, in sight above it, and leaves the postcard up.
    ASSERT_TRUE(w.clickText("Share"));
    EXPECT_NE(w.waitForText("Copy image"), nullptr) << "the share menu is not on screen";
    EXPECT_TRUE(isOpen(w));
    for (const char* entry : {"Save image\u2026", "Copy image"}) {
        const QQuickItem* shown = w.waitForText(QString::fromUtf8(entry));
        ASSERT_NE(shown, nullptr) << entry;
        EXPECT_LT(WindowReader::windowRect(shown).bottom(), WindowReader::windowRect(w.text("Share")).top()) << entry;
    }

    // The dimmed background beside the card puts it away.
    w.clickAt(QPointF(card.left() / 2 + 1, card.center().y()));
    EXPECT_FALSE(isOpen(w)) << "the dimmed background did not put the postcard away";
    // Between the card and the close button, too.
    ASSERT_TRUE(w.clickText("Show the postcard"));
    ASSERT_TRUE(isOpen(w));
    w.clickAt(QPointF(card.center().x(), card.top() - 4));
    EXPECT_FALSE(isOpen(w));

    // So does the close button, once.
    ASSERT_TRUE(w.clickText("Show the postcard"));
    ASSERT_TRUE(isOpen(w));
    QQuickItem* close = w.named("postcard.close");
    ASSERT_NE(close, nullptr);
    w.click(close);
    EXPECT_FALSE(isOpen(w));
    EXPECT_NE(w.text("Show the postcard"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sides, PostcardViewerWindow, ::testing::Values(400, 558, 870, 1024));

// The viewer by keyboard, at a narrow and a wide window: it opens with the keys on its
// close button, Tab goes round its two controls with their rings (a click on the card
// does nothing, the ring goes), "Share" opens its choices with Tab kept among them,
// Escape closes the choices, then the postcard, and the keys go back to what opened it.
class PostcardViewerKeys : public PostcardViewerWindow {};

TEST_P(PostcardViewerKeys, TakesTheKeysAndGivesThemBack) {
    WindowReader w = open();
    ASSERT_TRUE(isOpen(w));
    EXPECT_TRUE(keysReach(w, "postcard.close")) << keysOn(w);
    QQuickItem* thumbnail = w.ofType("PostcardThumbnail").value(0);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(walkProblems(w, {"postcard.close", "postcard.share"}, shotAt("postcard-viewer", GetParam()), WindowReader::windowRect(thumbnail).center()), "");
    ASSERT_TRUE(isOpen(w));

    ASSERT_TRUE(tabTo(w, "postcard.share")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Copy image")) != nullptr; }));
    EXPECT_TRUE(keysReach(w, "postcard.save")) << keysOn(w);
    const TabWalk choices = tabWalk(w);
    EXPECT_TRUE(choices.cameBack);
    QStringList reached = choices.names();
    reached.sort();
    EXPECT_EQ(reached.join(", ").toStdString(), "postcard.copy, postcard.save");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("Copy image")) == nullptr; }));
    EXPECT_TRUE(isOpen(w)) << "Escape on the choices put the postcard away";
    EXPECT_TRUE(keysReach(w, "postcard.share")) << keysOn(w);

    // Escape puts it away; the keys go to the page under it, and come back there once
    // it was opened from there by Return and put away again.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !isOpen(w); }));
    EXPECT_TRUE(keysReach(w, "Show the postcard")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return isOpen(w); }));
    EXPECT_TRUE(keysReach(w, "postcard.close")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !isOpen(w); }));
    EXPECT_TRUE(keysReach(w, "Show the postcard")) << keysOn(w);
}

INSTANTIATE_TEST_SUITE_P(Sides, PostcardViewerKeys, ::testing::Values(400, 1024));

}  // namespace
}  // namespace vornabel::test
