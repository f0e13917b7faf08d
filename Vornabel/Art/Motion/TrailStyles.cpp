/*
 * Turns a trail's samples into painted marks for each trail style. drawTrail picks the style from
 * the look. The ribbon builds one tapering polygon plus a head dot. Symbols, bubbles and pixels go
 * through eachMark, which asks scatter for one mark per sample and sets its opacity before the
 * style paints it. The jitter in scatter comes from a generator seeded by the sample's time-step
 * index, so a sample keeps the same mark on every frame while it ages.
 */
#include "Vornabel/Art/Motion/TrailStyles.hpp"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"
#include "Vornabel/Model/Looks/SeededDraws.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace vornabel {

namespace {

using TrailKind = TrailLook::Kind;

QColor withAlpha(QColor c, double opacity) {
    // Clamps so any product of opacities lands in Qt's 0…1 alpha range.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Rounds halves away from zero, as the grid snap wants.
double snap(double value, double grid) { return grid * std::round(value / grid); }

}  // namespace

TrailSampleRule TrailSampleRule::forStyle(TrailKind kind) {
    // Ribbon: 18 samples 0.022 s apart, a span of 0.396 s. The other styles: 22 × 0.03 s = 0.66 s.
    return kind == TrailKind::ribbon ? TrailSampleRule{18, 0.022} : TrailSampleRule{22, 0.03};
}

QColor TrailStyles::colorAt(const TrailLook& look, double age) { return toQColor(look.color(age)); }

void TrailStyles::drawTrail(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                            double size) {
    if (!look.isVisible || samples.empty()) return;
    switch (look.style.kind) {
        case TrailKind::ribbon: drawRibbon(painter, look, samples, size); break;
        case TrailKind::symbols: drawSymbols(painter, look, look.style.symbol, samples, size); break;
        case TrailKind::bubbles: drawBubbles(painter, look, samples, size); break;
        case TrailKind::pixels: drawPixels(painter, look, samples, size); break;
    }
}

// ---- ribbon ----------------------------------------------------------------------

std::optional<TrailStyles::Ribbon> TrailStyles::ribbon(const TrailLook& look, const std::vector<TrailSample>& samples,
                                                       double s) {
    const std::size_t n = samples.size();
    if (n < 2) return std::nullopt;
    // At scale 1 and age 0, the half-width is 0.12 × size.
    const double w = 0.12 * s;
    std::vector<QPointF> left(n), right(n);
    QPointF normal(0, 1);
    for (std::size_t i = 0; i < n; ++i) {
        // A central difference that points towards the head, since samples run newest first. The
        // two end samples use themselves as one of the neighbours.
        const QPointF d = samples[i == 0 ? 0 : i - 1].point - samples[std::min(i + 1, n - 1)].point;
        const double length = std::hypot(d.x(), d.y());
        // Below 0.01 points the previous normal is kept, so repeated points don't flip the edge.
        // The first sample falls back to (0, 1).
        if (length > 0.01) normal = QPointF(-d.y() / length, d.x() / length);
        const TrailSample& sample = samples[i];
        // Tapers with age but never drops below 0.75, so the tail stays visible. Example: scale 1,
        // size 50 and age 0.5 give 6 × 0.5 = 3.
        const double half = std::max(sample.scale * w * (1 - sample.age), 0.75);
        left[i] = sample.point + half * normal;
        right[i] = sample.point - half * normal;
    }
    Ribbon r;
    r.outline.reserve(static_cast<qsizetype>(2 * n));
    for (std::size_t i = 0; i < n; ++i) r.outline << left[i];
    // Walks the right edge backwards so the outline closes as one loop. The test i-- > 0 stops
    // after index 0 without unsigned wrap.
    for (std::size_t i = n; i-- > 0;) r.outline << right[i];

    const QPointF head = samples.front().point;
    const QPointF tail = samples.back().point;
    const QPointF span = head - tail;
    // Uses a gradient only when head and tail are more than 1 point apart, because a zero-length
    // linear gradient has no direction.
    if (span.x() * span.x() + span.y() * span.y() > 1) {
        r.shaded = true;
        r.gradient = QLinearGradient(head, tail);
        for (std::size_t i = 0; i < n; ++i) {
            const TrailSample& sample = samples[i];
            // n ≥ 2 here, so n − 1 is never zero. Stops are spaced by sample order, not by
            // distance, with alpha = opacity × (1 − age) × 0.85.
            r.gradient.setColorAt(static_cast<double>(i) / static_cast<double>(n - 1),
                                  withAlpha(colorAt(look, sample.age), sample.opacity * (1 - sample.age) * 0.85));
        }
    } else {
        r.flat = withAlpha(colorAt(look, 0), samples.front().opacity * 0.85);
    }
    r.head = head;
    // The head dot's radius equals the newest sample's half-width, with the same 0.75 floor.
    r.headRadius = std::max(w * (1 - samples.front().age) * samples.front().scale, 0.75);
    r.headColor = withAlpha(colorAt(look, 0), samples.front().opacity * 0.85);
    return r;
}

void TrailStyles::drawRibbon(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                             double size) {
    const auto r = ribbon(look, samples, size);
    if (!r) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (r->shaded) painter.setBrush(r->gradient);
    else painter.setBrush(r->flat);
    // WindingFill keeps a ribbon that crosses itself filled where its edges overlap.
    painter.drawPolygon(r->outline, Qt::WindingFill);
    painter.setBrush(r->headColor);
    painter.drawEllipse(r->head, r->headRadius, r->headRadius);
    painter.restore();
}

// ---- the scatter ------------------------------------------------------------------

std::pair<double, double> TrailStyles::jitterAndSize(std::int64_t index) {
    // A fresh generator seeded from the index, multiplied with wrap-around and offset by 17, gives
    // each index the same two draws every time.
    SplitMix64 generator(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL + 17);
    const double u1 = closedDraw(generator, 0, 1);
    const double u2 = closedDraw(generator, 0, 1);
    // Maps u1 to −1…1 and u2 to 0.75…1.25.
    return {2 * u1 - 1, 0.75 + 0.5 * u2};
}

std::optional<TrailStyles::Mark> TrailStyles::scatter(const TrailLook& look, const TrailSample& sample, double s) {
    // Only even time steps leave a mark, and only after age 0.04, which keeps the area just behind
    // the head clear. The negated test also skips a NaN age.
    if (sample.index % 2 != 0 || !(sample.age > 0.04)) return std::nullopt;
    const auto [j, k] = jitterAndSize(sample.index);
    Mark mark;
    // The side shrinks to 60% as age reaches 1. Example: size 50, k 1 and age 1 give 10 × 0.6 = 6.
    mark.side = sample.scale * (0.2 * s * k) * (0.6 + 0.4 * (1 - sample.age));
    // Marks drift up by 0.3 × size over the trail's life. The jitter moves x and y together, so
    // marks spread along one diagonal.
    mark.center = {sample.point.x() + 0.1 * s * j, sample.point.y() + 0.12 * s * j - 0.3 * s * sample.age};
    mark.opacity = (1 - sample.age) * sample.opacity;
    mark.color = colorAt(look, sample.age);
    return mark;
}

template <typename Paint>
void TrailStyles::eachMark(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                           double size, bool antialiased, Paint&& paint) {
    painter.save();
    if (antialiased) painter.setRenderHint(QPainter::Antialiasing, true);
    // The base opacity is kept so each mark scales the caller's opacity, not the previous mark's.
    const double base = painter.opacity();
    for (const TrailSample& sample : samples) {
        const auto mark = scatter(look, sample, size);
        // Skips marks whose side is zero, negative or NaN.
        if (!mark || !(mark->side > 0)) continue;
        painter.setOpacity(base * std::clamp(mark->opacity, 0.0, 1.0));
        paint(*mark);
    }
    painter.restore();
}

void TrailStyles::drawSymbols(QPainter& painter, const TrailLook& look, const std::string& symbol,
                              const std::vector<TrailSample>& samples, double size) {
    eachMark(painter, look, samples, size, false, [&](const Mark& mark) {
        const double m = mark.side;
        SymbolRegistry::draw(painter, symbol, QRectF(mark.center.x() - m / 2, mark.center.y() - m / 2, m, m),
                             mark.color);
    });
}

void TrailStyles::drawBubbles(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                              double size) {
    eachMark(painter, look, samples, size, true, [&](const Mark& mark) {
        const double m = mark.side;
        const QRectF square(mark.center.x() - m / 2, mark.center.y() - m / 2, m, m);
        painter.setBrush(Qt::NoBrush);
        // The outline is a tenth of the diameter wide, at least 1 point, with a small white glint
        // at the upper left.
        painter.setPen(QPen(mark.color, std::max(0.1 * m, 1.0)));
        painter.drawEllipse(square);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
        painter.drawEllipse(QRectF(square.left() + 0.2 * m, square.top() + 0.18 * m, 0.2 * m, 0.2 * m));
    });
}

// The grid is 7% of the size, at least 3 points.
double TrailStyles::pixelGrid(double size) { return std::max(0.07 * size, 3.0); }

QRectF TrailStyles::pixelSquare(const Mark& mark, double size) {
    const double g = pixelGrid(size);
    const QPointF c(snap(mark.center.x(), g), snap(mark.center.y(), g));
    // The side rounds up to whole cells. Example: grid 3.5 and side 10 give 6 / 3.5 ≈ 1.71, which
    // rounds up to 2 cells = 7.
    const double side = g * std::ceil(0.6 * mark.side / g);
    return {c.x() - side / 2, c.y() - side / 2, side, side};
}

void TrailStyles::drawPixels(QPainter& painter, const TrailLook& look, const std::vector<TrailSample>& samples,
                             double size) {
    eachMark(painter, look, samples, size, true,
             [&](const Mark& mark) { painter.fillRect(pixelSquare(mark, size), mark.color); });
}

}  // namespace vornabel
