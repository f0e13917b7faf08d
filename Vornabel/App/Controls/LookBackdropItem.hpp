// The painted space backdrop of a look, for QML: the backdrop the explorer
// wears, or the standard one, filling the item; with a corner radius, a
// rounded rectangle whose corners stay clear.
#pragma once

#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Controls/LookValue.hpp"

namespace vornabel {

class LookBackdropItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LookBackdrop)
    Q_PROPERTY(vornabel::LookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit LookBackdropItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const LookValue& look() const { return look_; }
    void setLook(const LookValue& look);
    [[nodiscard]] qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void cornerRadiusChanged();

private:
    LookValue look_;
    qreal cornerRadius_ = 0;
};

}  // namespace vornabel
