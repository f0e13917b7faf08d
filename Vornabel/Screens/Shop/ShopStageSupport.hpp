// What the shop's preview stage asks of the rules, for QML: which picture a
// slot shows, the cheer on show now, the burst's trigger and the trail.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "QuorinCore/Platform/Clock.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"

class QQmlEngine;
class QJSEngine;

namespace vornabel {

class ShopStageSupport : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopStage)
    QML_SINGLETON

public:
    static ShopStageSupport* create(QQmlEngine*, QJSEngine*);

    // "ring", "cheers", "burst", "trail", "keypad", "planet", "starmap" or "fun".
    Q_INVOKABLE QString content(const QString& slot, const QVariant& look) const;
    // {text, isVictory} of the cheer on show now.
    Q_INVOKABLE QVariantMap cheer(const QVariant& look, bool reduceMotion) const;
    Q_INVOKABLE int burstTrigger() const;
    Q_INVOKABLE vornabel::TrailLookValue trail(const QVariant& look) const;
    Q_INVOKABLE bool hasTrail(const QVariant& look) const;
    // The expendable the look's fun item is ("popper" …), empty for none.
    Q_INVOKABLE QString funKind(const QVariant& look) const;

    // Tests only: the clock the cheers and bursts follow.
    void setClock(const quorin::Clock* clock) { clock_ = clock; }

private:
    const quorin::Clock* clock_ = &quorin::SystemClock::shared();
};

}  // namespace vornabel
