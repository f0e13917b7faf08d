/*
 * Fills simple shapes with antialiasing by working out each pixel's covered fraction itself. A
 * Shape carries its logical bounds, its colour, a path builder for QPainter, and a rows function
 * that lists the shape's horizontal spans at a given logical y. paint takes one of three routes.
 * When the transform rotates, shears or flips, QPainter fills the paths. When the painter's own
 * image allows it, the shapes are written straight into it. Otherwise they are rasterised into a
 * temporary layer, which is then drawn in device pixels. rasterize samples four sub-rows per pixel
 * row and turns the spans into per-pixel coverage, which it blends into the pixels.
 */
#include "Vornabel/Art/Support/CoverageFill.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "Vornabel/Art/Support/PixelBlend.hpp"

namespace vornabel {

namespace {

// Each of these sub-rows adds a quarter of full coverage.
constexpr int kSubRows = 4;

using pixel::blend;
using pixel::blendRun;
using pixel::byteMul;

struct Mapping {
    double sx, sy, tx, ty;  // device = logical × s + t, relative to the layer's origin
};

void rasterize(QImage& layer, const CoverageFill::Shape& shape, const Mapping& m, const QRectF& clipPixels,
               std::vector<float>& partial, std::vector<float>& steps, CoverageFill::Intervals& intervals,
               std::vector<std::pair<int, int>>& ranges) {
    // Premultiplied ARGB; a colour with zero alpha could never change a pixel, so it is skipped.
    const std::uint32_t source = shape.color.rgba64().premultiplied().toArgb32();
    if ((source >> 24) == 0) return;
    const QRectF deviceBounds(shape.bounds.left() * m.sx + m.tx, shape.bounds.top() * m.sy + m.ty,
                              shape.bounds.width() * m.sx, shape.bounds.height() * m.sy);
    const QRectF area = deviceBounds & clipPixels;
    if (area.isEmpty()) return;
    const int y0 = std::max(0, static_cast<int>(std::floor(area.top())));
    // Rows are clamped to the image so that scanLine stays in range.
    const int y1 = std::min(layer.height() - 1, static_cast<int>(std::ceil(area.bottom())));
    const double left = std::max(clipPixels.left(), 0.0);
    const double right = std::min(clipPixels.right(), static_cast<double>(layer.width()));
    constexpr float share = 1.0f / kSubRows;

    for (int y = y0; y <= y1; ++y) {
        ranges.clear();
        for (int s = 0; s < kSubRows; ++s) {
            const double deviceY = y + (s + 0.5) / kSubRows;
            if (deviceY < clipPixels.top() || deviceY > clipPixels.bottom()) continue;
            intervals.clear();
            // Shapes answer in logical y, so the sample's device y is mapped back first.
            shape.rows((deviceY - m.ty) / m.sy, intervals);
            for (const auto& [la, lb] : intervals) {
                const double a = std::max(la * m.sx + m.tx, left);
                const double b = std::min(lb * m.sx + m.tx, right);
                if (!(b > a)) continue;
                // Coverage goes into two arrays: partial holds the fractional edge pixels, and
                // steps is a difference array whose running sum covers the full pixels between
                // them. For a = 2.3 and b = 5.6, one sub-row adds 0.175 to pixel 2, +0.25 to
                // steps[3], −0.25 to steps[5] and 0.15 to pixel 5, so pixels 3 and 4 read 0.25.
                const int ia = static_cast<int>(std::floor(a));
                // When b reaches the right edge of the image, floor(b) would be one past the last
                // pixel.
                const int ib = std::min(static_cast<int>(std::floor(b)), layer.width() - 1);
                ranges.emplace_back(ia, ib);
                if (ia == ib) {
                    partial[ia] += share * static_cast<float>(b - a);
                    continue;
                }
                partial[ia] += share * static_cast<float>(ia + 1 - a);
                steps[ia + 1] += share;
                steps[ib] -= share;
                partial[ib] += share * static_cast<float>(b - ib);
            }
        }
        if (ranges.empty()) continue;
        // Only the pixels some interval touched: a ring's two legs leave its middle alone.
        std::sort(ranges.begin(), ranges.end());
        std::size_t merged = 0;
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            if (ranges[i].first <= ranges[merged].second + 1) ranges[merged].second = std::max(ranges[merged].second, ranges[i].second);
            else ranges[++merged] = ranges[i];
        }
        ranges.resize(merged + 1);
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (const auto& [from, to] : ranges) {
            float running = 0;
            int run = -1;  // start of a fully covered run
            // The walk goes one past the range to flush any pending full run; partial and steps
            // are sized width + 2 to allow for it.
            for (int x = from; x <= to + 1; ++x) {
                running += steps[x];
                const float cover = x <= to ? running + partial[x] : 0.0f;
                // Each slot is zeroed as it is read, so the buffers are clean for the next row and
                // shape without being reallocated.
                steps[x] = 0;
                if (x <= to) partial[x] = 0;
                // Coverage of 0.999 or more counts as full and is batched into one blendRun; below
                // 0.002 the pixel is left alone.
                if (cover >= 0.999f) {
                    if (run < 0) run = x;
                    continue;
                }
                if (run >= 0) {
                    blendRun(line + run, x - run, source);
                    run = -1;
                }
                // Overlapping spans can add up to more than 1, hence the clamp; a coverage of 0.5
                // passes 128 (0.5 × 255 + 0.5, truncated) to byteMul.
                if (cover > 0.002f && x <= to)
                    blend(line[x], byteMul(source, static_cast<std::uint32_t>(std::min(cover, 1.0f) * 255 + 0.5f)));
            }
        }
    }
}

// The image a painter draws into, when its pixels can take the shapes directly:
// plain source-over at full opacity into a premultiplied image nobody shares,
// clipped by at most one rectangle (returned in device pixels).
QImage* directTarget(QPainter& painter, QRectF& clipPixels) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    // A non-const scanLine would detach a shared image, so the writes would miss the painter's
    // pixels.
    if (image->format() != QImage::Format_ARGB32_Premultiplied || !image->isDetached()) return nullptr;
    // rasterize only does full-opacity source-over, so any other opacity or mode must take another
    // route.
    if (painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return nullptr;
    clipPixels = QRectF(image->rect());
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        // A clip made of several rectangles cannot be held as one pixel rectangle.
        if (region.rectCount() != 1) return nullptr;
        clipPixels &= painter.deviceTransform().mapRect(QRectF(region.boundingRect()));
    }
    return image;
}

}  // namespace

CoverageFill::Shape CoverageFill::convexPolygon(const QPolygonF& polygon, const QColor& color) {
    Shape shape;
    shape.bounds = polygon.boundingRect();
    shape.color = color;
    shape.path = [polygon] {
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        return path;
    };
    shape.rows = [points = polygon](double y, Intervals& out) {
        const qsizetype n = points.size();
        if (n < 3) return;
        double lo = 0, hi = 0;
        bool any = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF& p = points[i];
            const QPointF& q = points[(i + 1) % n];
            // The half-open test counts a vertex for only one of its edges and skips horizontal
            // edges, so the division never has q.y equal to p.y.
            if ((p.y() <= y && y < q.y()) || (q.y() <= y && y < p.y())) {
                const double x = p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
                // Because the polygon is convex, the lowest and highest crossings bound the whole
                // span: the triangle (0,0), (10,0), (5,10) at y = 5 crosses at 7.5 and 2.5, giving
                // [2.5, 7.5].
                lo = any ? std::min(lo, x) : x;
                hi = any ? std::max(hi, x) : x;
                any = true;
            }
        }
        if (any && hi > lo) out.emplace_back(lo, hi);
    };
    return shape;
}

CoverageFill::Shape CoverageFill::capsule(QPointF a, QPointF b, double radius, const QColor& color) {
    Shape shape;
    shape.color = color;
    // A zero, negative or NaN radius gives an empty shape with no path, which the QPainter route
    // skips.
    if (!(radius > 0)) {
        shape.rows = [](double, Intervals&) {};
        return shape;
    }
    shape.bounds = QRectF(a, b).normalized().adjusted(-radius, -radius, radius, radius);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    QPolygonF body;
    if (length > 0) {
        // The normal, scaled to the radius, makes the body the rectangle that the segment sweeps;
        // when the ends coincide the body stays empty and the shape is one disc.
        const QPointF n(-d.y() / length * radius, d.x() / length * radius);
        body << a + n << b + n << b - n << a - n;
    }
    shape.path = [a, b, radius, body] {
        QPainterPath ends;
        ends.addEllipse(a, radius, radius);
        ends.addEllipse(b, radius, radius);
        if (body.isEmpty()) return ends.simplified();
        QPainterPath middle;
        middle.addPolygon(body);
        middle.closeSubpath();
        return ends.united(middle);
    };
    // The shape is convex: on any line it is one interval, the hull of the two
    // discs' and the body's intervals.
    shape.rows = [a, b, radius, body](double y, Intervals& out) {
        // Starting at ±infinity means that with no disc or edge hit, hi stays below lo and nothing
        // is added.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const QPointF& c : {a, b}) {
            const double dy = y - c.y();
            if (std::abs(dy) < radius) {
                // This is a disc's half-chord: radius 5 at dy = 3 gives 4.
                const double half = std::sqrt(radius * radius - dy * dy);
                lo = std::min(lo, c.x() - half);
                hi = std::max(hi, c.x() + half);
            }
        }
        for (qsizetype i = 0; i < body.size(); ++i) {
            const QPointF& p = body[i];
            const QPointF& q = body[(i + 1) % body.size()];
            if ((p.y() <= y && y < q.y()) || (q.y() <= y && y < p.y())) {
                const double x = p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        if (hi > lo) out.emplace_back(lo, hi);
    };
    return shape;
}

CoverageFill::Shape CoverageFill::upperArcBand(QPointF c, double inner, double outer, double fromAngle,
                                               const QColor& color) {
    Shape shape;
    inner = std::max(inner, 0.0);
    // Covers only the upper half, from one outer radius above the centre down to the centre.
    shape.bounds = QRectF(c.x() - outer, c.y() - outer, 2 * outer, outer);
    shape.color = color;
    const double pi = std::numbers::pi;
    if (!(outer > inner) || fromAngle >= pi) {
        shape.rows = [](double, Intervals&) {};
        return shape;
    }
    const double from = std::max(fromAngle, 0.0);
    shape.path = [c, inner, outer, from] {
        // The outer arc from the start angle round to π, back along the inner arc.
        const double startDeg = from * 180 / std::numbers::pi, sweepDeg = 180 - startDeg;
        QPainterPath path;
        path.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), startDeg);
        path.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), startDeg, sweepDeg);
        path.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), 180, -sweepDeg);
        path.closeSubpath();
        return path;
    };
    const double cotangent = from > 0 ? std::cos(from) / std::sin(from) : 0;
    shape.rows = [c, inner, outer, from, cotangent](double y, Intervals& out) {
        const double dy = c.y() - y;  // height above the centre
        // Rows below the centre, or at or above the outer radius, hold no part of the band.
        if (dy < 0 || dy >= outer) return;
        // Points at an angle of at least `from` lie left of the ray at that angle.
        const double cut = from > 0 ? c.x() + dy * cotangent : std::numeric_limits<double>::infinity();
        const auto add = [&](double a, double b) {
            b = std::min(b, cut);
            if (b > a) out.emplace_back(a, b);
        };
        const double so = std::sqrt(outer * outer - dy * dy);
        // Rows less than inner above the centre cross the hole and split into two legs; higher
        // rows are one span.
        if (dy < inner) {
            const double si = std::sqrt(inner * inner - dy * dy);
            add(c.x() - so, c.x() - si);
            add(c.x() + si, c.x() + so);
        } else {
            add(c.x() - so, c.x() + so);
        }
    };
    return shape;
}

void CoverageFill::paint(QPainter& painter, const std::vector<Shape>& shapes, const QRectF& clip) {
    if (shapes.empty() || clip.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    // Rotation, shear, projection or a flip breaks the row-by-row mapping, so QPainter fills the
    // paths instead.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(clip, Qt::IntersectClip);
        for (const Shape& s : shapes)
            if (s.path) painter.fillPath(s.path(), s.color);
        painter.restore();
        return;
    }
    std::vector<float> partial, steps;
    Intervals intervals;
    std::vector<std::pair<int, int>> ranges;
    QRectF targetClip;
    if (QImage* target = directTarget(painter, targetClip)) {
        partial.assign(static_cast<std::size_t>(target->width()) + 2, 0.0f);
        steps.assign(partial.size(), 0.0f);
        const Mapping m{device.m11(), device.m22(), device.dx(), device.dy()};
        // The caller's clip is logical, so it is mapped to device pixels before it meets the
        // painter's own clip.
        const QRectF clipPixels = targetClip & device.mapRect(clip);
        for (const Shape& s : shapes) rasterize(*target, s, m, clipPixels, partial, steps, intervals, ranges);
        return;
    }
    QRectF bounds;
    for (const Shape& s : shapes) bounds |= s.bounds;
    bounds &= clip;
    if (bounds.isEmpty()) return;
    // The layer covers only the union of the shape bounds inside the clip, rounded out to whole
    // device pixels.
    const QRect pixels = device.mapRect(bounds).toAlignedRect();
    if (pixels.isEmpty()) return;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const Mapping m{device.m11(), device.m22(), device.dx() - pixels.left(), device.dy() - pixels.top()};
    const QRectF clipPixels = device.mapRect(clip).translated(-QPointF(pixels.topLeft()));
    partial.assign(static_cast<std::size_t>(layer.width()) + 2, 0.0f);
    steps.assign(partial.size(), 0.0f);
    for (const Shape& s : shapes) rasterize(layer, s, m, clipPixels, partial, steps, intervals, ranges);
    painter.save();
    // Draw in device pixels: undo the world transform and the device's pixel ratio.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    // With the world transform reduced to 1/ratio, the layer's pixels land one to one on device
    // pixels.
    painter.drawImage(QPointF(pixels.topLeft()), layer);
    painter.restore();
}

}  // namespace vornabel
