// The mission's rocket: hull and fins, exhaust flame and porthole, laid out on
// a 24 × 24 grid centred in the rectangle and as large as fits. Nose up.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace vornabel {

struct RocketShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};
struct RocketFlameShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};
struct RocketWindowShape {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};

// Hull in `body`, flame in gold, porthole in `window`.
void drawRocketGlyph(QPainter& painter, const QRectF& rect, const QColor& body, const QColor& window);

// The flight path's track: a dashed guide along the middle, a glowing teal
// trail up to the rocket, and the rocket turned to fly along it. `progress` is
// clamped to 0…1 (not a number reads 0); `barHeight` sizes the rocket.
void drawFlightTrack(QPainter& painter, const QRectF& rect, double progress, double barHeight);

}  // namespace vornabel
