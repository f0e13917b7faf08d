#include "Vornabel/App/Controls/ParkedControl.hpp"

#include <QAccessible>
#include <QMetaType>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <utility>

namespace vornabel {
// Helpers carry the file's name: the batch build compiles files together.
namespace {

// The control's Accessible attached object (made when it has none yet), through which
// it says it has the focus as the file dialog's rows say it; otherwise an item says so
// only while it holds the window's focus, which an item that is off cannot.
QObject* parkedAccessibleOf(QQuickItem* control) {
    const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!type) return nullptr;
    return qmlAttachedPropertiesObject(control, qmlAttachedPropertiesFunction(control, type), true);
}

}  // namespace

QQuickItem* ParkedControl::holderFor(const QQuickItem* control) {
    QQuickItem* holder = control ? control->parentItem() : nullptr;
    while (holder && !holder->isEnabled()) holder = holder->parentItem();
    return holder;
}

bool ParkedControl::begin(QQuickItem* control, QQuickItem* holder, Qt::FocusReason reason, QObject* context,
                          std::function<void()> changed) {
    end();
    control_ = control;
    holder_ = holder;
    on_ = true;
    watches_ << QObject::connect(control, &QQuickItem::enabledChanged, context, changed);
    watches_ << QObject::connect(control, &QQuickItem::visibleChanged, context, changed);
    watches_ << QObject::connect(control, &QObject::destroyed, context, changed);
    if (QQuickWindow* window = holder->window(); window && window->activeFocusItem() != holder)
        holder->forceActiveFocus(reason);
    // The focus moving may have ended the rest already (through `changed`). Where it landed
    // on a part inside the holder, or stayed on one, that part has the keys: the rest
    // would only claim them, so it ends before a screen reader hears of the control.
    if (!control_ || control_ != control) return false;
    if (broken(holder->window())) {
        end();
        return false;
    }
    // After the holder's own news (which names the nearest part around it a screen reader
    // knows), so the control is what it hears of last.
    accessible_ = parkedAccessibleOf(control);
    if (accessible_) accessible_->setProperty("focused", true);
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    return true;
}

std::optional<ParkedControl::End> ParkedControl::broken(const QQuickWindow* window) const {
    if (!on_) return std::nullopt;
    // The window goes from an item as it is deleted, before its pointer is cleared.
    if (!control_ || control_->window() != window) return End::gone;
    // Where something else took the focus, it stays: the control coming on with it takes
    // nothing back.
    if (!window || window->activeFocusItem() != holder_) return End::focusLeft;
    if (!control_->isVisible()) return End::hidden;
    if (control_->isEnabled()) return End::cameOn;
    return std::nullopt;
}

void ParkedControl::end() {
    if (!on_) return;
    const QPointer<QQuickItem> control = control_;
    const QPointer<QObject> accessible = accessible_;
    forget();
    // Once the control is being deleted nothing is told of it.
    if (control && accessible) accessible->setProperty("focused", false);
}

void ParkedControl::forget() {
    for (const QMetaObject::Connection& watch : std::as_const(watches_)) QObject::disconnect(watch);
    watches_.clear();
    control_ = nullptr;
    holder_ = nullptr;
    accessible_ = nullptr;
    on_ = false;
}

}  // namespace vornabel
