/*
 * Places a galaxy ring's sparkles from a fixed table. specks() takes the first count places and
 * turns each angle and radius into an offset from the centre. paint() fills a sparkle shape of
 * that side at each offset in the foreground colour.
 */
#include "Vornabel/Art/Scenery/GalaxyDots.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"

namespace vornabel {

const std::array<GalaxySpecks::Place, 12> GalaxySpecks::places{{
    {-60, 0.44, 1.0},
    {-20, 0.47, 0.7},
    {25, 0.43, 0.9},
    {70, 0.46, 0.6},
    {115, 0.44, 1.0},
    {160, 0.47, 0.7},
    {205, 0.42, 0.8},
    {250, 0.46, 0.9},
    {-100, 0.38, 0.6},
    {140, 0.36, 0.6},
    {40, 0.36, 0.7},
    {-140, 0.45, 0.8},
}};

std::vector<GalaxySpeck> GalaxySpecks::specks() const {
    // The clamp keeps a negative count at zero and a large one at the twelve places.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, places.size()));
    std::vector<GalaxySpeck> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = places[i];
        const double a = p.angle * std::numbers::pi / 180.0;
        result.push_back({QPointF(std::cos(a) * p.radius * size, std::sin(a) * p.radius * size),
                          2 * std::max(size * 0.022 * p.scale, 1.5)});
    }
    return result;
}

void GalaxySpecks::paint(QPainter& painter, const QRectF& frame) const {
    const auto all = specks();
    if (all.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = frame.center();
    for (const auto& s : all) {
        const QPointF at = c + s.offset;
        painter.fillPath(SparkleShape::path(QRectF(at.x() - s.side / 2, at.y() - s.side / 2, s.side, s.side)),
                         Palette::foreground);
    }
    painter.restore();
}

}  // namespace vornabel
