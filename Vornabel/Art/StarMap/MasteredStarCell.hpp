// A mastered fact on the star map, drawn in the style of the worn star-map
// look, and the small legend swatch that stands for "mastered".
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Model/Looks/StarMapLook.hpp"

namespace vornabel {

struct CellFont {
    double points = 12;
    RoundedFont::Weight weight = RoundedFont::Weight::bold;
};

struct MasteredStarCell {
    StarMapLook look;
    std::int64_t row = 0;
    std::int64_t col = 0;
    QString number;  // shown as it is; empty for none
    QSizeF size;
    CellFont font;
    bool glows = false;  // the neon style's glow

    static constexpr double cornerRadius = 4;

    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor ink() const;
    // c0, and the second colour else c0.
    [[nodiscard]] QColor firstColor() const;
    [[nodiscard]] QColor pairColor() const;
    [[nodiscard]] double side() const { return std::min(size.width(), size.height()); }
    // The symbol style's mark: a plump star 1.1, a heart 1.04, any other symbol 0.98 of the side.
    [[nodiscard]] double symbolScale() const;
    // How far the art may reach beyond the cell (the big star's points, the neon glow).
    [[nodiscard]] double overhang() const;

    // Draws the cell centred in `frame`.
    void paint(QPainter& painter, const QRectF& frame) const;

private:
    void paintArt(QPainter& painter, const QRectF& cell) const;
};

struct MasteredLegendSwatch {
    StarMapLook look;

    [[nodiscard]] QSizeF swatchSize() const;
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
