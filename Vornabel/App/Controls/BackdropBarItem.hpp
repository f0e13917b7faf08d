// The background of a bar for QML: the screen's backdrop repeated behind the
// bar, or plain dusk for the default backdrop.
#pragma once

#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Controls/LookValue.hpp"

namespace vornabel {

class BackdropBarItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BackdropBarBackground)
    Q_PROPERTY(vornabel::LookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)

public:
    explicit BackdropBarItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const LookValue& look() const { return look_; }
    void setLook(const LookValue& look);
    [[nodiscard]] QSizeF screenSize() const { return screenSize_; }
    void setScreenSize(QSizeF size);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void screenSizeChanged();

private:
    LookValue look_;
    QSizeF screenSize_;
};

}  // namespace vornabel
