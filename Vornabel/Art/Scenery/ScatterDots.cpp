/*
 * Scatters count dots over a frame from a generator seeded with seed, so calls with the same seed
 * and size give the same dots. paint() draws them in the foreground colour, each at its own
 * opacity, relative to the frame's corner.
 */
#include "Vornabel/Art/Scenery/ScatterDots.hpp"

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Model/Looks/SeededDraws.hpp"

namespace vornabel {

std::vector<SpeckDot> Specks::dots(QSizeF frame) const {
    std::vector<SpeckDot> result;
    // The half-open draws need a non-empty range.
    if (count <= 0 || !(frame.width() > 0) || !(frame.height() > 0)) return result;
    result.reserve(static_cast<std::size_t>(count));
    SplitMix64 generator(seed);
    for (int i = 0; i < count; ++i) {
        const double x = generator.nextDouble(0, frame.width());
        const double y = generator.nextDouble(0, frame.height());
        const double u1 = closedDraw(generator, 0, 1);
        const double u2 = closedDraw(generator, 0, 1);
        // Radius runs from half to the full dotSize and opacity from 0.6 to 1. The four draws per
        // dot must stay in this order, or a seed yields other dots.
        result.push_back({QPointF(x, y), dotSize * (0.5 + 0.5 * u1), 0.6 + 0.4 * u2});
    }
    return result;
}

void Specks::paint(QPainter& painter, const QRectF& frame) const {
    const auto all = dots(frame.size());
    if (all.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.translate(frame.topLeft());
    for (const auto& d : all) {
        painter.setBrush(Palette::withOpacity(Palette::foreground, d.opacity));
        painter.drawEllipse(d.center, d.radius, d.radius);
    }
    painter.restore();
}

}  // namespace vornabel
