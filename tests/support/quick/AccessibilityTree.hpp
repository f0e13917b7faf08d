// Reads a window as a screen reader does: the accessibility interfaces Qt builds
// for its items, walked from the window down.
#pragma once

#include <QAccessible>
#include <QList>
#include <QQuickWindow>
#include <QString>

namespace vornabel::test {

struct AccessibleNode {
    QAccessibleInterface* iface = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
    QAccessible::State state;
    QString objectName;  // of the item behind the interface
    int depth = 0;
};

// Turns the accessibility layer on, as an assistive technology does when it connects
// (items made while it is on get their roles), or off again.
void setAccessibilityActive(bool active);

// Short names of roles, for messages and tables.
[[nodiscard]] QString roleName(QAccessible::Role role);

class AccessibilityTree {
public:
    // Walks every interface under the window, depth first in the tree's own order.
    explicit AccessibilityTree(QQuickWindow* window);

    [[nodiscard]] const QList<AccessibleNode>& nodes() const { return nodes_; }
    // Nodes a screen reader reads: not invisible (offscreen ones are there to scroll to).
    [[nodiscard]] QList<AccessibleNode> shown() const;
    // The first shown node with this role and exactly this name, or null.
    [[nodiscard]] const AccessibleNode* find(QAccessible::Role role, const QString& name) const;
    // The first shown node with this exact name, whatever its role, or null.
    [[nodiscard]] const AccessibleNode* named(const QString& name) const;
    // The first shown node whose item has this object name, or null.
    [[nodiscard]] const AccessibleNode* withObjectName(const QString& objectName) const;
    // The shown node whose state says it has the focus, as a screen reader asks; the
    // innermost of several (a list and its current row). Null when none says so.
    [[nodiscard]] const AccessibleNode* focused() const;
    // One line per node, indented by depth, with its role, "name", (description), =value,
    // [objectName], and whether it is invisible or offscreen.
    [[nodiscard]] QString dump() const;

private:
    void walk(QAccessibleInterface* iface, int depth);
    QList<AccessibleNode> nodes_;
};

}  // namespace vornabel::test
