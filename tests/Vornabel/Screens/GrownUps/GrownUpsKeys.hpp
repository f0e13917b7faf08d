// What the keyboard tests of the grown-ups family share: a screen's Tab walk
// judged in one go, the way to a control by Tab, and a count of the mouse
// events that reach the window in a keys-only test.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QWindow>
#include <string>

#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {

// What is wrong with a Tab walk round the window's top layer, one line each (empty
// when nothing is): the focus came back to where it started, every control in
// `expected` (object names; a name twice for two controls of that name) was reached
// once and nothing else, in reading order, each drawing its ring for the keys and not
// after a click elsewhere. The order found goes to test-output/keyboard/<shot>.txt,
// and a picture with the ring on the last control to <shot>.png.
std::string walkProblems(WindowReader& w, const QStringList& expected, const QString& shot);

// The object names of the shown items under `item` that start with the prefix, in
// the order they were made, on screen or scrolled away.
QStringList shownNamedUnder(const QQuickItem* item, const QString& prefix);

// The name of the control holding the keys.
std::string keysOn(const WindowReader& w);

// Tab (or Shift+Tab) until the named control holds the keys; false when a round
// passes without it.
bool tabUntil(WindowReader& w, const QString& name, Qt::Key key = Qt::Key_Tab);

// Counts the mouse and wheel events that reach a window from when it is made.
class MouseEventCounter : public QObject {
public:
    explicit MouseEventCounter(QWindow* window);
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vornabel::test
