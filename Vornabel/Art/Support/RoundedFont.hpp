// The rounded type of the game. Text is laid out at a fixed reference size and
// scaled, so fractional point sizes come out exactly on every paint device.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace vornabel {

struct RoundedFont {
    enum class Weight { regular, medium, semibold, bold, heavy, black };

    [[nodiscard]] static QString family();
    // The font at the reference pixel size; heavy and black take the family's heaviest face.
    [[nodiscard]] static QFont referenceFont(Weight weight);
    static constexpr double referencePixels = 100.0;

    // The ideal size of one line of text at a size in points (one point is one pixel of the layout).
    [[nodiscard]] static QSizeF lineSize(const QString& text, double points, Weight weight);
    // Draws one line with its top-left corner at a point.
    static void drawLine(QPainter& painter, QPointF topLeft, const QString& text, double points, Weight weight,
                         const QColor& color);
};

}  // namespace vornabel
