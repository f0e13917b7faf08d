/*
 * Builds the rocket's hull, flame and porthole as paths on a shared 24-unit grid and paints them,
 * then draws the flight track: a dashed midline, a glowing trail up to the current progress and
 * the rocket turned to fly along it. Every shape maps its points through the same Grid, so the
 * three paths line up when given the same rectangle.
 */
#include "Vornabel/Art/Symbols/RocketGlyph.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Art/Support/Palette.hpp"

namespace vornabel {
namespace {

// Maps the 24 × 24 design grid into the rectangle.
struct Grid {
    // s is one grid unit, and ox, oy put grid point (12, 12) at the rectangle's centre; a 48 × 30
    // rectangle gives s = 1.25 and a 30-unit square.
    double s, ox, oy;
    explicit Grid(const QRectF& r)
        : s(std::min(r.width(), r.height()) / 24), ox(r.center().x() - 12 * s), oy(r.center().y() - 12 * s) {}
    [[nodiscard]] QPointF operator()(double gx, double gy) const { return {ox + gx * s, oy + gy * s}; }
};

}  // namespace

QPainterPath RocketShape::path(const QRectF& rect) {
    const Grid g(rect);
    QPainterPath p;
    p.moveTo(g(12, 1.5));
    p.cubicTo(g(15.4, 4.1), g(17, 8.4), g(17, 13.5));
    p.lineTo(g(7, 13.5));
    p.cubicTo(g(7, 8.4), g(8.6, 4.1), g(12, 1.5));
    p.closeSubpath();
    p.moveTo(g(7, 12.5));
    p.lineTo(g(4, 16.5));
    p.lineTo(g(7.4, 16.5));
    p.closeSubpath();
    p.moveTo(g(17, 12.5));
    p.lineTo(g(20, 16.5));
    p.lineTo(g(16.6, 16.5));
    p.closeSubpath();
    return p;
}

QPainterPath RocketFlameShape::path(const QRectF& rect) {
    const Grid g(rect);
    QPainterPath p;
    p.moveTo(g(9.8, 15.5));
    p.lineTo(g(14.2, 15.5));
    p.lineTo(g(12, 21));
    p.closeSubpath();
    return p;
}

QPainterPath RocketWindowShape::path(const QRectF& rect) {
    const Grid g(rect);
    QPainterPath p;
    p.addEllipse(QRectF(g(10.1, 7.3), QSizeF(3.8 * g.s, 3.8 * g.s)));
    return p;
}

void drawRocketGlyph(QPainter& painter, const QRectF& rect, const QColor& body, const QColor& window) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(RocketShape::path(rect), body);
    painter.fillPath(RocketFlameShape::path(rect), Palette::gold);
    painter.fillPath(RocketWindowShape::path(rect), window);
    painter.restore();
}

void drawFlightTrack(QPainter& painter, const QRectF& rect, double progress, double barHeight) {
    // Progress 0.5 on a track 200 wide starting at x = 10 puts the rocket at x = 110; at 0 the
    // trail is skipped.
    const double p = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    const double w = rect.width();
    const double m = rect.top() + rect.height() / 2;
    const double x = rect.left() + p * w;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QPen dash(QColor(255, 255, 255, 89), 2, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
    dash.setDashPattern({2.0, 2.5});  // 4 on, 5 off, in units of the pen width
    painter.setPen(dash);
    painter.drawLine(QPointF(rect.left(), m), QPointF(rect.right(), m));

    painter.setPen(Qt::NoPen);
    if (x > rect.left()) {
        const QRectF trail(rect.left(), m - 1.5, x - rect.left(), 3);
        // Every layer has the same opacity, so the glow builds up where the layers overlap,
        // densest right at the trail.
        for (int i = 6; i >= 1; --i) {  // the teal glow, widest and faintest first
            painter.setBrush(Palette::withOpacity(Palette::mint, 0.8 * 0.12));
            painter.drawRoundedRect(trail.adjusted(-i, -i, i, i), 1.5 + i, 1.5 + i);
        }
        painter.setBrush(Palette::mint);
        painter.drawRoundedRect(trail, 1.5, 1.5);
    }

    // The rocket, centred on the trail's end and turned to point along the track.
    painter.translate(x, m);
    // Turning 90° clockwise on screen points the nose-up glyph towards +x, along the track.
    painter.rotate(90);
    const QRectF glyph(-barHeight / 2, -barHeight / 2, barHeight, barHeight);
    // A soft halo behind the rocket: each oval is 0.6 barHeight + 2i across the hull and 0.8
    // barHeight + 2i along it, so at barHeight 20 the widest is 22 × 26.
    for (int i = 5; i >= 1; --i) {
        painter.setBrush(QColor(255, 255, 255, static_cast<int>(255 * 0.6 * 0.08)));
        painter.drawEllipse(glyph.adjusted(-i + barHeight * 0.2, -i + barHeight * 0.1, i - barHeight * 0.2,
                                           i - barHeight * 0.1));
    }
    drawRocketGlyph(painter, glyph, Palette::foreground, Palette::night);
    painter.restore();
}

}  // namespace vornabel
