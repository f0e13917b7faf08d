// One frame of each celebration style as a pure function of its colours, the
// time since it started and the size of the area: nothing carries over between
// frames and the few random numbers come from fixed seeds, so the same time
// always gives the same picture. The geometry of each frame is computed apart
// from its painting.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <vector>

#include "Vornabel/Model/Looks/CelebrationLook.hpp"

namespace vornabel {

// A horizontal pass across the area that the rainbow follows.
struct CelebrationLap {
    double fromX = 0;
    double toX = 0;
    double duration = 0;
    friend bool operator==(const CelebrationLap&, const CelebrationLap&) = default;
};

struct CelebrationStyles {
    using Style = CelebrationLook::Style;
    using Colors = std::vector<QColor>;  // opaque colours; number i takes entry i mod n

    // How long a style draws, and the moment its frozen frame shows.
    [[nodiscard]] static double duration(Style style);
    [[nodiscard]] static double stillTime(Style style);
    // clamp(min(t / fadeIn, (duration − t) / 0.5), 0, 1).
    [[nodiscard]] static double envelope(double t, double fadeIn, double duration);

    // The animated frame at t (callers keep 0 ≤ t ≤ duration, w > 0, h > 0).
    static void draw(QPainter& painter, Style style, const Colors& colors, const std::optional<CelebrationLap>& lap,
                     double t, double w, double h);
    // The frozen frame: the style at its still time, the rainbow without a lap. Nothing for an empty area.
    static void drawStill(QPainter& painter, Style style, const Colors& colors, double w, double h);

    // ---- geometry of each style ------------------------------------------------
    struct Disc {
        QPointF center;
        double radius = 0;
        QColor color;  // opacity in its alpha
    };
    struct Stroke {
        QLineF line;  // from the tail to the head
        double width = 1;
        QColor color;
    };

    [[nodiscard]] static std::vector<Disc> starcloud(const Colors& colors, double t, double w, double h);

    struct FireworksFrame {
        std::vector<Disc> flashes;
        std::vector<Stroke> sparks;  // each with a head dot of radius 0.9 × width
    };
    [[nodiscard]] static FireworksFrame fireworks(const Colors& colors, double t, double w, double h);

    struct ConfettiPiece {
        int side = 0;  // 0 left, 1 right
        int index = 0;
        QPointF position;
        double angle = 0;   // radians
        double squash = 1;  // vertical scale of the paper
        double size = 0;    // s; the paper is s × 1.7 s
        QColor color;
        double opacity = 1;
    };
    [[nodiscard]] static std::vector<ConfettiPiece> confetti(const Colors& colors, double t, double w, double h);

    struct DiscoFrame {
        std::vector<QPolygonF> beams;
        std::vector<QColor> beamColors;
        Disc ball;
        std::vector<Stroke> facets;
    };
    [[nodiscard]] static DiscoFrame disco(const Colors& colors, double t, double w, double h);

    struct Meteor {
        int index = 0;
        QPointF tail, head;
        QColor color;
        double fade = 1;
    };
    [[nodiscard]] static std::vector<Meteor> meteors(const Colors& colors, double t, double w, double h);

    struct RainbowBand {
        QPolygonF points;  // 49 points, an open polyline
        double width = 0;
        QColor color;
        QPointF center;       // the arc the polyline follows
        double radius = 0;
        double fromAngle = 0;  // its head end; the tail end is at π
    };
    [[nodiscard]] static std::vector<RainbowBand> rainbow(const Colors& colors, const std::optional<CelebrationLap>& lap,
                                                          double t, double w, double h);

    struct Balloon {
        int index = 0;
        QRectF body;
        QPointF stringStart, stringControl, stringEnd;
        QPolygonF knot;
        QRectF highlight;
        QColor color;
        double envelope = 1;
    };
    [[nodiscard]] static double balloonWidth(double w, double h);
    [[nodiscard]] static std::vector<Balloon> balloons(const Colors& colors, double t, double w, double h);

    // ---- the routines ----------------------------------------------------------
    static void drawStarcloud(QPainter& p, const Colors& colors, double t, double w, double h);
    static void drawFireworks(QPainter& p, const Colors& colors, double t, double w, double h);
    static void drawConfetti(QPainter& p, const Colors& colors, double t, double w, double h);
    static void drawDisco(QPainter& p, const Colors& colors, double t, double w, double h);
    static void drawMeteors(QPainter& p, const Colors& colors, double t, double w, double h);
    static void drawRainbow(QPainter& p, const Colors& colors, const std::optional<CelebrationLap>& lap, double t,
                            double w, double h);
    static void drawBalloons(QPainter& p, const Colors& colors, double t, double w, double h);
};

}  // namespace vornabel
