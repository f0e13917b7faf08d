// The keyboard's road through a window: Tab and Shift+Tab go from control to
// control in reading order (rows top to bottom, each left to right, as laid out
// now) inside the topmost open layer (an alert, a sheet or dialog, an open popup,
// else the page on top of the stack); Return and Enter press a focused button as
// Space does; the focus a press takes away comes back to the nearest control, and a
// control a press turns off keeps the keys while it shows; opening a layer puts the
// focus on its first control and closing it gives the focus back. The road also knows whether the keys gave the focus, which is when
// the focus ring shows.
//
// QML reaches it through attached properties on any item:
//   FocusRoad.first: true     this control takes the focus when its page, sheet or alert opens
//   FocusRoad.layer: true     this item is a sheet, dialog or alert: while shown, Tab stays inside
//   FocusRoad.keyboardItem    the item holding the focus the keys gave, or null
//   FocusRoad.enter(layer) / leave(layer) / focusFirst(item) / give(item)
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "Vornabel/App/Controls/ParkedControl.hpp"

class QQuickWindow;

namespace vornabel {

class FocusRoadAttached;

class FocusRoad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FocusRoad is used through its attached properties")
    QML_ATTACHED(vornabel::FocusRoadAttached)

public:
    // The window's road, made and put on the window the first time it is asked for.
    static FocusRoad* of(QQuickWindow* window);
    static FocusRoadAttached* qmlAttachedProperties(QObject* object);

    // The order a person reads boxes in: rows from the top, each from the left. Two
    // boxes share a row when the middle of one lies within the height of the other;
    // a row is led by its topmost box. Returns indices into `boxes`.
    [[nodiscard]] static std::vector<std::size_t> readingOrder(const std::vector<QRectF>& boxes);

    // Whether the item can take the focus by Tab now: it asks for it, and it is
    // shown, enabled, not transparent and has a size.
    [[nodiscard]] static bool isStop(const QQuickItem* item);

    // The topmost open layer: the last shown item marked as a layer or open popup in
    // painting order, else the window's content.
    [[nodiscard]] QQuickItem* topLayer() const;
    // The stops under an item in reading order. The content of a scrolling area is
    // read as a block where the area stands, in its own order whatever the scroll.
    [[nodiscard]] QList<QQuickItem*> stops(QQuickItem* within) const;
    [[nodiscard]] QList<QQuickItem*> stops() const { return stops(topLayer()); }

    // Tab (forward) or Shift+Tab: the next stop of the top layer, wrapping around.
    bool move(bool forward);

    // Whether the keys moved the focus last (no mouse press since).
    [[nodiscard]] bool isKeyboardMode() const { return keyboard_; }
    // The item holding the focus the keys gave it (the control they rest on while it is
    // off), or null.
    [[nodiscard]] QQuickItem* keyboardItem() const;
    // The control the keys rest on while it is off, or null. A press (or a change under
    // it) turned it off while it held the focus and it stays shown: Return, Enter and
    // Space do nothing there, Tab and Shift+Tab go on from its place, and once it is on
    // again it has the focus. Meanwhile the window's focus is on the nearest enabled item
    // around it, so the keys it would pass on (Escape, a stepper's arrows) go where they
    // went from it; to a screen reader the control is the focused one all the while.
    [[nodiscard]] QQuickItem* parkedItem() const { return parked_.control(); }

    // A layer opened: the focus it covers is kept as its way back, and the focus goes
    // to its first control (unless it is inside already). Done once the events at hand
    // are over, so the layer is laid out.
    void enter(QQuickItem* layer);
    // A layer closed: the focus goes back to what it covered (what a closed layer it
    // was opened from covered), or when that is gone to the control standing in its
    // place or the next one, else to the first control of the layer now on top.
    void leave(QQuickItem* layer);
    // The focus to the first control under the item.
    void focusFirst(QQuickItem* within);
    // The focus to this item (or, when it cannot take it, to the first control on top).
    void give(QQuickItem* item);

    // Brings the item into view in every scrolling area around it.
    static void reveal(QQuickItem* item);

    // Up, Down, Page Up, Page Down, Home or End that no control took: scrolls the area
    // around the item (else the largest one in the top layer). False when it did not.
    bool scrollFor(QQuickItem* item, int key);

signals:
    void keyboardItemChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRoad(QQuickWindow* window);

    enum class Action { none, enter, first, give };
    void schedule(Action action, QQuickItem* target, QRectF box = {});
    void runPending();
    // Whether the focus reaches a control anew or comes back to one it had.
    enum class Arrival { anew, back };
    void focusOn(QQuickItem* item, Qt::FocusReason reason, Arrival arrival);
    [[nodiscard]] QQuickItem* firstStop(QQuickItem* within) const;
    [[nodiscard]] Qt::FocusReason reason(bool forward = true) const;
    void setKeyboardMode(bool on);
    void activeFocusChanged();
    void queueRescue();
    void rescue();
    void noteCurrent();
    void watchCurrent(QQuickItem* item);
    // Rests the keys on a control that is off, shown and under the layer; false when it
    // is none of these (or nothing around it can hold the focus).
    bool park(QQuickItem* control, QQuickItem* layer);
    void unpark();
    // Whatever may end the keys' rest comes here, which decides where they go next.
    void parkedChanged();
    void currentVisibilityChanged();
    // The focused control hid: the one after it takes over once the change is over.
    void lostFromSight(QQuickItem* lost);
    [[nodiscard]] QQuickItem* heirOf(QQuickItem* lost) const;
    // Keeps the control the keys just reached in view while its page settles (data that
    // comes in later moves it), until the next input.
    void keepInView(QQuickItem* item);
    // The first control of a scrolling area shows what stands above it too (a title, a
    // summary), as far as the view holds both.
    void revealAround(QQuickItem* item);
    void stopKeepingInView();

    QQuickWindow* window_;
    bool keyboard_ = false;
    // A button pressed with Return or Enter, released when the key is.
    QPointer<QQuickItem> keyPressed_;
    // The stop that held the focus last, and where it stood, for when it goes.
    QPointer<QQuickItem> current_;
    QRectF currentRect_;
    // An item keeps the focus while hidden: the road watches the one it noted.
    QMetaObject::Connection currentVisibility_;
    // The control after a hidden one as they stood before the others moved up.
    QPointer<QQuickItem> heir_;
    // The stops shown when it hid: one that shows in its place only later replaces it.
    QSet<const QQuickItem*> stopsAtHide_;
    // The control the keys rest on while it is off.
    ParkedControl parked_;
    QPointer<QQuickItem> inView_;
    QMetaObject::Connection inViewFrames_;
    bool hadCurrent_ = false;
    bool rescueQueued_ = false;
    // Where the focus goes back to: the item, and where it stood, for when a list made
    // it again meanwhile.
    struct Way {
        QPointer<QQuickItem> item;
        QRectF box;
    };
    [[nodiscard]] Way wayOf(QQuickItem* item) const;
    [[nodiscard]] QQuickItem* standingAt(const QRectF& box, QQuickItem* layer) const;
    // Forgets a layer's ways once it is gone.
    void watchLayer(QQuickItem* layer);
    // Each open layer's way back, and each closed one's, for a layer opened from inside
    // it that closes later.
    QHash<const QQuickItem*, Way> wayBack_;
    QHash<const QQuickItem*, Way> closedWays_;
    QSet<const QQuickItem*> watched_;  // layers whose end clears their way back
    Action pending_ = Action::none;
    QPointer<QQuickItem> pendingTarget_;
    QRectF pendingBox_;
    bool runQueued_ = false;
};

// What an item says to the road, and what the road tells it.
class FocusRoadAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(bool layer READ layer WRITE setLayer NOTIFY layerChanged)
    Q_PROPERTY(QQuickItem* keyboardItem READ keyboardItem NOTIFY keyboardItemChanged)

public:
    explicit FocusRoadAttached(QObject* object);

    [[nodiscard]] bool first() const { return first_; }
    void setFirst(bool value);
    [[nodiscard]] bool layer() const { return layer_; }
    void setLayer(bool value);
    [[nodiscard]] QQuickItem* keyboardItem() const;

    Q_INVOKABLE void enter(QQuickItem* layer);
    Q_INVOKABLE void leave(QQuickItem* layer);
    Q_INVOKABLE void focusFirst(QQuickItem* within);
    Q_INVOKABLE void give(QQuickItem* item);
    Q_INVOKABLE bool scrollFor(QQuickItem* item, int key);

    // The flags of an item, read without making its attached object.
    [[nodiscard]] static bool isFirst(const QQuickItem* item);
    [[nodiscard]] static bool isLayer(const QQuickItem* item);

signals:
    void firstChanged();
    void layerChanged();
    void keyboardItemChanged();

private:
    [[nodiscard]] FocusRoad* road() const;
    void windowChanged();

    QPointer<QQuickItem> item_;
    QPointer<FocusRoad> road_;
    // A layer asked to be entered before the item had a window: entered once it has one.
    QPointer<QQuickItem> enterOnWindow_;
    QMetaObject::Connection roadConnection_;
    bool first_ = false;
    bool layer_ = false;
};

}  // namespace vornabel
