// An explorer's look as a value that view models hand to QML and QML hands to
// the painted items. Two values are equal when their looks are, so a binding
// that sets the same look again changes nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/Model/Looks/VLLook.hpp"

namespace vornabel {

class LookValue {
    Q_GADGET
    QML_VALUE_TYPE(look)
    Q_PROPERTY(QString explorer READ explorer CONSTANT)
    Q_PROPERTY(int shineLevel READ shineLevel CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    LookValue() = default;
    explicit LookValue(Look look) : look_(std::move(look)) {}

    [[nodiscard]] const Look& look() const { return look_; }
    // The avatar's raw text.
    [[nodiscard]] QString explorer() const;
    // Shine levels are small; QML numbers hold them as int.
    [[nodiscard]] int shineLevel() const;
    // The worn title, or empty for a default title.
    [[nodiscard]] QString title() const;

    friend bool operator==(const LookValue& a, const LookValue& b) { return a.look_ == b.look_; }
    friend bool operator!=(const LookValue& a, const LookValue& b) { return !(a == b); }

private:
    Look look_ = Look::standard();
};

}  // namespace vornabel
