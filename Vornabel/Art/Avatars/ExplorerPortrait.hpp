// The one drawing of an explorer: the avatar picture with every Shine layer its
// level has unlocked (aura, one rim, sparkle edge and twinkles, orbiting stars),
// an optional drop shadow and an optional Shine badge.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "Vornabel/Art/Support/ImageEffects.hpp"
#include "Vornabel/Art/Avatars/PortraitShine.hpp"

namespace vornabel {

struct PortraitSparkle {
    double x, y, side, period;  // fractions of the portrait's side; period in seconds
};

struct ExplorerPortrait {
    QImage image;  // only its alpha shapes the outlines
    double size = 0;
    long long shineLevel = 0;
    PortraitShine shine;
    bool isStill = false;
    bool reduceMotion = false;
    bool showsBadge = false;
    double shadowRadius = 0;

    static const PortraitSparkle sparkles[3];

    [[nodiscard]] bool isMoving() const { return !isStill && !reduceMotion; }
    // Whether some layer changes with time, so a view needs new frames.
    [[nodiscard]] bool hasMotion() const;

    // The animated values at t seconds after the layers were first shown (rest values when still).
    [[nodiscard]] double rainbowAngle(double t) const;  // degrees, clockwise
    [[nodiscard]] double orbitAngle(double t) const;    // degrees, clockwise
    [[nodiscard]] double sparkleScale(int sparkle, double t) const;
    // One pulse of a sparkle: 1 at phase 0 and 1, 0.45 at phase 0.5, smooth in between.
    [[nodiscard]] static double pulse(double phase);

    [[nodiscard]] double sparkleEdgeWidth() const;
    [[nodiscard]] double goldOutlineWidth() const;
    [[nodiscard]] double rainbowWidth() const;
    [[nodiscard]] double galaxyWidth() const;
    [[nodiscard]] double orbitRadius() const { return 0.57 * size; }
    [[nodiscard]] double starSide() const;
    // The badge's rectangle for a portrait framed at this rectangle.
    [[nodiscard]] QRectF badgeRect(const QRectF& frame) const;
    // How far the drawing may reach beyond the frame on each side.
    [[nodiscard]] double overhang() const;

    // Paints the portrait framed at `frame` (a size × size square) at time t.
    void paint(QPainter& painter, const QRectF& frame, double t = 0) const;

    // The rim, sparkle edge and picture composed offscreen, with their shadow;
    // rectangles are relative to the frame's top-left corner.
    struct CoreLayers {
        QImage image;
        QRectF rect;
        ImageEffects::Shadow shadow;
    };

private:
    [[nodiscard]] CoreLayers coreLayers(double scale, double rainbowAngle) const;
    [[nodiscard]] CoreLayers renderCore(double scale, double rainbowAngle) const;
};

}  // namespace vornabel
