/*
 * Lays out two spiral arms of dots purely from the canvas size, then paints them as translucent
 * discs in the arm colours. dots draws its jitter from a generator with a fixed seed, so one size
 * always gives the same galaxy. paint tints each dot by its arm and passes the whole batch, with
 * the canvas rect, to DiscPainter.
 */
#include "Vornabel/Art/Scenery/SpiralGalaxy.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Support/DiscPainter.hpp"
#include "Vornabel/Model/Looks/SeededDraws.hpp"

namespace vornabel {

std::vector<SpiralDot> SpiralGalaxy::dots(QSizeF canvas) {
    const double m = std::min(canvas.width(), canvas.height()) * 0.55;
    const double cx = 0.62 * canvas.width();
    const double cy = 0.30 * canvas.height();
    constexpr double pi = std::numbers::pi;
    SplitMix64 generator(1511685649u);
    std::vector<SpiralDot> result;
    result.reserve(2 * dotsPerArm);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < dotsPerArm; ++j) {
            const double jitter = closedDraw(generator, -1, 1);
            const double t = static_cast<double>(j) / dotsPerArm;
            // The radius grows from 0.06 m to about m, plus or minus up to 0.05 m of jitter; with
            // m = 165 (a 400 × 300 canvas) the first dot sits at 9.9 ± 8.25.
            const double r = m * (0.94 * t + 0.06) + m * jitter * 0.05;
            // The second arm starts π further round, and each arm winds 3.4π, about 1.7 turns.
            const double a = i * pi + t * 3.4 * pi;
            result.push_back({i, QPointF(cx + std::cos(a) * r, cy + std::sin(a) * r * 0.55),
                              m * (0.05 - 0.035 * t), (1 - 0.7 * t) * 0.11});
        }
    }
    return result;
}

QColor SpiralGalaxy::armColor(int arm) const {
    return colors[static_cast<std::size_t>(arm) % colors.size()];
}

void SpiralGalaxy::paint(QPainter& painter, const QRectF& canvas) const {
    if (colors.empty()) return;  // looks always bring two accents; nothing to draw without
    std::vector<Disc> discs;
    discs.reserve(2 * dotsPerArm);
    for (const auto& d : dots(canvas.size())) {
        QColor c = armColor(d.arm);
        c.setAlphaF(static_cast<float>(d.opacity));
        discs.push_back({d.center + canvas.topLeft(), d.radius, c});
    }
    DiscPainter::paint(painter, discs, canvas);
}

}  // namespace vornabel
