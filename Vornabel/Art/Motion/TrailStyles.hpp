// What a trail is made of (past positions of its head, each with its age) and
// how each trail style paints them: a tapering ribbon, or scattered symbols,
// bubbles or pixels that drift up and fade as they age.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

#include "Vornabel/Model/Looks/TrailLook.hpp"

namespace vornabel {

struct TrailSample {
    QPointF point;
    double age = 0;          // 0 newest … 1 where the trail ends
    std::int64_t index = 0;  // the time step it was taken at; seeds its scatter
    double opacity = 1;
    double scale = 1;
    friend bool operator==(const TrailSample&, const TrailSample&) = default;
};

// How many samples a style keeps and how far apart in time.
struct TrailSampleRule {
    int count = 0;
    double spacing = 0;  // seconds
    [[nodiscard]] double span() const { return count * spacing; }
    [[nodiscard]] static TrailSampleRule forStyle(TrailLook::Kind kind);
};

struct TrailStyles {
    // Draws nothing for an invisible look or no samples; otherwise the look's style
    // at trail size `size` (every mark scales with it). Samples run newest first.
    static void drawTrail(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                          double size);

    static void drawRibbon(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                           double size);
    static void drawSymbols(QPainter& painter, const TrailLook& look, const std::string& symbol,
                            const std::vector<TrailSample>& samples, double size);
    static void drawBubbles(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                            double size);
    static void drawPixels(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                           double size);

    // ---- geometry --------------------------------------------------------------
    struct Ribbon {
        QPolygonF outline;  // left edge newest to oldest, then right edge back
        bool shaded = false;
        QLinearGradient gradient;  // when shaded
        QColor flat;               // otherwise
        QPointF head;
        double headRadius = 0;
        QColor headColor;
    };
    // Nothing with fewer than two samples.
    [[nodiscard]] static std::optional<Ribbon> ribbon(const TrailLook& look, const std::vector<TrailSample>& samples,
                                                      double size);

    // One scattered mark of a sample: its centre, side (or diameter), opacity and colour.
    struct Mark {
        QPointF center;
        double side = 0;
        double opacity = 1;
        QColor color;
    };
    // Nothing for samples with an odd index or an age of 0.04 or less.
    [[nodiscard]] static std::optional<Mark> scatter(const TrailLook& look, const TrailSample& sample, double size);
    // Paints each sample's scattered mark with `paint`, at the mark's opacity.
    template <typename Paint>
    static void eachMark(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                         double size, bool antialiased, Paint&& paint);
    // The jitter (−1…1) and size factor (0.75…1.25) that a sample index always gets.
    [[nodiscard]] static std::pair<double, double> jitterAndSize(std::int64_t index);
    // Pixels: the grid, and the mark's square snapped to it.
    [[nodiscard]] static double pixelGrid(double size);
    [[nodiscard]] static QRectF pixelSquare(const Mark& mark, double size);

    // The colour at an age as an opaque colour.
    [[nodiscard]] static QColor colorAt(const TrailLook& look, double age);
};

}  // namespace vornabel
