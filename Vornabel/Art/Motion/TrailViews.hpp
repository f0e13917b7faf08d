// Where a trail's samples come from: the fly-by replays its keyframes to find
// where the avatar was a moment ago, the preview loops on a figure-eight behind
// a small portrait, and the shop swatch is a fixed gentle curve.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

#include "Vornabel/Art/Motion/TrailStyles.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"

namespace vornabel {

// Where the trail's head is for a moment of the timeline, and how it looks there.
struct TrailPlacement {
    QPointF point;
    double opacity = 1;
    double scale = 1;
};

struct FlybyTrail {
    // The samples `elapsed` seconds into a run whose timeline lasts `duration`;
    // `placeAt` gives the head's placement at a time of the timeline. Nothing
    // before the run starts or once its newest sample is a whole span old.
    [[nodiscard]] static std::vector<TrailSample> samples(TrailLook::Kind kind, double elapsed, double duration,
                                                          const std::function<TrailPlacement(double)>& placeAt);
};

struct TrailPreview {
    TrailLook trail;
    QImage image;  // the avatar's picture
    long long shineLevel = 0;
    double size = 0;
    bool isStill = false;
    bool reduceMotion = false;

    static constexpr double lap = 2.6;        // seconds per figure-eight
    static constexpr double stillClock = 0.95;

    // The point of the figure-eight at time τ in a W × H area.
    [[nodiscard]] static QPointF figureEight(double tau, double w, double h);
    // The samples at clock t in a W × H area, newest first.
    [[nodiscard]] static std::vector<TrailSample> samples(TrailLook::Kind kind, double t, double w, double h);
    [[nodiscard]] bool isMoving() const { return !isStill && !reduceMotion; }
    // The clock a frame uses: the wall clock in seconds, or the still moment.
    [[nodiscard]] double clock(double wallSeconds) const { return isMoving() ? wallSeconds : stillClock; }

    // Draws the preview into a size × size square at `topLeft`, at wall-clock seconds `wallSeconds`.
    void paint(QPainter& painter, QPointF topLeft, double wallSeconds) const;
};

struct TrailSwatch {
    TrailLook trail;
    double size = 0;

    // size × 0.7 size for a visible trail, 0.8 size × 0.2 size for the empty capsule.
    [[nodiscard]] QSizeF frame() const;
    [[nodiscard]] static std::vector<TrailSample> samples(double w, double h);
    void paint(QPainter& painter, QPointF topLeft) const;
};

}  // namespace vornabel
