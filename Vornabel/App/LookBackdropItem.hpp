// The painted space backdrop of a look, for QML: the backdrop the explorer
// wears, or the standard one, filling the item.
#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/LookValue.hpp"

namespace vornabel {

class LookBackdropItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LookBackdrop)
    Q_PROPERTY(vornabel::LookValue look READ look WRITE setLook NOTIFY lookChanged)

public:
    explicit LookBackdropItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const LookValue& look() const { return look_; }
    void setLook(const LookValue& look);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    LookValue look_;
};

}  // namespace vornabel
