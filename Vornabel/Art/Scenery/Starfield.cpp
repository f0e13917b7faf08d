/*
 * Scatters a capped number of star dots over the canvas and paints them white or gold. The
 * generator is seeded from the truncated width and height. Each star takes its draws in a fixed
 * order (x, y, radius, opacity, gold), so reordering the draws changes every star. The number of
 * stars grows with the area but never exceeds count.
 */
#include "Vornabel/Art/Scenery/Starfield.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Model/Looks/SeededDraws.hpp"

namespace vornabel {

namespace {

// Layout never proposes negative or non-finite sizes; read them as 0 rather than overflow.
std::uint64_t truncatedSide(double side) {
    if (!std::isfinite(side) || side <= 0) return 0;
    if (side >= 1.8e19) return UINT64_MAX;
    return static_cast<std::uint64_t>(side);
}

}  // namespace

std::uint64_t Starfield::seed(QSizeF canvas) {
    // Weighting the width by 7919 keeps swapped sizes apart: 300 × 200 seeds 2,375,900, while 200
    // × 300 seeds 1,584,100.
    return truncatedSide(canvas.width()) * 7919u + truncatedSide(canvas.height());
}

int Starfield::drawnCount(QSizeF canvas) const {
    if (count <= 0) return 0;
    // A 400 × 300 canvas gives 480, so a count of 200 draws 200; a 20 × 20 canvas gives 1.6, which
    // is floored and raised to 6.
    const double area = std::max(0.0, canvas.width()) * std::max(0.0, canvas.height()) / 250.0;
    const double n = std::isfinite(area) ? std::floor(area) : 1e9;
    return static_cast<int>(std::min<double>(count, std::max(6.0, n)));
}

std::vector<StarDot> Starfield::stars(QSizeF canvas) const {
    const int drawn = drawnCount(canvas);
    std::vector<StarDot> result;
    result.reserve(static_cast<std::size_t>(drawn));
    SplitMix64 generator(seed(canvas));
    // Sizes below 1 are drawn over a span of 1, so the draw range never collapses.
    const double w = std::max(canvas.width(), 1.0);
    const double h = std::max(canvas.height(), 1.0);
    const auto every = static_cast<std::uint64_t>(std::max(goldEvery, 1));
    for (int i = 0; i < drawn; ++i) {
        const double x = generator.nextDouble(0, w);
        const double y = generator.nextDouble(0, h);
        const double r = closedDraw(generator, 0.4, 2.3);
        const double o = closedDraw(generator, 0.25, 0.95);
        const bool isGold = generator.next(every) == 0;
        result.push_back({QPointF(x, y), r, o, isGold});
    }
    return result;
}

void Starfield::paint(QPainter& painter, const QRectF& canvas) const {
    const auto all = stars(canvas.size());
    if (all.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.translate(canvas.topLeft());
    QColor white(Qt::white);
    QColor goldColor = gold;
    for (const auto& s : all) {
        // This is a reference, so setting the alpha rewrites the shared white or gold copy; each
        // star sets its own alpha before it is used, so nothing carries over between stars.
        QColor& c = s.isGold ? goldColor : white;
        c.setAlphaF(static_cast<float>(s.opacity));
        painter.setBrush(c);
        painter.drawEllipse(s.center, s.radius, s.radius);
    }
    painter.restore();
}

}  // namespace vornabel
