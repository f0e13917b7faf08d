// Two squashed spiral arms of soft dots, the style layer of the spiral backdrop.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace vornabel {

struct SpiralDot {
    int arm = 0;  // also the colour index before wrapping
    QPointF center;
    double radius = 0;
    double opacity = 0;
};

struct SpiralGalaxy {
    std::vector<QColor> colors;

    static constexpr int dotsPerArm = 160;
    // Both arms, first arm first; the generator runs on from one arm into the next.
    [[nodiscard]] static std::vector<SpiralDot> dots(QSizeF canvas);
    // The colour of an arm; the first arm takes the first colour. Needs a colour.
    [[nodiscard]] QColor armColor(int arm) const;
    void paint(QPainter& painter, const QRectF& canvas) const;
};

}  // namespace vornabel
