/*
 * Registers a Qt accessibility factory that wraps each Quick Controls button in AccessibleButton,
 * whose press and toggle actions click the button.
 */
#include "Vornabel/App/Controls/AccessibleButtons.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <private/qaccessiblequickitem_p.h>
#include <private/qquickaccessibleattached_p.h>

namespace vornabel {
namespace {

class AccessibleButton final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    void doAction(const QString& name) override {
        // Any other action keeps the base behaviour.
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleQuickItem::doAction(name);
            return;
        }
        QQuickItem* button = item();
        // An item's own handler that reports success ends the action here.
        if (auto* attached = QQuickAccessibleAttached::attachedProperties(button); attached && attached->doAction(name))
            return;  // the item handles it itself
        // Disabled or hidden buttons ignore the request.
        if (!button->isEnabled() || !button->isVisible()) return;
        if (auto* action = button->property("action").value<QObject*>()) {
            // A button with an action triggers it, with the button as source, and emits no
            // clicked.
            QMetaObject::invokeMethod(action, "trigger", Q_ARG(QObject*, button));
            return;
        }
        if (button->property("checkable").toBool()) {
            // Toggle first, then toggled, then clicked below.
            QMetaObject::invokeMethod(button, "toggle");
            QMetaObject::invokeMethod(button, "toggled");
        }
        QMetaObject::invokeMethod(button, "clicked");
    }
};

QAccessibleInterface* accessibleButtonFactory(const QString&, QObject* object) {
    if (object && object->inherits("QQuickAbstractButton"))
        return new AccessibleButton(static_cast<QQuickItem*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleButtons() {
    // The static initializer runs once, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleButtonFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vornabel
