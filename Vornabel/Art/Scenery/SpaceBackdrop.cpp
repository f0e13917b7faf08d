/*
 * Paints a backdrop look into a rect in layers: a top-to-bottom gradient, then curtains or a
 * spiral by style, then each soft glow, and last the starfield, so the stars sit over everything.
 * All drawing is clipped to the rect within the painter's existing clip, and the closing restore
 * undoes it.
 */
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "Vornabel/Art/Scenery/AuroraCurtains.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Scenery/SpiralGalaxy.hpp"
#include "Vornabel/Art/Scenery/Starfield.hpp"

namespace vornabel {

QColor SpaceBackdrop::starGold(const BackdropLook& look) {
    // A starfall look takes its first accent as the star gold; any other style, or a starfall with
    // no accents, keeps the palette's gold.
    if (look.style == BackdropLook::Style::starfall && !look.accents.empty()) return toQColor(look.accents.front());
    return Palette::gold;
}

void SpaceBackdrop::paintGlow(QPainter& painter, const QRectF& rect, const BackdropLook::Glow& glow) {
    const double rx = glow.radius * rect.width();
    const double ry = glow.radius * rect.height();
    if (!(rx > 0) || !(ry > 0)) return;
    const QPointF center(rect.left() + glow.x * rect.width(), rect.top() + glow.y * rect.height());
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setColorAt(0, toQColor(glow.color, glow.opacity));
    gradient.setColorAt(1, toQColor(glow.color, 0));
    painter.save();
    painter.translate(center);
    // Scaling by the two radii stretches the unit radial gradient into an ellipse; a 0.3 radius on
    // a 400 × 200 rect spans 120 by 60 points each way.
    painter.scale(rx, ry);
    // Beyond its radius a glow is clear, so only the ellipse's box is filled.
    painter.fillRect(QRectF(-1, -1, 2, 2), gradient);
    painter.restore();
}

void SpaceBackdrop::paint(QPainter& painter, const QRectF& rect) const {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setClipRect(rect, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, toQColor(look.top));
    gradient.setColorAt(1, toQColor(look.bottom));
    painter.fillRect(rect, gradient);

    if (look.style == BackdropLook::Style::curtains) AuroraCurtains{toQColors(look.accents)}.paint(painter, rect);
    if (look.style == BackdropLook::Style::spiral) SpiralGalaxy{toQColors(look.accents)}.paint(painter, rect);
    for (const auto& glow : look.glows) paintGlow(painter, rect, glow);

    // The clamps keep a negative star count at zero and goldEvery at least 1.
    const int count = static_cast<int>(std::clamp<std::int64_t>(look.stars, 0, 1'000'000));
    const int goldEvery = static_cast<int>(std::clamp<std::int64_t>(look.goldEvery, 1, 1'000'000));
    Starfield{count, goldEvery, starGold(look)}.paint(painter, rect);
    painter.restore();
}

}  // namespace vornabel
