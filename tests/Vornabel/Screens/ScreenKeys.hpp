// Keyboard checks the launch pad, mission and award tests share: one screen's Tab
// walk judged as a person judges it, the way to a named control, and a count of
// the mouse events that reached the window.
#pragma once

#include <QEvent>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QWindow>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>

#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {

// Counts the mouse and wheel events that reach a window.
class WindowMouseCount : public QObject {
public:
    explicit WindowMouseCount(QWindow* window) { window->installEventFilter(this); }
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

inline std::string keysOn(const WindowReader& w) { return controlName(focused(w)).toStdString(); }

// Waits until the named control holds the keys' focus.
inline bool keysReach(const WindowReader& w, const QString& name) {
    return waitUntil([&] { return controlName(focused(w)) == name; });
}

// Tab (or Shift+Tab) until the named control has the focus; false if a round passes without it.
inline bool tabToControl(WindowReader& w, const QString& name, Qt::Key key = Qt::Key_Tab) {
    for (int i = 0; i < 60; ++i) {
        if (controlName(focused(w)) == name) return true;
        w.press(key);
    }
    return false;
}

// An explorer in the store, seen by the chooser at once.
inline Profile storeKeysExplorer(StoreContext& store, const std::string& name, std::int64_t setSize = 30) {
    Profile p;
    p.id = quorin::Uuid::random();
    p.name = name;
    p.avatarSymbolName = "owl";
    p.setSize = setSize;
    p.maxFactor = 8;
    p.save(store);
    return p;
}

// From the chooser, with keys alone: Tab to the explorer's card and Return; her launch pad is up.
inline void openLaunchPadByKeys(WindowReader& w, const QString& name) {
    const QString card = QStringLiteral("chooser.card.") + name;
    ASSERT_TRUE(waitUntil([&] { return w.named(card) != nullptr && focused(w) != nullptr; })) << keysOn(w);
    ASSERT_TRUE(tabToControl(w, card)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; })) << w.texts().join(" | ").toStdString();
    w.settle();
}

inline std::string sortedNames(QStringList names) {
    names.sort();
    return names.join(", ").toStdString();
}

// One screen's walk: Tab comes back round, reaches every control named in `expected`
// once and nothing else, in reading order, each drawing its ring for the keys and not
// after a click elsewhere (at `idleClick` when given); the window is shot with the ring
// on a control. Returns the walk for what a test checks further.
inline TabWalk expectScreenWalk(WindowReader& w, const QStringList& expected, const QString& screen, double side,
                                std::optional<QPointF> idleClick = std::nullopt) {
    EXPECT_TRUE(w.waitStill()) << screen.toStdString();
    const TabWalk walk = tabWalk(w, {.checkRings = true, .idleClick = idleClick});
    const QStringList names = walk.names();
    const std::string where = screen.toStdString() + " at " + std::to_string(int(side)) + ": ";
    EXPECT_TRUE(walk.cameBack) << where << names.join(", ").toStdString();
    EXPECT_EQ(static_cast<std::size_t>(QSet<QString>(names.begin(), names.end()).size()), walk.stops.size())
        << where << "a control came twice: " << names.join(", ").toStdString();
    EXPECT_EQ(sortedNames(names), sortedNames(expected)) << where;
    EXPECT_EQ(readingOrderProblems(walk).join("\n").toStdString(), "") << where << names.join(", ").toStdString();
    for (const TabStop& stop : walk.stops)
        EXPECT_EQ(stop.ringProblem.toStdString(), "") << where << stop.name.toStdString();
    // The ring check's last click ended the keys' focus: Shift+Tab and Tab bring it back for the picture.
    w.press(Qt::Key_Backtab);
    w.press(Qt::Key_Tab);
    w.waitStill();
    w.shoot("keyboard", QStringLiteral("%1-%2").arg(screen).arg(side));
    std::cout << "[ walk     ] " << where << names.join(" > ").toStdString() << std::endl;
    return walk;
}

}  // namespace vornabel::test
