/*
 * Produces trail samples for three uses. A flyby steps back from the latest grid time and places
 * each sample with a function the caller supplies. A looping preview traces a figure eight and
 * paints an explorer portrait at its head. A fixed swatch paints a sample arc, or a dashed empty
 * slot for a hidden trail. Sample times sit on a grid of the style's spacing, so indexes and their
 * scatter stay steady from frame to frame.
 */
#include "Vornabel/Art/Motion/TrailViews.hpp"

#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <numbers>

#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/Art/Support/Palette.hpp"

namespace vornabel {

namespace {

using std::numbers::pi;

}  // namespace

std::vector<TrailSample> FlybyTrail::samples(TrailLook::Kind kind, double elapsed, double duration,
                                             const std::function<TrailPlacement(double)>& placeAt) {
    std::vector<TrailSample> list;
    // Negative, NaN and infinite times give no samples.
    if (!(elapsed >= 0) || !std::isfinite(elapsed)) return list;
    const TrailSampleRule rule = TrailSampleRule::forStyle(kind);
    const double span = rule.span();
    // The newest sample never passes the end of the timeline, so the trail stops
    // where the avatar stopped and fades out there.
    const auto last = static_cast<std::int64_t>(std::floor(std::min(duration, elapsed) / rule.spacing));
    // Example: spacing 0.03 and elapsed 0.1 give last = 3 and sample times 0.09, 0.06, 0.03 and 0.
    // After the duration, ages keep growing while the times stay put, so the trail fades.
    for (int k = 0; k < rule.count; ++k) {
        const std::int64_t j = last - k;
        // Stops at time zero, so early on there are fewer samples.
        if (j < 0) break;
        const double t = static_cast<double>(j) * rule.spacing;
        const double age = (elapsed - t) / span;
        // Skips samples at or beyond the span, but keeps scanning the rest of the count.
        if (age >= 1) continue;
        const TrailPlacement place = placeAt(t);
        // Age is clamped to at least 0.
        list.push_back({place.point, std::max(age, 0.0), j, place.opacity, place.scale});
    }
    return list;
}

// ---- preview ---------------------------------------------------------------------

QPointF TrailPreview::figureEight(double tau, double w, double h) {
    // One lap of the figure eight takes lap seconds. y moves at twice the frequency of x, which
    // makes the crossing at the centre.
    const double theta = 2 * pi * tau / lap;
    return {w / 2 + 0.28 * w * std::sin(theta), h / 2 + 0.16 * h * std::sin(2 * theta)};
}

std::vector<TrailSample> TrailPreview::samples(TrailLook::Kind kind, double t, double w, double h) {
    std::vector<TrailSample> list;
    const TrailSampleRule rule = TrailSampleRule::forStyle(kind);
    // Unlike the flyby there is no stop at zero: negative steps just trace the curve before time
    // 0.
    const auto last = static_cast<std::int64_t>(std::floor(t / rule.spacing));
    for (int k = 0; k < rule.count; ++k) {
        const std::int64_t j = last - k;
        const double tj = static_cast<double>(j) * rule.spacing;
        const double age = (t - tj) / rule.span();
        if (age >= 1) continue;
        list.push_back({figureEight(tj, w, h), age, j, 1, 1});
    }
    return list;
}

void TrailPreview::paint(QPainter& painter, QPointF topLeft, double wallSeconds) const {
    if (!(size > 0)) return;
    const double t = clock(wallSeconds);
    painter.save();
    painter.translate(topLeft);
    // Trail and portrait share the size 0.44 × size. The portrait is centred on the curve's point
    // at t, just ahead of the newest sample.
    TrailStyles::drawTrail(painter, trail, samples(trail.style.kind, t, size, size), 0.44 * size);
    ExplorerPortrait portrait;
    portrait.image = image;
    portrait.size = 0.44 * size;
    portrait.shineLevel = shineLevel;
    portrait.shine = PortraitShine::forLevel(shineLevel);
    portrait.isStill = true;
    const QPointF c = figureEight(t, size, size);
    portrait.paint(painter, QRectF(c.x() - portrait.size / 2, c.y() - portrait.size / 2, portrait.size, portrait.size));
    painter.restore();
}

// ---- swatch ----------------------------------------------------------------------

QSizeF TrailSwatch::frame() const {
    // A visible trail gets size × 0.7 size; the empty slot is a 0.8 × 0.2 size capsule.
    return trail.isVisible ? QSizeF(size, 0.7 * size) : QSizeF(0.8 * size, 0.2 * size);
}

std::vector<TrailSample> TrailSwatch::samples(double w, double h) {
    std::vector<TrailSample> list;
    for (int k = 0; k < 12; ++k) {
        const double f = k / 11.0;
        // Twelve fixed samples run right to left along a half-sine hump, with ages from 0 to 0.92.
        // Their even indexes, 24 down to 2, let every sample past age 0.04 scatter.
        list.push_back({{w * (0.88 - 0.76 * f), h * (0.42 + 0.22 * std::sin(pi * f))}, 0.92 * f, 24 - 2 * k, 1, 1});
    }
    return list;
}

void TrailSwatch::paint(QPainter& painter, QPointF topLeft) const {
    if (!(size > 0)) return;
    const QSizeF f = frame();
    painter.save();
    painter.translate(topLeft);
    if (trail.isVisible) {
        TrailStyles::drawTrail(painter, trail, samples(f.width(), f.height()), 0.55 * size);
    } else {
        // The empty slot: a dashed capsule stroked inside its edge.
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Inset by 1 point so the 2-point pen stays inside the frame.
        const QRectF inner = QRectF(QPointF(0, 0), f).adjusted(1, 1, -1, -1);
        QPen pen(Palette::withOpacity(Palette::foreground, 0.38), 2);
        pen.setDashPattern({2, 2});  // in pen widths: 4 on, 4 off
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A radius of half the shorter side gives round ends.
        const double radius = std::min(inner.width(), inner.height()) / 2;
        painter.drawRoundedRect(inner, radius, radius);
    }
    painter.restore();
}

}  // namespace vornabel
