// Goes through a window with the keyboard as a person does: Tab until the focus
// comes back to where it started, then checks that the controls came in reading
// order and that each one's focus ring shows for the keys and not after a click.
#pragma once

#include <QImage>
#include <QObject>
#include <QWindow>
#include <string>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// One control the walk reached, as it stood when the focus came to it.
struct TabStop {
    QPointer<QQuickItem> item;
    QString name;         // controlName() of the item
    QRectF box;           // in the window, once the focus was on it (and it was scrolled to)
    QRectF previousBox;   // the control before it, at that same moment; empty for the first
    QString ringProblem;  // what ringProblem() found, when the walk checked rings
};

struct TabWalk {
    std::vector<TabStop> stops;
    bool cameBack = false;  // the focus came back to the first control
    // Where the first control and the last one stood when the focus came back.
    QRectF backBox;
    QRectF backPreviousBox;
    [[nodiscard]] QStringList names() const;
};

struct WalkOptions {
    bool checkRings = false;  // check each control's ring on the way (ringProblem)
    // Where the ring check clicks, for a layer whose backdrop closes it on a click;
    // none: idlePoint's choice.
    std::optional<QPointF> idleClick = std::nullopt;
    int limit = 80;           // Tab presses at most
    Qt::Key key = Qt::Key_Tab;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Presses Tab until the focus comes back to the control the first press reached
// (or `limit` presses), noting each control the focus takes.
TabWalk tabWalk(WindowReader& w, const WalkOptions& options = {});

// The name a test knows a control by: its object name; for a field's input, the
// field's; else its text.
QString controlName(const QQuickItem* item);

// What is out of reading order in a walk: each control stands in the row of the one
// before it and to its right, or on a row below (a row: boxes sharing half the height
// of the lower one), as both stood when the focus came to it. A walk that came back
// is a round: it may start anywhere, and goes back up once, from the last control in
// reading order to the first.
QStringList readingOrderProblems(const TabWalk& walk);
// The same for items read where they stand now.
QStringList readingOrderProblems(const QList<QQuickItem*>& items);

// The pixels just around a control's edge, where a focus ring shows.
QImage ringBand(const WindowReader& w, const QQuickItem* item);
// A point of the window where a click does nothing: no control, field or list
// under it, away from `away`. None when the window has none.
std::optional<QPointF> idlePoint(const WindowReader& w, const QQuickItem* away = nullptr);
// For a control the keys just gave the focus: its picture around the edge differs
// clearly from the one after a mouse click elsewhere (which leaves the focus on it),
// at `idleClick` or else at idlePoint's choice. Empty when so; else what is wrong.
QString ringProblem(WindowReader& w, QQuickItem* item, std::optional<QPointF> idleClick = std::nullopt);

// The item holding the keyboard's focus (the control the keys rest on while it is
// off), or null.
QQuickItem* focused(const WindowReader& w);

// The name of the control holding the keys, for a failure message.
std::string keysOn(const WindowReader& w);
// Waits until the named control holds the keys.
bool keysReach(const WindowReader& w, const QString& name);
// Tab (or Shift+Tab) until the named control holds the keys; false when a round
// passes without it.
bool tabTo(WindowReader& w, const QString& name, Qt::Key key = Qt::Key_Tab);

// The object names of the shown items under `item` that start with one of the
// prefixes, in the order they were made, on screen or scrolled away.
QStringList shownNamedUnder(const QQuickItem* item, const QStringList& prefixes);
inline QStringList shownNamedUnder(const QQuickItem* item, const QString& prefix) {
    return shownNamedUnder(item, QStringList{prefix});
}

// What is wrong with a Tab walk round the window's top layer, one line each (empty
// when nothing is): the focus came back to where it started, every control in
// `expected` (a name twice for two controls of that name) was reached once and
// nothing else, in reading order, each drawing its ring for the keys and not after a
// click elsewhere (at `idleClick` when given, for a layer whose backdrop closes it).
// The order found goes to test-output/keyboard/<shot>.txt, and a picture with the
// ring on a control to <shot>.png.
std::string walkProblems(WindowReader& w, const QStringList& expected, const QString& shot,
                         std::optional<QPointF> idleClick = std::nullopt);
// The picture's name for a screen at a window side.
QString shotAt(const QString& screen, double side);

// Counts the mouse and wheel events that reach a window from when it is made: a
// keys-only test ends with none.
class MouseEventCounter : public QObject {
public:
    explicit MouseEventCounter(QWindow* window);
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vornabel::test
