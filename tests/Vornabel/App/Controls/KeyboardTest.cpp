// The keyboard's road through a window and the kit's part in it: reading order over
// boxes, Tab through scrolling areas, stacks and layers, Return and Enter on buttons,
// the focus kept when its control goes or hides, the ring of every kit control, and alerts.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <memory>

#include "Vornabel/App/Controls/FocusRoad.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "support/quick/QmlHarness.hpp"

namespace vornabel::test {
namespace {

QQuickItem* keyboardItemNamed(QmlHarness& harness, const char* name) { return findItem(harness.window()->contentItem(), name); }

// The control holding the keys, the one they rest on while it is off included.
std::string keyboardFocusName(QmlHarness& harness) {
    QQuickItem* parked = FocusRoad::of(harness.window())->parkedItem();
    return controlName(parked ? parked : harness.window()->activeFocusItem()).toStdString();
}

std::string joined(const QStringList& names) { return names.join(", ").toStdString(); }

void keyboardPress(QmlHarness& harness, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(harness.window(), key, modifiers);
    QmlHarness::settle();
}

struct ReadingOrderCase {
    const char* layout;
    std::vector<QRectF> boxes;
    std::vector<std::size_t> order;
};

TEST(FocusRoad, ReadsBoxesInRowsFromTheTopEachFromTheLeft) {
    const std::vector<ReadingOrderCase> cases = {
        {"nothing", {}, {}},
        {"a grid given column by column",
         {{0, 80, 100, 40}, {0, 0, 100, 40}, {120, 80, 100, 40}, {120, 0, 100, 40}},
         {1, 3, 0, 2}},
        {"an action row made right to left", {{300, 0, 120, 64}, {150, 0, 120, 64}, {0, 0, 120, 64}}, {2, 1, 0}},
        {"a wide button above the two it stands over",
         {{0, 80, 150, 64}, {166, 80, 150, 64}, {60, 0, 200, 64}},
         {2, 0, 1}},
        {"controls of different heights centred on one line",
         {{200, 3, 80, 34}, {0, 0, 40, 40}, {60, -6, 120, 52}},
         {1, 2, 0}},
        {"a tall card beside a column of buttons",
         {{0, 0, 100, 300}, {120, 100, 100, 40}, {120, 0, 100, 40}, {0, 320, 100, 40}},
         {0, 2, 1, 3}},
        {"a short box leading a row beside a taller one starting lower", {{200, 10, 50, 30}, {0, 12, 100, 120}}, {1, 0}},
        {"rows that touch without sharing their middles", {{120, 40, 100, 50}, {0, 0, 100, 50}}, {1, 0}},
    };
    for (const ReadingOrderCase& c : cases) EXPECT_EQ(FocusRoad::readingOrder(c.boxes), c.order) << c.layout;
}

// A header at the top right, a scrolled list of buttons in two columns, a footer:
// the list reads as one block between them whatever it is scrolled to, and each
// button the focus reaches is brought into view.
TEST(FocusRoad, TabReadsAScrolledListAsABlockAndBringsEachControlIntoView) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    QuietButton { objectName: "header"; x: 260; y: 8; text: "Header" }
    Flickable {
        id: list
        objectName: "list"
        y: 90; width: 420; height: 230
        contentHeight: grid.height + 20
        clip: true
        Grid {
            id: grid
            x: 12; y: 10.5; columns: 2; spacing: 12
            Repeater { model: 10; SecondaryButton { objectName: "cell" + index; text: "Cell " + index } }
        }
        Component.onCompleted: contentY = 200
    }
    HeroButton { objectName: "footer"; x: 12; y: 340; text: "Footer" }
}
)", QSize(420, 420));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    WindowReader w(harness.window());
    QQuickItem* list = keyboardItemNamed(harness, "list");

    const TabWalk forward = tabWalk(w);
    EXPECT_TRUE(forward.cameBack);
    QStringList expected = {"header"};
    for (int i = 0; i < 10; ++i) expected << "cell" + QString::number(i);
    expected << "footer";
    EXPECT_EQ(joined(forward.names()), joined(expected));
    EXPECT_EQ(joined(readingOrderProblems(forward)), "");
    const QRectF view = WindowReader::windowRect(list);
    for (const TabStop& stop : forward.stops)
        if (stop.name.startsWith("cell"))
            EXPECT_TRUE(view.contains(stop.box)) << stop.name.toStdString() << " was not brought into view";

    // Shift+Tab goes the same way back, wrapping from the first control to the last.
    const TabWalk backward = tabWalk(w, {.key = Qt::Key_Backtab});
    EXPECT_EQ(joined(backward.names()), joined(QStringList(expected.rbegin(), expected.rend())));

    // Each is brought in on a whole pixel, where the list settles after a drag: a
    // control between pixels would move on the next press in the list.
    for (int i = 0; i < 12; ++i) {
        keyboardPress(harness, Qt::Key_Tab);
        const double scrolled = list->property("contentY").toDouble();
        EXPECT_EQ(scrolled, std::round(scrolled)) << keyboardFocusName(harness);
    }
}

// A press that swaps its button for another in the same place ("Save for" becoming
// "Stop Saving") leaves the keys on the new button, whichever of the two changes first.
TEST(FocusRoad, AButtonSwappedInPlaceKeepsTheKeys) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property bool saving: false
    color: VLPalette.night
    Column {
        spacing: 10
        Item {
            width: 200; height: 44
            QuietButton { objectName: "saveFor"; text: "Save for"; visible: !root.saving; onClicked: root.saving = true }
            QuietButton { objectName: "stop"; text: "Stop Saving"; visible: root.saving; onClicked: root.saving = false }
        }
        QuietButton { objectName: "after"; text: "After" }
    }
}
)", QSize(300, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "saveFor");
    for (const char* next : {"stop", "saveFor", "stop"}) {
        keyboardPress(harness, Qt::Key_Space);
        EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == next; })) << next << ": " << keyboardFocusName(harness);
    }
}

// The first control of a scrolled page brings in the title above it as well, as far
// as the view holds both; the next one is only brought into view.
TEST(FocusRoad, TheFirstControlOfAScrolledPageShowsWhatStandsAboveIt) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Flickable {
        objectName: "page"
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            Text { objectName: "title"; text: "Title"; height: 100; color: "white" }
            QuietButton { objectName: "first"; text: "First" }
            Item { width: 10; height: 600 }
            QuietButton { objectName: "last"; text: "Last" }
        }
        Component.onCompleted: contentY = contentHeight - height
    }
}
)", QSize(300, 240));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QQuickItem* page = keyboardItemNamed(harness, "page");
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "first");
    EXPECT_TRUE(waitUntil([&] { return page->property("contentY").toDouble() == 0; }))
        << "the title stays above the view: " << page->property("contentY").toDouble();
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "last");
    const QRectF last = WindowReader::windowRect(keyboardItemNamed(harness, "last"));
    EXPECT_TRUE(waitUntil([&] { return page->property("contentY").toDouble() > 0; }));
    EXPECT_LE(WindowReader::windowRect(keyboardItemNamed(harness, "last")).bottom(), 240) << last.bottom();
}

// Only what a person can reach: the top page of a stack (even while the one under it
// still shows), shown, enabled and visible controls; an open layer keeps Tab inside,
// starts on its named first control, and gives the focus back when it closes.
TEST(FocusRoad, TabStaysOnTheTopPageAndInsideAnOpenLayer) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import QtQuick.Controls.Basic
import Vornabel
Rectangle {
    color: VLPalette.night
    StackView {
        id: stack
        anchors.fill: parent
        // The page under the top stays on screen while the top one comes in.
        pushEnter: Transition { NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 1000; loops: Animation.Infinite } }
        pushExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 1000; loops: Animation.Infinite } }
        initialItem: Item { QuietButton { objectName: "under"; x: 200; y: 300; text: "Under" } }
        Component.onCompleted: stack.push(pageTwo)
    }
    Component {
        id: pageTwo
        Item {
            Column {
                x: 10; y: 10; spacing: 6
                QuietButton { objectName: "open"; text: "Open"; onClicked: sheet.open = true }
                QuietButton { objectName: "hidden"; text: "Hidden"; visible: false }
                QuietButton { objectName: "disabled"; text: "Disabled"; enabled: false }
                QuietButton { objectName: "clear"; text: "Clear"; opacity: 0 }
                QuietButton { objectName: "last"; text: "Last" }
            }
        }
    }
    Rectangle {
        id: sheet
        property bool open: false
        anchors.fill: parent
        z: 10
        color: "#80000000"
        visible: open
        FocusRoad.layer: true
        onOpenChanged: open ? FocusRoad.enter(sheet) : FocusRoad.leave(sheet)
        Row {
            y: 300; x: 10; spacing: 12
            QuietButton { objectName: "sheetA"; text: "A" }
            QuietButton { objectName: "sheetB"; text: "B"; FocusRoad.first: true; onClicked: sheet.open = false }
        }
    }
}
)", QSize(400, 400));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    ASSERT_TRUE(keyboardItemNamed(harness, "under")->isVisible()) << "the page under the top should still show";

    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        keyboardPress(harness, Qt::Key_Tab);
        reached << QString::fromStdString(keyboardFocusName(harness));
    }
    EXPECT_EQ(joined(reached), "open, last, open");

    keyboardPress(harness, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "sheetB"; })) << keyboardFocusName(harness);
    reached.clear();
    for (int i = 0; i < 3; ++i) {
        keyboardPress(harness, Qt::Key_Tab);
        reached << QString::fromStdString(keyboardFocusName(harness));
    }
    EXPECT_EQ(joined(reached), "sheetA, sheetB, sheetA");

    keyboardPress(harness, Qt::Key_Tab);
    keyboardPress(harness, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "open"; })) << keyboardFocusName(harness);
}

// Return and Enter press a focused button as Space does, before the items around
// it see the key. A one-line field keeps the keys it takes: Return and Enter submit it
// once and reach nothing around it (an alert would press its default button again),
// and Up and Down go to the start and the end of its text rather than scrolling the
// page away from it. Page Up and Page Down are the page's.
TEST(FocusRoad, ReturnEnterAndSpacePressTheFocusedButton) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property int presses: 0
    property var around: []
    property int submitted: 0
    color: VLPalette.night
    focus: true
    // Every key that reaches it but the modifiers held with another.
    Keys.onPressed: (event) => {
        if (![Qt.Key_Shift, Qt.Key_Control, Qt.Key_Alt, Qt.Key_Meta].includes(event.key))
            root.around = root.around.concat([event.key])
    }
    Column {
        x: 10; y: 10; spacing: 10
        QuietButton { objectName: "button"; text: "Press"; onClicked: root.presses++ }
        VornabelTextField { objectName: "field"; width: 200; onSubmitted: root.submitted++ }
    }
}
)", QSize(300, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // The keys that reached the item around, by name.
    const auto around = [&] {
        QStringList names;
        for (const QVariant& key : root->property("around").toList()) names << QKeySequence(key.toInt()).toString();
        return names.join(", ").toStdString();
    };
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "button");
    keyboardPress(harness, Qt::Key_Return);
    keyboardPress(harness, Qt::Key_Enter, Qt::KeypadModifier);
    keyboardPress(harness, Qt::Key_Space);
    EXPECT_EQ(root->property("presses").toInt(), 3);
    EXPECT_EQ(around(), "");
    EXPECT_EQ(keyboardFocusName(harness), "button") << "the focus stays on the pressed button";

    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "field");
    auto* input = keyboardItemNamed(harness, "field")->property("input").value<QQuickItem*>();
    ASSERT_NE(input, nullptr);
    for (const char c : std::string("1234")) QTest::keyClick(harness.window(), c);
    keyboardPress(harness, Qt::Key_Return);
    EXPECT_EQ(root->property("submitted").toInt(), 1);
    keyboardPress(harness, Qt::Key_Enter, Qt::KeypadModifier);
    keyboardPress(harness, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(root->property("submitted").toInt(), 3);
    EXPECT_EQ(root->property("presses").toInt(), 3);

    struct CaretCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int cursor;
        const char* selected;
    };
    for (const CaretCase& c : {CaretCase{Qt::Key_Up, Qt::NoModifier, 0, ""},
                               CaretCase{Qt::Key_Down, Qt::ShiftModifier, 4, "1234"},
                               CaretCase{Qt::Key_Up, Qt::KeypadModifier, 0, ""},
                               CaretCase{Qt::Key_Down, Qt::NoModifier, 4, ""}}) {
        keyboardPress(harness, c.key, c.modifiers);
        EXPECT_EQ(input->property("cursorPosition").toInt(), c.cursor) << c.key;
        EXPECT_EQ(input->property("selectedText").toString().toStdString(), c.selected) << c.key;
    }
    EXPECT_EQ(around(), "") << "a key the field took reached the item around it";
    keyboardPress(harness, Qt::Key_PageDown);
    EXPECT_EQ(around(), "PgDown");
    EXPECT_EQ(root->property("submitted").toInt(), 3);
}

// A press that makes the row its button is in anew, or hides the section around it,
// leaves the focus on the control standing in its place, else on the next one. A press
// that turns its own button off leaves the keys resting on it while it shows.
TEST(FocusRoad, TheFocusStaysNearWhenItsControlGoes) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property int count: 1
    property int made: 0
    property int layerReturns: 0
    color: VLPalette.night
    // The layer around, as an alert's default button is.
    Keys.onPressed: (event) => { if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) root.layerReturns++ }
    Row {
        x: 10; y: 10; spacing: 10
        Repeater {
            // A list read anew after each change, as a view model's list property is.
            model: ["r0", "r1", "r2"].map((name) => ({ name: name, made: root.made }))
            QuietButton { objectName: modelData.name; text: modelData.name; onClicked: root.made++ }
        }
        QuietButton { objectName: "fewer"; text: "Fewer"; enabled: root.count > 0; onClicked: root.count-- }
        QuietButton { objectName: "more"; text: "More"; onClicked: root.count++ }
    }
    Column {
        x: 10; y: 90; spacing: 10
        Column {
            id: notice
            Text { text: "A notice"; color: "white"; font.pixelSize: 30 }
            QuietButton { objectName: "dismiss"; text: "Dismiss"; onClicked: notice.visible = false }
        }
        QuietButton { objectName: "after"; text: "After" }
        QuietButton { objectName: "later"; text: "Later" }
    }
}
)", QSize(700, 340));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    keyboardPress(harness, Qt::Key_Tab);
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "r1");
    QPointer<QQuickItem> before = harness.window()->activeFocusItem();
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !before; })) << "the row should be made anew";
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "r1"; })) << keyboardFocusName(harness);

    // Off and still shown, "Fewer" keeps the keys and its ring: the same key pressed
    // again lands nowhere, not on "More", which would undo it.
    FocusRoad* road = FocusRoad::of(harness.window());
    QQuickItem* fewer = keyboardItemNamed(harness, "fewer");
    const auto count = [&] { return root->property("count").toInt(); };
    keyboardPress(harness, Qt::Key_Tab);
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "fewer");
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_EQ(count(), 0);
    ASSERT_TRUE(waitUntil([&] { return road->parkedItem() == fewer; })) << keyboardFocusName(harness);
    EXPECT_EQ(road->keyboardItem(), fewer) << "its ring went";
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}, {Qt::Key_Return, {}}, {Qt::Key_Enter, {}},
          {Qt::Key_Space, {}}, {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Enter, Qt::ControlModifier}})
        keyboardPress(harness, key, modifiers);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(road->parkedItem(), fewer) << keyboardFocusName(harness);
    EXPECT_EQ(root->property("made").toInt(), 1) << "a key on the off control reached another";
    EXPECT_EQ(root->property("layerReturns").toInt(), 0) << "a Return on the off control reached the layer around it";
    // Tab and Shift+Tab go on from its place; it is left out while off.
    keyboardPress(harness, Qt::Key_Backtab);
    EXPECT_EQ(keyboardFocusName(harness), "r2");
    keyboardPress(harness, Qt::Key_Tab);
    EXPECT_EQ(keyboardFocusName(harness), "more");
    keyboardPress(harness, Qt::Key_Space);
    EXPECT_EQ(count(), 1) << "the next press still lands";
    // Turned on again while the keys rest on it: it has them.
    keyboardPress(harness, Qt::Key_Backtab);
    ASSERT_EQ(keyboardFocusName(harness), "fewer");
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return road->parkedItem() == fewer; })) << keyboardFocusName(harness);
    root->setProperty("count", 1);
    EXPECT_TRUE(waitUntil([&] { return harness.window()->activeFocusItem() == fewer; })) << keyboardFocusName(harness);
    EXPECT_EQ(road->parkedItem(), nullptr);
    EXPECT_EQ(road->keyboardItem(), fewer);
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "more");

    // A hidden item would keep the focus out of sight. What came after it moves up over
    // its place, and still comes after it.
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "dismiss");
    keyboardPress(harness, Qt::Key_Return);
    ASSERT_FALSE(keyboardItemNamed(harness, "dismiss")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "after"; })) << keyboardFocusName(harness);
}

// The names of the parts a screen reader was told have the focus, in order.
QStringList& keyboardFocusNews() {
    static QStringList names;
    return names;
}
void keyboardRecordFocus(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus) return;
    if (QAccessibleInterface* iface = event->accessibleInterface()) keyboardFocusNews() << iface->text(QAccessible::Name);
}

// While the keys rest on an off control, a screen reader hears that control has the
// focus (after the part around it that holds the window's focus meanwhile), and its
// state says so; once the keys leave it, or it is on again, it says what is so.
TEST(FocusRoad, AScreenReaderHearsWhereTheKeysRest) {
    struct Listening {
        Listening() : previous(QAccessible::installUpdateHandler(&keyboardRecordFocus)) {
            setAccessibilityActive(true);
            keyboardFocusNews().clear();
        }
        ~Listening() {
            QAccessible::installUpdateHandler(previous);
            setAccessibilityActive(false);
        }
        QAccessible::UpdateHandler previous;
    } listening;
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property int count: 1
    color: VLPalette.night
    Item {
        x: 10; y: 10; width: 200; height: 60
        Accessible.role: Accessible.SpinBox
        Accessible.name: "Questions"
        Row {
            spacing: 10
            StepperCircleButton { objectName: "fewer"; symbol: "minus"; Accessible.name: "Fewer"; enabled: root.count > 0; onClicked: root.count-- }
            StepperCircleButton { objectName: "more"; symbol: "plus"; Accessible.name: "More"; onClicked: root.count++ }
        }
    }
}
)", QSize(300, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    FocusRoad* road = FocusRoad::of(harness.window());
    const auto focusedState = [&](const char* name) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(keyboardItemNamed(harness, name));
        return iface && iface->state().focused;
    };
    const auto lastNews = [] { return keyboardFocusNews().value(keyboardFocusNews().size() - 1).toStdString(); };
    const auto restOnFewer = [&] {
        root->setProperty("count", 1);
        for (int i = 0; i < 3 && keyboardFocusName(harness) != "fewer"; ++i) keyboardPress(harness, Qt::Key_Backtab);
        ASSERT_EQ(keyboardFocusName(harness), "fewer");
        keyboardPress(harness, Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return road->parkedItem() == keyboardItemNamed(harness, "fewer"); }))
            << keyboardFocusName(harness);
    };

    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "fewer");
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return road->parkedItem() != nullptr; }));
    EXPECT_EQ(joined(keyboardFocusNews()), "Fewer, Questions, Fewer");
    EXPECT_TRUE(focusedState("fewer"));
    EXPECT_FALSE(focusedState("more"));
    {
        const AccessibilityTree tree(harness.window());
        const AccessibleNode* spinBox = tree.find(QAccessible::SpinBox, "Questions");
        ASSERT_NE(spinBox, nullptr) << tree.dump().toStdString();
        EXPECT_FALSE(spinBox->state.focused) << "the part around it says it has the focus too";
    }

    // On again, the control itself has the focus.
    keyboardFocusNews().clear();
    root->setProperty("count", 1);
    EXPECT_TRUE(waitUntil([&] { return lastNews() == "Fewer"; })) << joined(keyboardFocusNews());
    EXPECT_TRUE(focusedState("fewer"));

    // Tab goes on, and the control says it has the focus no more.
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return road->parkedItem() != nullptr; }));
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "more");
    EXPECT_EQ(lastNews(), "More");
    EXPECT_FALSE(focusedState("fewer"));
    EXPECT_TRUE(focusedState("more"));

    // Hidden, or left for a control clicked, it says so no more either.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "a click on another control");
        restOnFewer();
        ASSERT_TRUE(focusedState("fewer"));
        if (hide) {
            keyboardItemNamed(harness, "fewer")->setVisible(false);
            EXPECT_TRUE(waitUntil([&] { return road->parkedItem() == nullptr; }));
            EXPECT_FALSE(focusedState("fewer"));
            keyboardItemNamed(harness, "fewer")->setVisible(true);
        } else {
            QQuickItem* more = keyboardItemNamed(harness, "more");
            const QPointF middle = more->mapToScene(QPointF(more->width() / 2, more->height() / 2));
            QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
            QmlHarness::settle();
            EXPECT_TRUE(waitUntil([&] { return road->parkedItem() == nullptr; }));
            EXPECT_FALSE(focusedState("fewer"));
            EXPECT_EQ(root->property("count").toInt(), 1) << "the click missed \"More\"";
        }
    }
}

// A window closed with the keys on a control, or resting on one that is off: its items
// go after the window, and their going must not reach the road, which goes with the
// window. A road still at work would move the focus in a window being torn down (a
// crash, or a warning from the rings' bindings, which fails the test).
TEST(FocusRoad, AWindowGoesWithTheKeysOnAControl) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "resting on an off control" : "on a control");
        auto harness = std::make_unique<QmlHarness>();
        QObject* root = harness->loadInline(R"(
import QtQuick
import QtQuick.Controls.Basic
import Vornabel
ApplicationWindow {
    Loader {
        anchors.fill: parent
        sourceComponent: Item { QuietButton { objectName: "held"; text: "Held"; onClicked: enabled = false } }
    }
}
)", QSize(300, 200));
        ASSERT_NE(root, nullptr) << harness->errors().toStdString();
        const QPointer<FocusRoad> road = FocusRoad::of(harness->window());
        const QPointer<QQuickItem> held = keyboardItemNamed(*harness, "held");
        keyboardPress(*harness, Qt::Key_Tab);
        ASSERT_EQ(keyboardFocusName(*harness), "held");
        if (off) {
            keyboardPress(*harness, Qt::Key_Space);
            ASSERT_TRUE(waitUntil([&] { return road->parkedItem() == held; })) << keyboardFocusName(*harness);
        }
        harness.reset();
        QmlHarness::settle();
        EXPECT_TRUE(road.isNull()) << "the road outlived its window";
        EXPECT_TRUE(held.isNull()) << "the control outlived its window";
    }
}

// A press that hides its own control passes the keys on to the next control in Tab
// order: inside a scrolled list, read as one block, that is the list's next control,
// not the button below the list standing above where the list's content runs on.
TEST(FocusRoad, AControlHiddenByItsPressPassesTheKeysOn) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Flickable {
        width: parent.width
        height: 120
        contentHeight: column.height
        clip: true
        Column {
            id: column
            spacing: 10
            QuietButton { objectName: "take"; text: "Take"; onClicked: visible = false }
            Item { width: 10; height: 80 }
            QuietButton { objectName: "next"; text: "Next" }
        }
    }
    QuietButton { objectName: "below"; y: 130; text: "Below" }
}
)", QSize(300, 220));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "take");
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_FALSE(keyboardItemNamed(harness, "take")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "next"; })) << keyboardFocusName(harness);
}

// A control turned off inside a focus scope that hands the window's focus to another
// part of its own (the scope made again off, the part taking the focus as the count
// runs out, or given back the keys as a layer closes): nothing there holds the focus
// for the control, so the keys go on to the control after it, as Tab goes on from an
// off one, rather than seeming to rest on the control while that part has the
// window's focus and Return presses nothing. A part that is a control keeps the keys.
TEST(FocusRoad, AnOffControlWhoseScopeFocusesAnotherPartPassesTheKeysOn) {
    struct Case {
        const char* way;
        bool partIsControl;
        const char* keysEndOn;
        const char* story;
    };
    // Each case in a function of its own, so one that fails stops only itself.
    const auto check = [](const Case& c) {
        const auto& [way, partIsControl, keysEndOn, story] = c;
        SCOPED_TRACE(story);
        QmlHarness harness;
        QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property string way
    property bool partIsControl
    property int count: 1
    property string pressed
    property bool asking: false
    color: VLPalette.night
    Row {
        x: 10; y: 10; spacing: 10
        QuietButton { objectName: "before"; text: "Before" }
        Repeater {
            // Read anew on each change when the scope is to be made again.
            model: root.way === "remade" ? [root.count] : 1
            FocusScope {
                width: childrenRect.width; height: childrenRect.height
                QuietButton {
                    id: fewer
                    objectName: "fewer"; text: "Fewer"; enabled: root.count > 0
                    onClicked: root.way === "asked" ? root.asking = true : root.count--
                }
                // The part the scope gives its focus to at the fewest.
                Item {
                    objectName: "inner"; width: 1; height: 1; visible: !root.partIsControl
                    focus: !root.partIsControl && root.count === 0
                }
                QuietButton {
                    objectName: "inner"; x: fewer.width + 10; text: "Inner"; visible: root.partIsControl
                    focus: root.partIsControl && root.count === 0
                    onClicked: root.pressed = objectName
                }
            }
        }
        QuietButton { objectName: "after"; text: "After"; onClicked: root.pressed = objectName }
    }
    Rectangle {
        id: ask
        anchors.fill: parent
        color: "#80000000"
        visible: root.asking
        FocusRoad.layer: true
        onVisibleChanged: visible ? FocusRoad.enter(ask) : FocusRoad.leave(ask)
        QuietButton { objectName: "confirm"; y: 120; text: "Confirm"; onClicked: { root.count--; root.asking = false } }
    }
}
)", QSize(500, 240), {{"way", way}, {"partIsControl", partIsControl}});
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        WindowReader w(harness.window());
        ASSERT_TRUE(tabTo(w, "fewer")) << keysOn(w);
        w.press(Qt::Key_Space);
        if (root->property("asking").toBool()) {
            ASSERT_TRUE(keysReach(w, "confirm")) << keysOn(w);
            w.press(Qt::Key_Space);
        }
        ASSERT_TRUE(waitUntil([&] { return root->property("count").toInt() == 0; }));
        EXPECT_TRUE(keysReach(w, keysEndOn)) << keysOn(w) << ", the window's focus on "
                                             << controlName(harness.window()->activeFocusItem()).toStdString();
        QQuickItem* stop = harness.window()->activeFocusItem();
        ASSERT_TRUE(FocusRoad::isStop(stop)) << controlName(stop).toStdString();
        EXPECT_EQ(FocusRoad::of(harness.window())->keyboardItem(), stop) << "its ring does not show";
        w.press(Qt::Key_Return);
        EXPECT_TRUE(eventually([&] { return root->property("pressed").toString().toStdString(); },
                               std::string(keysEndOn)))
            << "Return reached another control, or none";
        EXPECT_EQ(ringProblem(w, stop).toStdString(), "");
    };
    for (const Case& c : {Case{"remade", false, "after", "its scope is made again with the control off"},
                          Case{"taken", false, "after", "the other part takes the focus as the control turns off"},
                          Case{"asked", false, "after", "a layer closing gives the keys back to the control, now off"},
                          Case{"remade", true, "inner", "made again, the scope focuses a control of its own"}})
        check(c);
}

// A control the keys reached stays in view while what comes in later above it pushes
// it down; once the wheel has moved the page, the page stays where the wheel left it.
TEST(FocusRoad, TheKeysControlStaysInViewWhileItsPageSettles) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property real above: 40
    color: VLPalette.night
    Flickable {
        objectName: "page"
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            QuietButton { objectName: "top"; text: "Top" }
            Item { width: 10; height: root.above }
            QuietButton { objectName: "bottom"; text: "Bottom" }
        }
    }
}
)", QSize(300, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    WindowReader w(harness.window());
    QQuickItem* bottom = keyboardItemNamed(harness, "bottom");
    const auto inView = [&] {
        const QRectF box = WindowReader::windowRect(bottom);
        return box.top() >= 0 && box.bottom() <= harness.window()->height();
    };
    keyboardPress(harness, Qt::Key_Tab);
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "bottom");
    ASSERT_TRUE(waitUntil(inView));
    QQuickItem* page = keyboardItemNamed(harness, "page");
    root->setProperty("above", 400);
    ASSERT_TRUE(waitUntil([&] { return page->property("contentHeight").toDouble() > 500; }));
    EXPECT_TRUE(waitUntil(inView)) << "the control was left where the page grew";

    // The wheel takes over: the page no longer follows the control.
    w.wheel(QPointF(150, 100), 3);
    ASSERT_TRUE(waitUntil([&] { return !page->property("moving").toBool(); }));
    const double scrolled = page->property("contentY").toDouble();
    int frames = 0;
    const auto counting = QObject::connect(harness.window(), &QQuickWindow::afterAnimating, [&] { ++frames; });
    root->setProperty("above", 200);
    EXPECT_TRUE(waitUntil([&] { return frames >= 2; })) << "no frame came after the page changed";
    QObject::disconnect(counting);
    EXPECT_EQ(page->property("contentY").toDouble(), scrolled);
}

// A layer that asks for the keys as it is made, before it stands in a window, has them
// once it does.
TEST(FocusRoad, ALayerMadeOpenTakesTheKeysOnceInTheWindow) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    QuietButton { objectName: "under"; text: "Under" }
    Item {
        id: layer
        anchors.fill: parent
        FocusRoad.layer: true
        QuietButton { objectName: "inside"; y: 80; text: "Inside" }
        Component.onCompleted: FocusRoad.enter(layer)
    }
}
)", QSize(300, 220));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "inside"; })) << keyboardFocusName(harness);
}

// The road knows when the keys gave the focus: after Tab and the keys that press,
// not after a mouse click, which leaves the focus where it was.
TEST(FocusRoad, TheKeysFocusEndsWithAMouseClickAndComesBackWithAKey) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    QuietButton { objectName: "button"; x: 10; y: 10; text: "Button" }
}
)", QSize(300, 300));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    FocusRoad* road = FocusRoad::of(harness.window());
    QQuickItem* button = keyboardItemNamed(harness, "button");
    EXPECT_EQ(road->keyboardItem(), nullptr);
    keyboardPress(harness, Qt::Key_Tab);
    EXPECT_EQ(road->keyboardItem(), button);
    QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
    QmlHarness::settle();
    EXPECT_EQ(harness.window()->activeFocusItem(), button);
    EXPECT_EQ(road->keyboardItem(), nullptr);
    keyboardPress(harness, Qt::Key_Escape);
    EXPECT_EQ(road->keyboardItem(), button);
}

// A walk checking rings clicks beside each control; when that click closes what holds
// the control, the walk says so and goes on.
TEST(KeyboardWalk, AControlAClickElsewhereTakesAwayIsReported) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    QuietButton { objectName: "stays"; x: 10; y: 10; text: "Stays" }
    MouseArea { anchors.fill: parent; z: -1; onClicked: panel.active = false }
    Loader { id: panel; x: 10; y: 100; sourceComponent: QuietButton { objectName: "goes"; text: "Goes" } }
}
)", QSize(300, 300));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    WindowReader w(harness.window());
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "stays");
    const TabWalk walk = tabWalk(w, {.checkRings = true, .limit = 4});
    ASSERT_GE(walk.stops.size(), 1u);
    EXPECT_EQ(walk.stops[0].name.toStdString(), "goes");
    EXPECT_EQ(walk.stops[0].ringProblem.toStdString(), "the control went away after a click elsewhere");
}

// Every control of the kit, and a custom item made pressable, takes the focus by Tab
// in reading order and draws its ring for the keys only.
TEST(ControlKit, EveryControlTakesTheFocusByTabAndDrawsItsRing) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property int activations: 0
    color: VLPalette.night
    Grid {
        x: 24; y: 24; columns: 3; columnSpacing: 28; rowSpacing: 28
        HeroButton { objectName: "hero"; text: "Launch" }
        SecondaryButton { objectName: "secondary"; text: "Shop" }
        QuietButton { objectName: "quiet"; text: "Not now" }
        QuietCircleButton { objectName: "circle"; symbol: "xmark" }
        StepperCircleButton { objectName: "stepper"; symbol: "plus" }
        QuietChipButton { objectName: "chip"; text: "Shield"; symbol: "shield.fill" }
        VornabelTextField { objectName: "field"; width: 180; title: "Name" }
        GameMenuItem { objectName: "menuItem"; text: "Open Profile"; width: 180 }
        Pressable {
            objectName: "card"
            width: 160; height: 90
            onActivated: root.activations++
            Rectangle { anchors.fill: parent; radius: 22; color: VLPalette.dusk }
        }
    }
}
)", QSize(640, 420));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    WindowReader w(harness.window());
    const TabWalk walk = tabWalk(w, {.checkRings = true});
    EXPECT_TRUE(walk.cameBack);
    EXPECT_EQ(joined(walk.names()), "hero, secondary, quiet, circle, stepper, chip, field, menuItem, card");
    for (const TabStop& stop : walk.stops)
        EXPECT_EQ(stop.ringProblem.toStdString(), "") << stop.name.toStdString();

    // The pressable item answers the press keys.
    keyboardPress(harness, Qt::Key_Backtab);
    ASSERT_EQ(keyboardFocusName(harness), "card");
    harness.savePng(harness.grab(), "controls", "focus-ring-card");
    keyboardPress(harness, Qt::Key_Return);
    keyboardPress(harness, Qt::Key_Space);
    EXPECT_EQ(root->property("activations").toInt(), 2);
}

// An alert takes the keys on its field or first button and keeps Tab inside; Return
// presses the focused button; Escape its cancel button, or its only one; closing it
// gives the keys back to the control that opened it.
TEST(AlertBox, TakesTheKeysAndGivesThemBack) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property var pressed: []
    color: VLPalette.night
    QuietButton { objectName: "ask"; x: 10; y: 10; text: "Ask"; onClicked: question.open = true }
    QuietButton { objectName: "tell"; x: 10; y: 90; text: "Tell"; onClicked: notice.open = true }
    AlertBox {
        id: question
        anchors.fill: parent
        title: "Grown-ups Only"
        hasField: true
        buttons: [{ text: "Delete", role: "destructive" }, { text: "Cancel", role: "cancel" }]
        onButtonClicked: (index) => { root.pressed = root.pressed.concat([index]); question.open = false }
    }
    AlertBox {
        id: notice
        anchors.fill: parent
        title: "Sign In Failed"
        buttons: [{ text: "OK", role: "default" }]
        onButtonClicked: (index) => { root.pressed = root.pressed.concat(["ok"]); notice.open = false }
    }
}
)", QSize(420, 420));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    const auto pressed = [&] { return root->property("pressed").toList(); };

    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "ask");
    keyboardPress(harness, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "alertField"; })) << keyboardFocusName(harness);
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        keyboardPress(harness, Qt::Key_Tab);
        reached << QString::fromStdString(keyboardFocusName(harness));
    }
    EXPECT_EQ(joined(reached), "Delete, Cancel, alertField");
    keyboardPress(harness, Qt::Key_Backtab);
    keyboardPress(harness, Qt::Key_Return);
    EXPECT_EQ(pressed(), QVariantList({1})) << "Return presses the focused Cancel, not the default";
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "ask"; })) << keyboardFocusName(harness);

    keyboardPress(harness, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "alertField"; }));
    keyboardPress(harness, Qt::Key_Escape);
    EXPECT_EQ(pressed(), QVariantList({1, 1}));

    // Return in the field presses the default button, once.
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "ask"; }));
    keyboardPress(harness, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "alertField"; }));
    QTest::keyClick(harness.window(), '7');
    keyboardPress(harness, Qt::Key_Return);
    EXPECT_EQ(pressed(), QVariantList({1, 1, 0}));

    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "ask"; }));
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "tell");
    keyboardPress(harness, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "OK"; })) << keyboardFocusName(harness);
    keyboardPress(harness, Qt::Key_Escape);
    EXPECT_EQ(pressed(), QVariantList({1, 1, 0, "ok"})) << "Escape closes an alert with one button";
    EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "tell"; })) << keyboardFocusName(harness);
}

// An alert that follows another (a wrong answer's "That's Not Right") opens from inside
// the first one, on the same change that closes it, in either order: closing it gives the
// keys back to the control that opened the first. When an answer takes that control away
// with the alert, the keys go to the control standing in its place, or the one before it
// when it was the last, not back to the page's first control.
TEST(AlertBox, AnAlertThatFollowsAnotherGivesTheKeysBackToWhereTheFirstOpened) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property bool asking: false
    property bool failing: false
    property bool failureFirst: true
    property string askedFor
    color: VLPalette.night
    function answer(index) {
        if (index === 0) {
            if (root.failureFirst) { root.failing = true; root.asking = false }
            else { root.asking = false; root.failing = true }
        } else {
            root.asking = false
            for (let i = 0; i < rows.count; ++i) if (rows.get(i).name === root.askedFor) rows.remove(i)
        }
    }
    QuietButton { objectName: "top"; x: 10; y: 10; text: "Top"; FocusRoad.first: true }
    Column {
        x: 10; y: 80; spacing: 8
        Repeater {
            model: ListModel { id: rows; ListElement { name: "A" } ListElement { name: "B" } ListElement { name: "C" } }
            QuietButton {
                required property string name
                objectName: name
                text: name
                onClicked: { root.askedFor = name; root.asking = true }
            }
        }
    }
    AlertBox {
        anchors.fill: parent
        open: root.asking
        title: "Grown-ups Only"
        buttons: [{ text: "Wrong", role: "default" }, { text: "Right", role: "destructive" }]
        onButtonClicked: (index) => root.answer(index)
    }
    AlertBox {
        anchors.fill: parent
        open: root.failing
        title: "That\u2019s Not Right"
        buttons: [{ text: "OK", role: "cancel" }]
        onButtonClicked: root.failing = false
    }
}
)", QSize(400, 400));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();

    struct Case {
        const char* what;
        const char* row;
        bool right;
        bool failureFirst;
        const char* keysBackOn;
    };
    const std::vector<Case> cases = {
        {"wrong, the failure opening first", "B", false, true, "B"},
        {"wrong, the question closing first", "B", false, false, "B"},
        {"right on the last row", "C", true, false, "B"},
        {"right on the first row", "A", true, false, "B"},
    };
    for (const Case& c : cases) {
        root->setProperty("failureFirst", c.failureFirst);
        for (int i = 0; i < 8 && keyboardFocusName(harness) != c.row; ++i) keyboardPress(harness, Qt::Key_Tab);
        ASSERT_EQ(keyboardFocusName(harness), c.row) << c.what;
        keyboardPress(harness, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "Wrong"; })) << c.what << ": " << keyboardFocusName(harness);
        if (c.right) keyboardPress(harness, Qt::Key_Tab);
        keyboardPress(harness, Qt::Key_Return);
        if (!c.right) {
            ASSERT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == "OK"; })) << c.what << ": " << keyboardFocusName(harness);
            keyboardPress(harness, Qt::Key_Return);
        }
        EXPECT_TRUE(waitUntil([&] { return keyboardFocusName(harness) == c.keysBackOn; })) << c.what << ": " << keyboardFocusName(harness);
        QmlHarness::settle();
        EXPECT_EQ(keyboardFocusName(harness), c.keysBackOn) << c.what;
        EXPECT_FALSE(root->property("asking").toBool() || root->property("failing").toBool()) << c.what;
    }
}

// Keys no control takes scroll the area around the focus as the root view asks: on whole
// pixels whatever the view's height, within the area's margins (the start a top margin
// adds, the end a bottom margin adds), and an area that overflows by its margins alone
// scrolls too.
TEST(FocusRoad, TheKeysScrollAnAreaOnWholePixelsWithinItsMargins) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: root
    property real contentSide: 300.6
    property real margin: 12
    color: VLPalette.night
    Keys.onPressed: (event) => {
        if (FocusRoad.scrollFor(Window.activeFocusItem, event.key)) event.accepted = true
    }
    Flickable {
        objectName: "area"
        y: 20
        width: 300
        height: 101
        topMargin: root.margin
        bottomMargin: root.margin + 8
        contentHeight: root.contentSide
        clip: true
        QuietButton { objectName: "inside"; text: "Inside" }
    }
}
)", QSize(300, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QQuickItem* area = keyboardItemNamed(harness, "area");
    keyboardPress(harness, Qt::Key_Tab);
    ASSERT_EQ(keyboardFocusName(harness), "inside");
    const auto scrolled = [&] { return area->property("contentY").toDouble(); };

    struct Case {
        const char* what;
        double contentSide;
        double margin;
        std::vector<Qt::Key> keys;
        double expected;
    };
    // The view is 101 high: Page Down and Page Up move by 90.9, Up and Down by 48.
    const std::vector<Case> cases = {
        {"Home: the top margin shows", 300.6, 12, {Qt::Key_Home}, -12},
        {"Page Down from the top", 300.6, 12, {Qt::Key_Home, Qt::Key_PageDown}, 79},
        {"Page Down twice", 300.6, 12, {Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown}, 170},
        {"End: the bottom margin shows, the end rounded down", 300.6, 12, {Qt::Key_End}, 219},
        {"Page Up from the end", 300.6, 12, {Qt::Key_End, Qt::Key_PageUp}, 128},
        {"Down stops at the end", 300.6, 12, {Qt::Key_End, Qt::Key_Down}, 219},
        {"Up stops at the start", 300.6, 12, {Qt::Key_Home, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, -12},
        {"content that fits, margins that do not: End", 80, 15, {Qt::Key_End}, 2},
        {"content that fits, margins that do not: Home", 80, 15, {Qt::Key_End, Qt::Key_Home}, -15},
    };
    for (const Case& c : cases) {
        root->setProperty("contentSide", c.contentSide);
        root->setProperty("margin", c.margin);
        area->setProperty("contentY", 0);
        for (const Qt::Key key : c.keys) keyboardPress(harness, key);
        EXPECT_EQ(scrolled(), c.expected) << c.what;
        EXPECT_EQ(keyboardFocusName(harness), "inside") << c.what;
    }
}

}  // namespace
}  // namespace vornabel::test
