/*
 * A QML item that paints one named symbol from SymbolRegistry in a single colour over its whole
 * area. Setting a different name or colour notifies and repaints; setting the same value does
 * nothing.
 */
#include "Vornabel/App/Controls/SymbolItem.hpp"

#include <QPainter>

#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

namespace vornabel {

SymbolItem::SymbolItem(QQuickItem* parent) : PaintedItem(parent) {
    // It accepts no mouse buttons, so presses reach the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    // Its size is 24 by 24 when QML sets none.
    setImplicitSize(24, 24);
}

void SymbolItem::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit nameChanged();
    update();
}

void SymbolItem::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    emit colorChanged();
    update();
}

bool SymbolItem::isKnown() const { return SymbolRegistry::contains(name_.toStdString()); }

void SymbolItem::paint(QPainter* painter) {
    SymbolRegistry::draw(*painter, name_.toStdString(), QRectF(0, 0, width(), height()), color_);
}

}  // namespace vornabel
