// Eight hanging light curtains, the style layer of the curtains backdrop.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace vornabel {

struct AuroraCurtain {
    int colorIndex = 0;  // the table row, before wrapping over the colours
    double x = 0, width = 0, length = 0, sway = 0, opacity = 0;  // fractions of the canvas
};

struct AuroraCurtains {
    std::vector<QColor> colors;

    // Drawing order: wide 0, narrow 0, wide 1, narrow 1, … narrow 3.
    [[nodiscard]] static std::vector<AuroraCurtain> curtains();
    [[nodiscard]] static QPainterPath path(const AuroraCurtain& curtain, QSizeF canvas);
    // The colour of a curtain; rows 0 and 2 take the first colour of two. Needs a colour.
    [[nodiscard]] QColor color(const AuroraCurtain& curtain) const;
    void paint(QPainter& painter, const QRectF& canvas) const;
};

}  // namespace vornabel
