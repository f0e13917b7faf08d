// The keys resting on a control that is off (FocusRoad::parkedItem): a press, or a
// change under it, turned the control off while it held the focus, and it still
// shows. An item that is off cannot hold the window's focus, so the nearest enabled
// item around it holds it meanwhile; the keys it passes on (Escape, a stepper's
// arrows) go where they went from the control. To assistive technology the control
// itself is the focused one, as the file dialog's list reports its current row.
//
// The rest holds while the control is in the window, shown and off, and its holder
// has the window's focus; `broken()` says why it no longer does. The road begins it
// and ends it, and decides where the keys go next.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>

class QQuickWindow;

namespace vornabel {

class ParkedControl {
public:
    // In the order they are told apart when several hold at once.
    enum class End {
        gone,       // deleted, or taken out of the window
        focusLeft,  // the window's focus went from the holder (a click, a layer, a page)
        hidden,
        cameOn,
    };

    ParkedControl() = default;
    ParkedControl(const ParkedControl&) = delete;
    ParkedControl& operator=(const ParkedControl&) = delete;
    ~ParkedControl() { forget(); }

    // The nearest enabled item around the control, which can hold the window's focus
    // for it; null when there is none.
    [[nodiscard]] static QQuickItem* holderFor(const QQuickItem* control);

    // Rests the keys on the control with `holder` holding the window's focus (given it
    // for `reason` unless it has it). `changed` (run in `context`) hears of every change
    // that may break the rest: the control turned on, hidden or gone. False, with no rest,
    // when the holder cannot hold the focus: given it, a focus scope hands it on to the
    // part inside it that has the scope's focus.
    [[nodiscard]] bool begin(QQuickItem* control, QQuickItem* holder, Qt::FocusReason reason, QObject* context,
                             std::function<void()> changed);
    // Why the rest no longer holds in the window, or nothing while it does. A rest that
    // was never begun (or has ended) holds nothing and breaks nothing.
    [[nodiscard]] std::optional<End> broken(const QQuickWindow* window) const;
    // Ends the rest: the watches go, and the control no longer reports the focus.
    void end();
    // Stops watching without touching the control: its window is going.
    void forget();

    [[nodiscard]] bool isOn() const { return on_; }
    // The control, while the rest lasts and it is there.
    [[nodiscard]] QQuickItem* control() const { return on_ ? control_.data() : nullptr; }
    [[nodiscard]] QQuickItem* holder() const { return on_ ? holder_.data() : nullptr; }

private:
    QPointer<QQuickItem> control_;
    QPointer<QQuickItem> holder_;
    QPointer<QObject> accessible_;  // the control's Accessible attached object
    QList<QMetaObject::Connection> watches_;
    // On until ended, even once the control is gone: its watches say it was parked.
    bool on_ = false;
};

}  // namespace vornabel
