/*
 * Checks a window's keyboard path by pressing Tab (or another key) and reading where the focus
 * lands after each press. tabWalk records each control it reaches, with its box and the box of the
 * one before it at that moment, and can run ringProblem on each stop. ringProblem compares a
 * picture of the control's edge taken while the keys hold it with one taken after a click on an
 * idle spot. readingOrderProblems compares consecutive boxes, and walkProblems joins these checks,
 * writes the order to a text file and saves a picture. MouseEventCounter only counts mouse and
 * wheel events and lets every event through.
 */
#include "support/quick/KeyboardWalk.hpp"

#include "Vornabel/App/Controls/FocusRoad.hpp"

#include "support/core/TestEnvironment.hpp"

#include <QEvent>
#include <QFile>
#include <QQuickWindow>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vornabel::test {
namespace {

// Around the edge: this far out, where a ring outside the control shows, and this far
// in, where one inside it does; the middle (a caret, a selection) is left out.
constexpr int kWalkBandOutside = 8;
constexpr int kWalkBandInside = 6;
// A pixel counts as changed when its channels moved this much together.
constexpr int kWalkChangedPixel = 96;
// A drawn ring changes at least this many pixels per pixel of the control's outline.
constexpr double kWalkRingPixelsPerOutline = 1.2;

// Boxes share a row when their vertical overlap is at least half the shorter box's height. For a
// box at top 0 with height 40 and one at top 25 with height 20, the overlap is 40 - 25 = 15, which
// is at least 10, so they share a row; boxes that do not meet give a negative overlap.
bool walkSameRow(const QRectF& a, const QRectF& b) {
    const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared >= 0.5 * std::min(a.height(), b.height());
}

// In a shared row the next control must start at least one pixel further right; otherwise its
// centre must lie strictly lower. An empty string means the step is in order.
QString walkOrderProblem(const QRectF& before, const QString& beforeName, const QRectF& box, const QString& name) {
    if (walkSameRow(before, box)) {
        if (box.left() < before.left() + 1) return name + QStringLiteral(" comes after ") + beforeName + " but stands left of it in their row";
        return {};
    }
    if (box.center().y() <= before.center().y()) return name + QStringLiteral(" comes after ") + beforeName + " but stands above it";
    return {};
}

// Counts as idle: no item at all, a plain Flickable (not a list or grid view), or a MouseArea that
// covers more than half the window. Anything inside a menu bar never counts, even when it is one
// of those.
bool walkIsIdleTarget(const QQuickItem* target, double windowArea) {
    if (!target) return true;
    for (const QQuickItem* p = target; p; p = p->parentItem())
        if (p->inherits("QQuickMenuBar")) return false;
    if (target->inherits("QQuickFlickable") && !target->inherits("QQuickItemView")) return true;
    // A modal layer's backdrop takes clicks to keep them from what lies under it.
    return target->inherits("QQuickMouseArea") && target->width() * target->height() > 0.5 * windowArea;
}

}  // namespace

QStringList TabWalk::names() const {
    QStringList out;
    for (const TabStop& stop : stops) out << stop.name;
    return out;
}

// An item that FocusRoad reports as parked wins over the window's active focus item.
QQuickItem* focused(const WindowReader& w) {
    if (!w.window()) return nullptr;
    if (QQuickItem* parked = FocusRoad::of(w.window())->parkedItem()) return parked;
    return w.window()->activeFocusItem();
}

// Falls back in turn to the object name, a text input's parent's object name, the `text` property,
// and finally the C++ class name.
QString controlName(const QQuickItem* item) {
    if (!item) return QStringLiteral("(nothing)");
    if (!item->objectName().isEmpty()) return item->objectName();
    if ((item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && item->parentItem() &&
        !item->parentItem()->objectName().isEmpty())
        return item->parentItem()->objectName();
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) return text;
    return QString::fromLatin1(item->metaObject()->className());
}

// The walk stops when nothing holds the focus or the focus is back on the first control. QPointer
// makes a control destroyed during the walk read as null. If the first control is destroyed, the
// next control reached takes its place as the start.
TabWalk tabWalk(WindowReader& w, const WalkOptions& options) {
    TabWalk walk;
    QPointer<QQuickItem> first;
    QPointer<QQuickItem> previous;
    for (int i = 0; i < options.limit; ++i) {
        w.press(options.key, options.modifiers);
        // The window moves the focus while it handles the key: it has moved by now.
        QQuickItem* now = focused(w);
        if (!now) break;
        if (now == first) {
            walk.cameBack = true;
            walk.backBox = WindowReader::windowRect(now);
            if (previous) walk.backPreviousBox = WindowReader::windowRect(previous);
            break;
        }
        if (!first) first = now;
        TabStop stop;
        stop.item = now;
        stop.name = controlName(now);
        stop.box = WindowReader::windowRect(now);
        if (previous) stop.previousBox = WindowReader::windowRect(previous);
        if (options.checkRings) stop.ringProblem = ringProblem(w, now, options.idleClick);
        // The ring check's click may have taken the control away (a layer it closed).
        previous = stop.item;
        walk.stops.push_back(stop);
    }
    return walk;
}

// With n stops and a walk that came back, i runs up to n inclusive. For n = 3 it checks 0→1, 1→2,
// and then step 3, which compares the last control's back position with the first control's back
// position. The first out-of-order step is taken as the round's one wrap back to the top.
QStringList readingOrderProblems(const TabWalk& walk) {
    QStringList problems;
    int wraps = 0;
    const std::size_t n = walk.stops.size();
    // Each step, and the one back to the first control when the walk came back.
    for (std::size_t i = 1; i < n + (walk.cameBack && n > 1 ? 1 : 0); ++i) {
        const bool back = i == n;
        const TabStop& before = walk.stops[i - 1];
        const TabStop& stop = walk.stops[back ? 0 : i];
        const QRectF beforeBox = back ? walk.backPreviousBox : stop.previousBox;
        const QRectF box = back ? walk.backBox : stop.box;
        const QString problem = walkOrderProblem(beforeBox, before.name, box, stop.name);
        if (problem.isEmpty()) continue;
        // The one step of a round that goes from the end back to the start.
        if (walk.cameBack && wraps++ == 0) continue;
        problems << problem;
    }
    // A round of two or more controls must go back up exactly once; a single stop is never judged.
    if (walk.cameBack && n > 1 && wraps == 0) problems << QStringLiteral("the round never went back up to its start");
    return problems;
}

// Items are judged where they stand now, and no step is excused as a wrap.
QStringList readingOrderProblems(const QList<QQuickItem*>& items) {
    QStringList problems;
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString problem = walkOrderProblem(WindowReader::windowRect(items[i - 1]), controlName(items[i - 1]),
                                             WindowReader::windowRect(items[i]), controlName(items[i]));
        if (!problem.isEmpty()) problems << problem;
    }
    return problems;
}

// The control a person sees: a field's frame rather than its input inside. A text
// field of the controls is a frame itself.
QRectF walkControlBox(const QQuickItem* item) {
    if ((item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->inherits("QQuickTextField") &&
        item->parentItem())
        return WindowReader::windowRect(item->parentItem());
    return WindowReader::windowRect(item);
}

// The grab is converted to ARGB32 so that setPixel and pixel act on plain colour values. For a
// 100x40 control, the band is 116x56 (8 px out on each side, clipped to the image), with the inner
// 88x28 (6 px in) cleared to transparent, which leaves a 14 px frame.
QImage ringBand(const WindowReader& w, const QQuickItem* item) {
    const QImage shot = w.grab().convertToFormat(QImage::Format_ARGB32);
    const QRectF box = walkControlBox(item);
    const QRect outer = box.adjusted(-kWalkBandOutside, -kWalkBandOutside, kWalkBandOutside, kWalkBandOutside).toAlignedRect()
                            .intersected(QRect(QPoint(0, 0), shot.size()));
    QImage band = shot.copy(outer);
    const QRect inner = box.adjusted(kWalkBandInside, kWalkBandInside, -kWalkBandInside, -kWalkBandInside).toRect().translated(-outer.topLeft());
    for (int y = std::max(0, inner.top()); y <= std::min(band.height() - 1, inner.bottom()); ++y)
        for (int x = std::max(0, inner.left()); x <= std::min(band.width() - 1, inner.right()); ++x)
            band.setPixel(x, y, qRgba(0, 0, 0, 0));
    return band;
}

// Tries a 12 px grid from the bottom row upward and left to right within each row, 6 px clear of
// the window's edges. It skips points within 40 px of `away`'s box and returns the first point
// whose click target is idle.
std::optional<QPointF> idlePoint(const WindowReader& w, const QQuickItem* away) {
    QQuickWindow* window = w.window();
    if (!window) return std::nullopt;
    const double area = double(window->width()) * window->height();
    const QRectF keepOff = away ? walkControlBox(away).adjusted(-40, -40, 40, 40) : QRectF();
    // From the bottom up, where screens keep the least.
    for (int y = window->height() - 6; y > 6; y -= 12) {
        for (int x = 6; x < window->width() - 6; x += 12) {
            const QPointF point(x, y);
            if (keepOff.contains(point)) continue;
            if (walkIsIdleTarget(w.clickTargetAt(point), area)) return point;
        }
    }
    return std::nullopt;
}

// The order matters: wait, picture with the keys' focus, click, wait, then a second picture. If
// the control is gone, the focus moved, or the band changed size, the pixel comparison is not
// done. For a 100x40 control the outline is 280 px, so at least 336 pixels must differ.
QString ringProblem(WindowReader& w, QQuickItem* item, std::optional<QPointF> idleClick) {
    if (!item) return QStringLiteral("no control");
    const QPointer<QQuickItem> control(item);
    w.waitStill();
    const QImage keyed = ringBand(w, control);
    const auto point = idleClick ? idleClick : idlePoint(w, control);
    if (!point) return QStringLiteral("no place to click that does nothing");
    w.clickAt(*point);
    w.waitStill();
    if (!control) return QStringLiteral("the control went away after a click elsewhere");
    if (focused(w) != control) return QStringLiteral("a click elsewhere took the focus to ") + controlName(focused(w));
    const QImage clicked = ringBand(w, control);
    if (keyed.size() != clicked.size()) return QStringLiteral("the control moved after a click elsewhere");
    int changed = 0;
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb a = keyed.pixel(x, y);
            const QRgb b = clicked.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >
                kWalkChangedPixel)
                ++changed;
        }
    }
    const QRectF box = walkControlBox(control);
    const double outline = 2 * (box.width() + box.height());
    if (changed < kWalkRingPixelsPerOutline * outline)
        return QStringLiteral("no ring for the keys, or one left after a click: %1 pixels around it differ, a ring changes %2")
            .arg(changed)
            .arg(std::lround(kWalkRingPixelsPerOutline * outline));
    return {};
}

std::string keysOn(const WindowReader& w) { return controlName(focused(w)).toStdString(); }

bool keysReach(const WindowReader& w, const QString& name) {
    return waitUntil([&] { return controlName(focused(w)) == name; });
}

// Checks the focus before each of at most 120 presses, then once more after the last press.
bool tabTo(WindowReader& w, const QString& name, Qt::Key key) {
    for (int i = 0; i < 120; ++i) {
        if (controlName(focused(w)) == name) return true;
        w.press(key);
    }
    return controlName(focused(w)) == name;
}

// An item that is hidden or has opacity below 0.01 hides its whole subtree. An item is listed once
// even when several prefixes match. The walk is depth-first with each parent before its children.
QStringList shownNamedUnder(const QQuickItem* item, const QStringList& prefixes) {
    QStringList names;
    if (!item || !item->isVisible() || item->opacity() < 0.01) return names;
    for (const QString& prefix : prefixes)
        if (item->objectName().startsWith(prefix)) {
            names << item->objectName();
            break;
        }
    for (const QQuickItem* child : item->childItems()) names << shownNamedUnder(child, prefixes);
    return names;
}

// For example ("home", 695) gives "home-695".
QString shotAt(const QString& screen, double side) { return QStringLiteral("%1-%2").arg(screen).arg(side); }

// The reached and expected names are compared as sorted lists, so order does not matter here and
// each repeated name must occur as many times in both. Duplicate items are caught separately
// through the set of item pointers.
std::string walkProblems(WindowReader& w, const QStringList& expected, const QString& shot,
                         std::optional<QPointF> idleClick) {
    QStringList problems;
    if (!w.waitStill()) problems << QStringLiteral("the window never stood still");
    const TabWalk walk = tabWalk(w, {.checkRings = true, .idleClick = idleClick});
    const QStringList names = walk.names();
    if (!walk.cameBack) problems << QStringLiteral("the focus never came back: ") + names.join(", ");
    QSet<const QQuickItem*> items;
    for (const TabStop& stop : walk.stops) items.insert(stop.item.data());
    if (static_cast<std::size_t>(items.size()) != walk.stops.size())
        problems << QStringLiteral("a control came twice: ") + names.join(", ");
    QStringList found = names;
    QStringList wanted = expected;
    found.sort();
    wanted.sort();
    if (found != wanted) problems << QStringLiteral("reached %1, the screen shows %2").arg(found.join(", "), wanted.join(", "));
    problems << readingOrderProblems(walk);
    for (const TabStop& stop : walk.stops)
        if (!stop.ringProblem.isEmpty()) problems << stop.name + ": " + stop.ringProblem;

    // If the order file cannot be opened, it is not written and nothing is reported.
    QFile order(QString::fromStdString((outputFolder("keyboard") / (shot.toStdString() + ".txt")).string()));
    if (order.open(QIODevice::WriteOnly | QIODevice::Truncate)) order.write(names.join('\n').toUtf8() + '\n');
    // The last ring check clicked beside the control: Shift+Tab and Tab bring the ring back.
    w.press(Qt::Key_Backtab);
    w.press(Qt::Key_Tab);
    w.waitStill();
    w.shoot("keyboard", shot);
    return problems.join('\n').toStdString();
}

// The counter is installed as the window's event filter, so it sees events before the window
// handles them.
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
    // Returning false passes every event on, so counting never changes what the window receives.
    return false;
}

}  // namespace vornabel::test
