// A burst of small pieces flung out from a centre: the pieces a look makes, and
// where each piece is, how it is turned and how it fades at any moment of its
// flight. Each burst is drawn from its fixed pieces and its age alone.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QTransform>
#include <vector>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Looks/BurstLook.hpp"

namespace vornabel {

struct StarBurst {
    // One piece, fixed when the burst is fired.
    struct Spark {
        int id = 0;
        double dx = 0, dy = 0;  // travel in points
        QColor color;
        double spin = 0;     // degrees
        double delay = 0;    // above 0: leaves with the late ring
        double heading = 0;  // degrees, the direction of flight
        double scale = 1;    // drawn at 8 × scale points
    };

    // Where a piece is at a moment of its flight.
    struct PieceState {
        double tilt = 0;      // degrees about the axis (1, 0.4, 0)
        double rotation = 0;  // degrees in the plane
        double tx = 0, ty = 0;
        double scale = 1;  // about the burst's centre, after the translation
        double opacity = 1;
        // The piece's centre relative to the burst's centre.
        [[nodiscard]] QPointF displacement() const { return {tx * scale, ty * scale}; }
    };

    static constexpr double flightTime = 0.7;  // each piece, ease-out
    static constexpr double lateStart = 0.1;   // the fireworks' outer ring
    static constexpr double lifetime = 0.9;    // a burst is removed this long after firing

    // The pieces of a burst of `look`, random from `random`; every distance times `reach`.
    [[nodiscard]] static std::vector<Spark> makeSparks(const BurstLook& look, double reach,
                                                       quorin::RandomSource& random);
    // The scale a piece of the style shrinks or grows to.
    [[nodiscard]] static double flungScale(BurstLook::Kind kind);
    // The piece `elapsed` seconds after its burst was fired.
    [[nodiscard]] static PieceState pieceState(const Spark& spark, BurstLook::Kind kind, double elapsed);
    // A turn of `degrees` about the axis (1, 0.4, 0) through the origin, seen in
    // perspective from `distance` in front of the plane.
    [[nodiscard]] static QTransform tiltTransform(double degrees, double distance);

    // Draws a burst `elapsed` seconds after it was fired, centred on `center`.
    static void paint(QPainter& painter, QPointF center, const std::vector<Spark>& sparks,
                      const BurstLook::Style& style, double elapsed);
};

}  // namespace vornabel
