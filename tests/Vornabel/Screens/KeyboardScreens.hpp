// What the keyboard tests of the shop, the trophy case and the star map share: a
// Tab round checked as a person reads the screen, moving the focus to a named
// control by Tab, and a watch for mouse events on a window played by keys alone.
#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {

// Counts the mouse events that reach a window.
class MouseWatch : public QObject {
public:
    explicit MouseWatch(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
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
        return false;
    }
};

// The name of the control holding the keys.
inline std::string keysOn(const WindowReader& w) { return controlName(focused(w)).toStdString(); }

// Tab (or Shift+Tab) until the named control has the focus; false if a round passes without it.
inline bool tabOnTo(WindowReader& w, const QString& name, Qt::Key key = Qt::Key_Tab) {
    for (int i = 0; i < 120; ++i) {
        if (controlName(focused(w)) == name) return true;
        w.press(key);
    }
    return controlName(focused(w)) == name;
}

// Waits until the named control holds the keys.
inline bool keysComeTo(const WindowReader& w, const QString& name) {
    return waitUntil([&] { return controlName(focused(w)) == name; });
}

// The shown items under `item` whose object names start with one of the prefixes, on
// screen or scrolled away.
inline QStringList shownNamedStarting(const QQuickItem* item, const QStringList& prefixes) {
    QStringList names;
    if (!item->isVisible() || item->opacity() < 0.01) return names;
    for (const QString& prefix : prefixes)
        if (item->objectName().startsWith(prefix)) names << item->objectName();
    for (const QQuickItem* child : item->childItems()) names << shownNamedStarting(child, prefixes);
    return names;
}

// ringProblem() for a layer where a click on its dimmed edge closes it: the click that
// ends the keys' focus goes to a point given by the test, where it does nothing.
inline QString ringProblemClickingAt(WindowReader& w, QQuickItem* item, QPointF quiet) {
    const QPointer<QQuickItem> control(item);
    w.waitStill();
    const QImage keyed = ringBand(w, control);
    w.clickAt(quiet);
    w.waitStill();
    if (!control) return QStringLiteral("the control went away after a click elsewhere");
    if (focused(w) != control) return QStringLiteral("a click elsewhere took the focus to ") + controlName(focused(w));
    const QImage clicked = ringBand(w, control);
    if (keyed.size() != clicked.size()) return QStringLiteral("the control moved after a click elsewhere");
    // The measures ringProblem() uses: a pixel changed when its channels moved 96 together,
    // and a ring changes 1.2 pixels per pixel of the control's outline.
    int changed = 0;
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb a = keyed.pixel(x, y);
            const QRgb b = clicked.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96) ++changed;
        }
    }
    const QRectF box = WindowReader::windowRect(control);
    if (changed < 1.2 * 2 * (box.width() + box.height()))
        return QStringLiteral("no ring for the keys, or one left after a click: %1 pixels around it differ").arg(changed);
    return {};
}

// A Tab round of one screen, sheet or alert: every control of `expected` once and
// nothing else, in reading order, each with its ring for the keys and none after a
// click elsewhere (at `quiet` when given). The window is shot with the ring on a control.
inline void expectTabRound(WindowReader& w, QStringList expected, const QString& screen, int side,
                           std::optional<QPointF> quiet = std::nullopt) {
    SCOPED_TRACE(screen.toStdString() + " at " + std::to_string(side));
    ASSERT_TRUE(w.waitStill());
    const TabWalk walk = tabWalk(w, {.checkRings = !quiet});
    if (quiet) {
        for (const TabStop& stop : walk.stops) {
            // Tab gives each its focus by the keys again, after the last check's click.
            ASSERT_TRUE(tabOnTo(w, stop.name)) << stop.name.toStdString();
            EXPECT_EQ(ringProblemClickingAt(w, focused(w), *quiet).toStdString(), "") << stop.name.toStdString();
        }
    }
    QStringList names = walk.names();
    EXPECT_TRUE(walk.cameBack) << names.join(", ").toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
        << "a control came twice: " << names.join(", ").toStdString();
    names.sort();
    expected.sort();
    EXPECT_EQ(names.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_EQ(readingOrderProblems(walk).join("\n").toStdString(), "");
    for (const TabStop& stop : walk.stops)
        if (!quiet) EXPECT_EQ(stop.ringProblem.toStdString(), "") << stop.name.toStdString();
    // The last check's click ended the keys' focus: Shift+Tab and Tab bring the ring back.
    w.press(Qt::Key_Backtab);
    w.press(Qt::Key_Tab);
    w.waitStill();
    w.shoot("keyboard", QStringLiteral("%1-%2").arg(screen).arg(side));
}

}  // namespace vornabel::test
