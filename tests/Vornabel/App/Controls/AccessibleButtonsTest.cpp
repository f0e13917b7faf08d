// Assistive technology presses the game's buttons as a mouse click does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include "support/quick/QmlHarness.hpp"

using vornabel::test::QmlHarness;

namespace {

// Asks the item's accessible interface for one of its actions, as a screen reader does.
bool runAction(QObject* root, const char* name, const QString& action) {
    // Looks the item up by objectName and returns false when it is missing, so the caller's
    // assertion names the control.
    auto* item = root->findChild<QQuickItem*>(name);
    if (!item) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    // Returns false without acting when the item has no accessible interface or action interface,
    // or lacks the named action.
    if (!iface || !iface->actionInterface() || !iface->actionInterface()->actionNames().contains(action)) return false;
    iface->actionInterface()->doAction(action);
    return true;
}

}  // namespace

TEST(AccessibleButtons, APressClicksTheButtonOnceAndOnlyWhenItIsOn) {
    // Accessibility is switched on for this test only and off again at its end, so later tests in
    // the process start without it.
    QAccessible::setActive(true);
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import QtQuick.Controls.Basic
import Vornabel
Column {
    property var log: []
    function note(what) { log = log.concat([what]) }
    HeroButton { objectName: "hero"; text: "Save"; onClicked: note("hero") }
    QuietButton { objectName: "off"; text: "Cancel"; enabled: false; onClicked: note("off") }
    SecondaryButton { objectName: "own"; text: "Own"; onClicked: note("own clicked"); Accessible.onPressAction: note("own press") }
    Switch { objectName: "switch"; text: "Sounds"; onToggled: note("toggled " + checked) }
    QuietChipButton { objectName: "acting"; text: "Act"; action: Action { onTriggered: note("action") } }
}
)", QSize(300, 500));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // Lets the loaded controls finish their first layout and bindings before any action is sent.
    QmlHarness::settle(20);
    const auto log = [&] { return root->property("log").toStringList(); };

    // The disabled "off" button adds nothing. "own" handles the press itself, so no click follows.
    // The switch is toggled twice, logging true and then false.
    const struct {
        const char* name;
        QString action;
        QStringList adds;  // what the press adds to the log
    } cases[] = {
        {"hero", QAccessibleActionInterface::pressAction(), {"hero"}},
        {"off", QAccessibleActionInterface::pressAction(), {}},
        // An item that takes the press itself is not clicked as well.
        {"own", QAccessibleActionInterface::pressAction(), {"own press"}},
        {"switch", QAccessibleActionInterface::toggleAction(), {"toggled true"}},
        {"switch", QAccessibleActionInterface::toggleAction(), {"toggled false"}},
        {"acting", QAccessibleActionInterface::pressAction(), {"action"}},
    };
    for (const auto& c : cases) {
        // Only the entries this action appends are compared, by cutting off the log as it stood
        // before.
        const QStringList before = log();
        ASSERT_TRUE(runAction(root, c.name, c.action)) << c.name << " offers no " << c.action.toStdString();
        QmlHarness::settle(20);
        EXPECT_EQ(log().mid(before.size()), c.adds) << c.name << " " << c.action.toStdString();
    }
    QAccessible::setActive(false);
}
