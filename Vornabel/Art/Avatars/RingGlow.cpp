/*
 * Paints a ring shop item as a filled disc whose look follows the item's art style. An angular
 * ring is a clockwise conic sweep of all its art colours, faded out away from an upper-left
 * highlight; a galaxy ring is a radial glow with specks on top; any other ring is a soft radial
 * glow. The static helpers read the item's style and palette, and paint uses them. With an empty
 * palette, glowColor and firstColor give violet, and secondColor falls back to firstColor. Every
 * radial brush comes from highlightGradient, so all three kinds are lit from one spot.
 */
#include "Vornabel/Art/Avatars/RingGlow.hpp"

#include <QRadialGradient>
#include <vector>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Support/ConicGradient.hpp"
#include "Vornabel/Art/Scenery/GalaxyDots.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

namespace {

// Every glow is lit from the same spot, up and to the left of the centre.
QRadialGradient highlightGradient(const QRectF& frame, double size) {
    // The focus is 40% across and 30% down; a frame at (0,0) of side 100 gives (40,30).
    const QPointF focus(frame.left() + 0.4 * frame.width(), frame.top() + 0.3 * frame.height());
    // A radius of 0.72 × size is close to the farthest disc point from that focus (about 72.4 for
    // size 100), so the end stop lands near the disc's far rim.
    return QRadialGradient(focus, 0.72 * size);
}

}  // namespace

// The style is compared exactly, so "Galaxy" or any other spelling falls through to soft.
RingGlow::Kind RingGlow::kind(const ShopItem& item) {
    const auto& style = item.art.style;
    if (style == "angular") return Kind::angular;
    if (style == "galaxy") return Kind::galaxy;
    return Kind::soft;
}

QColor RingGlow::firstColor(const ShopItem& item) {
    const auto colors = item.art.palette();
    return colors.empty() ? Palette::violet : toQColor(colors[0]);
}

QColor RingGlow::secondColor(const ShopItem& item) {
    const auto colors = item.art.palette();
    return colors.size() >= 2 ? toQColor(colors[1]) : firstColor(item);
}

QColor RingGlow::glowColor(const ShopItem& item) {
    const auto colors = item.art.palette();
    if (colors.empty()) return Palette::violet;
    // Only an angular ring with at least six colours uses index 5; with five colours it takes the
    // first.
    if (kind(item) == Kind::angular && colors.size() >= 6) return toQColor(colors[5]);
    return toQColor(colors[0]);
}

std::int64_t RingGlow::speckCount(const ShopItem& item) { return item.art.specks.value_or(8); }

void RingGlow::paint(QPainter& painter, const QRectF& frame) const {
    // The negated test also rejects a NaN size, so nothing is drawn for it.
    if (!(size > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QPointF c = frame.center();
    const double r = size / 2;
    const QColor first = firstColor(item);
    const QColor second = secondColor(item);
    switch (kind(item)) {
        case Kind::angular: {
            std::vector<QColor> colors;
            for (const auto& color : item.art.palette()) colors.push_back(toQColor(color));
            // An empty palette gets two violet stops, so the conic brush still has colours to
            // sweep.
            if (colors.empty()) colors = {Palette::violet, Palette::violet};
            // The disc fades out away from its highlight: masked by a white radial fade.
            ArtLayer layer(painter, frame);
            // The disc is drawn in its own layer so the DestinationIn mask below trims only the
            // disc, not what the caller already painted.
            QPainter& p = layer.painter();
            p.setPen(Qt::NoPen);
            p.setBrush(clockwiseConic(c, colors));
            p.drawEllipse(c, r, r);
            QRadialGradient fade = highlightGradient(frame, size);
            fade.setColorAt(0, QColor(255, 255, 255, 217));
            fade.setColorAt(0.5, QColor(255, 255, 255, 115));
            fade.setColorAt(1, QColor(255, 255, 255, 0));
            // DestinationIn keeps the disc scaled by the fade's alpha: about 85% opaque at the
            // highlight, 45% halfway out and clear at the edge.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.setBrush(fade);
            p.drawEllipse(c, r, r);
            layer.draw(painter);
            break;
        }
        case Kind::galaxy: {
            QRadialGradient g = highlightGradient(frame, size);
            g.setColorAt(0, Palette::withOpacity(first, 0.85));
            g.setColorAt(0.6, Palette::withOpacity(second, 0.9));
            g.setColorAt(1, Palette::withOpacity(second, 0));
            painter.setBrush(g);
            painter.drawEllipse(c, r, r);
            // The specks are painted after the disc so they sit on top of it.
            GalaxySpecks{speckCount(item), size}.paint(painter, frame);
            break;
        }
        case Kind::soft: {
            QRadialGradient g = highlightGradient(frame, size);
            g.setColorAt(0, Palette::withOpacity(first, 0.55));
            g.setColorAt(0.5, Palette::withOpacity(second, 0.25));
            g.setColorAt(1, Palette::withOpacity(second, 0));
            painter.setBrush(g);
            painter.drawEllipse(c, r, r);
            break;
        }
    }
    painter.restore();
}

}  // namespace vornabel
