/*
 * Collects a Quick window's accessibility interfaces once, depth first from the window, into a
 * flat list of nodes that each keep their role, texts, state, item object name and depth. Every
 * query then scans that stored list in walk order, so a change to the window shows only in a newly
 * built tree. Lookups and shown() skip invisible nodes but keep offscreen ones.
 */
#include "support/quick/AccessibilityTree.hpp"

#include <QMetaEnum>
#include <QQuickItem>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace vornabel::test {

void setAccessibilityActive(bool active) {
    // Offscreen has no bridge that would switch it on; the platform's switch is what items ask.
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = platform->accessibility()) accessibility->setActive(active);
    }
}

QString roleName(QAccessible::Role role) {
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    // A role with no key in the enum prints as bare hex, so a value of 0x40 reads "40".
    return key ? QString::fromLatin1(key) : QString::number(role, 16);
}

AccessibilityTree::AccessibilityTree(QQuickWindow* window) {
    if (!window) return;
    // The window's own interface is recorded at depth 0; its children start at 1.
    walk(QAccessible::queryAccessibleInterface(window), 0);
}

void AccessibilityTree::walk(QAccessibleInterface* iface, int depth) {
    // Deep enough for any screen; a cycle in the tree would otherwise never end.
    if (!iface || !iface->isValid() || depth > 200) return;
    AccessibleNode node;
    node.iface = iface;
    node.role = iface->role();
    node.name = iface->text(QAccessible::Name);
    node.description = iface->text(QAccessible::Description);
    node.value = iface->text(QAccessible::Value);
    node.state = iface->state();
    // Each node is appended before its children, so a parent always precedes its subtree and every
    // node of a subtree comes before its next sibling.
    node.depth = depth;
    if (QObject* object = iface->object()) node.objectName = object->objectName();
    nodes_ << node;
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) walk(iface->child(i), depth + 1);
}

QList<AccessibleNode> AccessibilityTree::shown() const {
    QList<AccessibleNode> result;
    for (const auto& node : nodes_) {
        if (!node.state.invisible) result << node;
    }
    return result;
}

// The returned pointer points into nodes_, which only the constructor fills, so it stays valid for
// the tree's lifetime.
const AccessibleNode* AccessibilityTree::find(QAccessible::Role role, const QString& name) const {
    for (const auto& node : nodes_) {
        if (node.role == role && node.name == name && !node.state.invisible) return &node;
    }
    return nullptr;
}

const AccessibleNode* AccessibilityTree::named(const QString& name) const {
    for (const auto& node : nodes_) {
        if (node.name == name && !node.state.invisible) return &node;
    }
    return nullptr;
}

const AccessibleNode* AccessibilityTree::withObjectName(const QString& objectName) const {
    for (const auto& node : nodes_) {
        if (node.objectName == objectName && !node.state.invisible) return &node;
    }
    return nullptr;
}

const AccessibleNode* AccessibilityTree::focused() const {
    const AccessibleNode* found = nullptr;
    for (const auto& node : nodes_) {
        // The strict greater-than keeps the first of equally deep nodes. A focused list at depth 3
        // with a focused row at depth 4 yields the row.
        if (node.state.focused && !node.state.invisible && (!found || node.depth > found->depth)) found = &node;
    }
    return found;
}

QString AccessibilityTree::dump() const {
    QString out;
    for (const auto& node : nodes_) {
        // Two spaces per level: a node at depth 3 starts with six spaces.
        out += QString(node.depth * 2, QLatin1Char(' '));
        if (node.state.invisible) out += QStringLiteral("(invisible) ");
        if (node.state.offscreen) out += QStringLiteral("(offscreen) ");
        if (node.state.focused) out += QStringLiteral("(focused) ");
        out += roleName(node.role) + QStringLiteral(" \"") + node.name +
               QLatin1Char('"');
        if (!node.description.isEmpty()) out += QStringLiteral(" (") + node.description + QLatin1Char(')');
        if (!node.value.isEmpty()) out += QStringLiteral(" =") + node.value;
        if (!node.objectName.isEmpty()) out += QStringLiteral(" [") + node.objectName + QLatin1Char(']');
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace vornabel::test
