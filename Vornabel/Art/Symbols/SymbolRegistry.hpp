// Named symbols for every screen: a symbol name maps to a glyph of the Material
// Icons font or to a path of our own. Unknown names draw nothing.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vornabel {

struct SymbolRegistry {
    struct Entry {
        enum class Kind { glyph, path };
        Kind kind = Kind::glyph;
        char16_t codepoint = 0;                    // a glyph of glyphFamily()
        QPainterPath (*path)(const QRectF&) = nullptr;  // our own shape, filled
    };

    [[nodiscard]] static const Entry* find(std::string_view name);
    [[nodiscard]] static bool contains(std::string_view name) { return find(name) != nullptr; }
    [[nodiscard]] static std::vector<std::string> names();
    // The icon font's family, registered with the font database on first use.
    [[nodiscard]] static QString glyphFamily();

    // Draws the symbol filling the largest centred square of `rect`.
    static void draw(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color);
};

}  // namespace vornabel
