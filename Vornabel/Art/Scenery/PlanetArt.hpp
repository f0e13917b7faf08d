// The explorer's planet: a shaded sphere with, by style, a tilted ring, a black
// hole's disc and ring, or surface markings, and an optional glow. Every measure
// follows the side of its square; the ring and glow reach beyond it unclipped.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

#include "Vornabel/Model/Looks/PlanetLook.hpp"

namespace vornabel {

struct PlanetArt {
    struct BodyGradient {
        QPointF center;  // unit point of the frame
        double radius;   // points
    };
    struct Glow {
        QColor color;    // at its opacity; clear without glows
        double radius;   // shadow radius in points
    };
    struct Crater {
        double x, y, r;  // fractions of the body's width
    };

    PlanetLook look;
    double size = 0;
    bool glows = true;

    // The planet of a catalogue item (its look by the planet rules).
    [[nodiscard]] static PlanetArt forItem(const ShopItem& item, double size, bool glows);

    // c0, the second colour (else c0) and the third (else the last).
    [[nodiscard]] QColor firstColor() const;
    [[nodiscard]] QColor secondColor() const;
    [[nodiscard]] QColor thirdColor() const;

    [[nodiscard]] bool hasBody() const { return look.style != PlanetLook::Style::blackhole; }
    [[nodiscard]] bool hasRing() const;
    [[nodiscard]] BodyGradient bodyGradient() const;
    [[nodiscard]] Glow glow() const;
    // The colour and opacity of the glow as if glows were on.
    [[nodiscard]] QColor glowColor() const;
    [[nodiscard]] double glowOpacity() const;

    // The ring's ellipse before tilting: 1.75 × 0.5 of the side about the centre.
    [[nodiscard]] QRectF ringRect(const QRectF& frame) const;
    static constexpr double ringTilt = -16;  // degrees, clockwise on screen
    [[nodiscard]] double ringWidth() const;
    // Near half: from the right end through the bottom to the left end; far half: back over the top.
    [[nodiscard]] QPainterPath ringHalf(const QRectF& frame, bool near) const;
    [[nodiscard]] double discBorderWidth() const;

    // Surface markings in fractions of the body's width.
    static const std::array<std::vector<QPointF>, 3> continents;
    static const std::array<Crater, 5> craters;
    static const std::array<std::vector<QPointF>, 4> cracks;
    [[nodiscard]] static double surfaceLineWidth(PlanetLook::Style style, double width);

    // How far the ring and glow may reach beyond the frame on each side.
    [[nodiscard]] double overhang() const;
    void paint(QPainter& painter, const QRectF& frame) const;

private:
    void paintShape(QPainter& painter, const QRectF& frame) const;
    void paintSurface(QPainter& painter, const QRectF& frame) const;
    void strokeRingHalf(QPainter& painter, const QRectF& frame, bool near) const;
};

}  // namespace vornabel
