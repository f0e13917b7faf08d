/*
 * Helpers for the keyboard tests: one call runs a Tab walk and turns every fault it finds into one
 * line of text, saving the order and a picture on the way. Another lists the shown items under an
 * item whose names start with a prefix. Another presses a key until a named control holds the
 * focus. The counter is an event filter on a window that counts mouse and wheel events, starting
 * when it is built.
 */
#include "tests/Vornabel/Screens/GrownUps/GrownUpsKeys.hpp"

#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QSet>

#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

std::string walkProblems(WindowReader& w, const QStringList& expected, const QString& shot) {
    QStringList problems;
    // A window that never settles is noted, but the walk still runs, so one call reports every
    // problem.
    if (!w.waitStill()) problems << QStringLiteral("the window never stood still");
    const TabWalk walk = tabWalk(w, {.checkRings = true});
    const QStringList names = walk.names();
    if (!walk.cameBack) problems << QStringLiteral("the focus never came back: ") + names.join(", ");
    // A control reached twice puts one pointer in the set for two stops: 5 stops over 4 items
    // gives a set of 4, not 5.
    QSet<const QQuickItem*> items;
    for (const TabStop& stop : walk.stops) items.insert(stop.item.data());
    if (static_cast<std::size_t>(items.size()) != walk.stops.size())
        problems << QStringLiteral("a control came twice: ") + names.join(", ");
    // Sorted lists compare what was reached against what is expected, counting repeats but
    // ignoring order; readingOrderProblems judges the order.
    QStringList found = names;
    QStringList wanted = expected;
    found.sort();
    wanted.sort();
    if (found != wanted) problems << QStringLiteral("reached %1, the screen shows %2").arg(found.join(", "), wanted.join(", "));
    problems << readingOrderProblems(walk);
    for (const TabStop& stop : walk.stops)
        if (!stop.ringProblem.isEmpty()) problems << stop.name + ": " + stop.ringProblem;

    QFile order(QString::fromStdString((outputFolder("keyboard") / (shot.toStdString() + ".txt")).string()));
    // When the file can't be opened, nothing is written and the problems are still returned.
    if (order.open(QIODevice::WriteOnly | QIODevice::Truncate)) order.write(names.join('\n').toUtf8() + '\n');
    // The last ring check clicked beside the control: Shift+Tab and Tab bring the ring back.
    w.press(Qt::Key_Backtab);
    w.press(Qt::Key_Tab);
    // Waits for the window to settle so the picture shows the ring where it rests.
    w.waitStill();
    w.shoot("keyboard", shot);
    // No problems give an empty list, which joins to an empty string.
    return problems.join('\n').toStdString();
}

QStringList shownNamedUnder(const QQuickItem* item, const QString& prefix) {
    QStringList names;
    // A hidden or nearly transparent item cuts off its whole subtree, so the children of a hidden
    // panel are never listed.
    if (!item || !item->isVisible() || item->opacity() < 0.01) return names;
    if (item->objectName().startsWith(prefix)) names << item->objectName();
    // Depth first, each parent before its children, in childItems order.
    for (const QQuickItem* child : item->childItems()) names << shownNamedUnder(child, prefix);
    return names;
}

std::string keysOn(const WindowReader& w) { return controlName(focused(w)).toStdString(); }

bool tabUntil(WindowReader& w, const QString& name, Qt::Key key) {
    // Focus is checked before each press, so a control that already holds the keys returns true
    // with no press. Sixty presses at most, and the focus after the last press is not checked.
    for (int i = 0; i < 60; ++i) {
        if (controlName(focused(w)) == name) return true;
        w.press(key);
    }
    return false;
}

MouseEventCounter::MouseEventCounter(QWindow* window) { window->installEventFilter(this); }

bool MouseEventCounter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
    }
    // False lets each event go on to the window, so the counter only watches.
    return false;
}

}  // namespace vornabel::test
