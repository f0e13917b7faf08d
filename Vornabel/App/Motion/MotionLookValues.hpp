// The looks of the moving art as values that view models hand to QML and QML
// hands to the painted items: a fly-by look and its burst, star cloud, trail
// and celebration. Equal values change nothing when set again.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/Model/Looks/BurstLook.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Looks/FlybyLook.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"

namespace vornabel {

// Wraps a BurstLook as a QML value type; QML sees only its style name, while C++ reads the whole
// look through look().
class BurstLookValue {
    Q_GADGET
    QML_VALUE_TYPE(burstLook)
    Q_PROPERTY(QString style READ style CONSTANT)

public:
    BurstLookValue();
    explicit BurstLookValue(BurstLook look) : look_(std::move(look)) {}
    [[nodiscard]] const BurstLook& look() const { return look_; }
    [[nodiscard]] QString style() const;
    // Compares the wrapped looks, which lets setters such as StarBurstItem::setLook skip equal
    // values.
    friend bool operator==(const BurstLookValue& a, const BurstLookValue& b) { return a.look_ == b.look_; }
    friend bool operator!=(const BurstLookValue& a, const BurstLookValue& b) { return !(a == b); }

private:
    BurstLook look_;
};

// QML sees only whether the trail shows; a default value holds a default TrailLook.
class TrailLookValue {
    Q_GADGET
    QML_VALUE_TYPE(trailLook)
    Q_PROPERTY(bool isVisible READ isVisible CONSTANT)

public:
    TrailLookValue() = default;
    explicit TrailLookValue(TrailLook look) : look_(std::move(look)) {}
    [[nodiscard]] const TrailLook& look() const { return look_; }
    [[nodiscard]] bool isVisible() const { return look_.isVisible; }
    friend bool operator==(const TrailLookValue& a, const TrailLookValue& b) { return a.look_ == b.look_; }
    friend bool operator!=(const TrailLookValue& a, const TrailLookValue& b) { return !(a == b); }

private:
    TrailLook look_;
};

// QML sees the style name and whether it is starcloud, the style FlybyRunner answers with bursts
// instead of a celebration tick.
class CelebrationLookValue {
    Q_GADGET
    QML_VALUE_TYPE(celebrationLook)
    Q_PROPERTY(QString style READ style CONSTANT)
    Q_PROPERTY(bool isStarcloud READ isStarcloud CONSTANT)

public:
    CelebrationLookValue();
    explicit CelebrationLookValue(CelebrationLook look) : look_(std::move(look)) {}
    [[nodiscard]] const CelebrationLook& look() const { return look_; }
    [[nodiscard]] QString style() const;
    [[nodiscard]] bool isStarcloud() const { return look_.style == CelebrationLook::Style::starcloud; }
    friend bool operator==(const CelebrationLookValue& a, const CelebrationLookValue& b) { return a.look_ == b.look_; }
    friend bool operator!=(const CelebrationLookValue& a, const CelebrationLookValue& b) { return !(a == b); }

private:
    CelebrationLook look_;
};

// Exposes the four parts of a fly-by look as their own value types, built afresh on every read.
class FlybyLookValue {
    Q_GADGET
    QML_VALUE_TYPE(flybyLook)
    Q_PROPERTY(vornabel::BurstLookValue burst READ burst CONSTANT)
    Q_PROPERTY(vornabel::BurstLookValue starCloud READ starCloud CONSTANT)
    Q_PROPERTY(vornabel::TrailLookValue trail READ trail CONSTANT)
    Q_PROPERTY(vornabel::CelebrationLookValue celebration READ celebration CONSTANT)

public:
    FlybyLookValue();
    explicit FlybyLookValue(FlybyLook look) : look_(std::move(look)) {}
    [[nodiscard]] const FlybyLook& look() const { return look_; }
    // Each getter wraps a copy of the part, so changing the returned value leaves this one
    // untouched.
    [[nodiscard]] BurstLookValue burst() const { return BurstLookValue(look_.burst); }
    [[nodiscard]] BurstLookValue starCloud() const { return BurstLookValue(look_.starCloud); }
    [[nodiscard]] TrailLookValue trail() const { return TrailLookValue(look_.trail); }
    [[nodiscard]] CelebrationLookValue celebration() const { return CelebrationLookValue(look_.celebration); }
    // Compares the whole FlybyLook, so a change in any one part makes the values differ.
    friend bool operator==(const FlybyLookValue& a, const FlybyLookValue& b) { return a.look_ == b.look_; }
    friend bool operator!=(const FlybyLookValue& a, const FlybyLookValue& b) { return !(a == b); }

private:
    FlybyLook look_;
};

}  // namespace vornabel
