// Fills large translucent shapes with smooth edges quickly. The painter's own
// anti-aliased fill costs about 16 ns per covered pixel, which a screen of
// disco beams or rainbow bands cannot afford every frame; here each shape tells
// its horizontal extent on any line, coverage comes from four lines per pixel
// row with exact horizontal coverage, and the shapes meet in one layer drawn once.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <functional>
#include <utility>
#include <vector>

namespace vornabel {

struct CoverageFill {
    using Intervals = std::vector<std::pair<double, double>>;
    // Appends the x-intervals, sorted and apart, where the shape lies on the line y.
    using Rows = std::function<void(double y, Intervals& out)>;

    struct Shape {
        Rows rows;
        QRectF bounds;
        QColor color;       // its alpha is the shape's opacity
        // The same shape as a path, made only for painters that rotate or mirror.
        std::function<QPainterPath()> path;
    };

    [[nodiscard]] static Shape convexPolygon(const QPolygonF& polygon, const QColor& color);
    // A segment with round ends: every point within `radius` of the segment a–b
    // (a disc when a equals b).
    [[nodiscard]] static Shape capsule(QPointF a, QPointF b, double radius, const QColor& color);
    // The ring between radii `inner` and `outer` about `center`, above the
    // horizontal through the centre, at angles from `fromAngle` to π (radians,
    // anticlockwise from the right as seen on screen).
    [[nodiscard]] static Shape upperArcBand(QPointF center, double inner, double outer, double fromAngle,
                                            const QColor& color);

    // Draws the shapes in order, each over the ones before, inside `clip`.
    static void paint(QPainter& painter, const std::vector<Shape>& shapes, const QRectF& clip);
};

}  // namespace vornabel
