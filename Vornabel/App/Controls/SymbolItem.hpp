// A named symbol for QML, drawn from the icon registry; unknown names draw nothing.
#pragma once

#include <QColor>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class SymbolItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SymbolIcon)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool isKnown READ isKnown NOTIFY nameChanged)

public:
    explicit SymbolItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString name() const { return name_; }
    void setName(const QString& name);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] bool isKnown() const;

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void colorChanged();

private:
    // The name is looked up in the registry on every paint and every isKnown read, converted to a
    // std::string each time.
    QString name_;
    // Symbols draw white until a colour is set.
    QColor color_{Qt::white};
};

}  // namespace vornabel
