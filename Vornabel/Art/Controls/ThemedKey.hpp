// One number key in a keypad theme: a rounded face (solid, glass or the orange
// submit gradient), a thin bright border, a hard raised edge, an optional corner
// symbol and its label. The shop previews keypad items with a short row of them.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Model/Looks/KeypadTheme.hpp"

namespace vornabel {

// `deleteKey` stands for the delete role ("delete" is a C++ keyword).
enum class KeypadKeyRole { digit, deleteKey, submit };

struct KeyLabel {
    QString text;
    double points = 0;
    RoundedFont::Weight weight = RoundedFont::Weight::black;
};

struct ThemedKey {
    KeypadTheme theme;
    KeypadKeyRole role = KeypadKeyRole::digit;
    bool isPressed = false;
    bool isEnabled = true;
    double height = 0;        // the key's least height; also scales the corner symbol
    double cornerRadius = 0;

    [[nodiscard]] QColor labelColor() const;
    // The face's fill for a key filling `rect`.
    [[nodiscard]] QBrush faceBrush(const QRectF& rect) const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] bool showsCornerSymbol() const;
    [[nodiscard]] double cornerSymbolPoints() const;
    [[nodiscard]] double cornerSymbolPadding() const;
    [[nodiscard]] QColor cornerSymbolColor() const;
    [[nodiscard]] QRectF cornerSymbolRect(const QRectF& rect) const;
    // The raised edge: a hard shadow 4 points down, 1 while pressed, none when disabled.
    [[nodiscard]] QColor edgeColor() const;
    [[nodiscard]] double edgeOffset() const { return isPressed ? 1 : 4; }
    // The submit key's orange glow; clear for other keys.
    [[nodiscard]] QColor glowColor() const;
    static constexpr double glowRadius = 12;
    static constexpr double glowOffset = 6;
    [[nodiscard]] double overhang() const;

    void paint(QPainter& painter, const QRectF& rect, const KeyLabel& label) const;

private:
    void paintKey(QPainter& painter, const QRectF& rect, const KeyLabel& label) const;
};

struct KeypadRowPreview {
    KeypadTheme theme;
    double width = 0;
    std::vector<QString> keys;

    static inline const QString deleteText = QStringLiteral("\u232B");

    [[nodiscard]] double spacing() const { return 0.05 * width; }
    [[nodiscard]] double keyWidth() const;
    [[nodiscard]] double keyHeight() const;
    [[nodiscard]] double cornerRadius() const { return 0.24 * keyHeight(); }
    [[nodiscard]] static KeypadKeyRole role(const QString& key);
    [[nodiscard]] KeyLabel label(const QString& key) const;
    // The keys' rectangles in a row framed to `width` and centred vertically in `frame`.
    [[nodiscard]] std::vector<QRectF> keyRects(const QRectF& frame) const;
    [[nodiscard]] double overhang() const;

    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
