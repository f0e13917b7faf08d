/*
 * Composes discs into one premultiplied layer on whole device pixels and draws that layer once.
 * paint bounds the discs, cuts the bounds to the clip, and rasterises each disc in list order so
 * later ones blend over earlier ones. It then clears layer pixels outside the clip and draws the
 * layer with the world transform undone. Painters that rotate, shear or mirror draw antialiased
 * ellipses instead.
 */
#include "Vornabel/Art/Support/DiscPainter.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Vornabel/Art/Support/PixelBlend.hpp"

namespace vornabel {

namespace {

using pixel::blend;
using pixel::blendRun;
using pixel::byteMul;

// Coverage is radius + ½ minus the distance from a pixel centre to the disc centre, clamped to
// 0–1: with radius 10, a pixel centre 10.2 away gets 0.3, or byte 77.
void rasterizeDisc(QImage& layer, const Disc& disc, QPointF center, double radius) {
    const std::uint32_t source = disc.color.rgba64().premultiplied().toArgb32();
    // A fully transparent colour, a radius of zero or less, or a NaN radius draws nothing.
    if ((source >> 24) == 0 || !(radius > 0)) return;
    const int y0 = std::max(0, static_cast<int>(std::floor(center.y() - radius - 1)));
    const int y1 = std::min(layer.height() - 1, static_cast<int>(std::ceil(center.y() + radius + 1)));
    const double outer = radius + 0.5;
    const double inner = radius - 0.5;
    for (int y = y0; y <= y1; ++y) {
        const double dy = y + 0.5 - center.y();
        if (std::abs(dy) >= outer) continue;
        const double reach = std::sqrt(outer * outer - dy * dy);
        const int x0 = std::max(0, static_cast<int>(std::floor(center.x() - reach)));
        const int x1 = std::min(layer.width() - 1, static_cast<int>(std::ceil(center.x() + reach)));
        // Pixels whose centre lies within radius − ½ of the centre are fully covered:
        // one tight run in the middle, coverage from the distance only at the two ends.
        int solid0 = x1 + 1, solid1 = x1;
        if (inner > std::abs(dy)) {
            const double half = std::sqrt(inner * inner - dy * dy);
            // A pixel x is solid when its centre x + 0.5 lies within half of the centre; with
            // centre 20, inner 9.5 and dy 0 the run is 10 to 29.
            solid0 = std::max(x0, static_cast<int>(std::ceil(center.x() - half - 0.5)));
            solid1 = std::min(x1, static_cast<int>(std::floor(center.x() + half - 0.5)));
            // An empty run is marked by solid0 = x1 + 1, so the first edge loop covers the whole
            // row and the last one none.
            if (solid1 < solid0) solid0 = x1 + 1, solid1 = x1;
        }
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const auto edge = [&](int x) {
            const double dx = x + 0.5 - center.x();
            const double c = std::clamp(outer - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            const auto cover = static_cast<std::uint32_t>(c * 255 + 0.5);
            if (cover != 0) blend(line[x], byteMul(source, cover));
        };
        for (int x = x0; x < solid0 && x <= x1; ++x) edge(x);
        if (solid1 >= solid0) blendRun(line + solid0, solid1 - solid0 + 1, source);
        // Together the three loops visit each pixel from x0 to x1 once.
        for (int x = std::max(solid1 + 1, solid0); x <= x1; ++x) edge(x);
    }
}

}  // namespace

void DiscPainter::paint(QPainter& painter, const std::vector<Disc>& discs, const QRectF& clip) {
    if (discs.empty() || clip.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    // Rotated or mirrored painters take the painter's own path.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setClipRect(clip, Qt::IntersectClip);
        for (const Disc& d : discs) {
            painter.setBrush(d.color);
            painter.drawEllipse(d.center, d.radius, d.radius);
        }
        painter.restore();
        return;
    }
    QRectF bounds;
    // Each disc's bounding square in logical units; their union is then cut to the clip.
    for (const Disc& d : discs)
        bounds |= QRectF(d.center.x() - d.radius, d.center.y() - d.radius, 2 * d.radius, 2 * d.radius);
    bounds &= clip;
    if (bounds.isEmpty()) return;
    // The layer lies on whole device pixels so it is drawn without resampling.
    const QRect pixels = device.mapRect(bounds).toAlignedRect();
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const double sx = device.m11(), sy = device.m22();
    const QRectF clipPixels = device.mapRect(clip);
    for (const Disc& d : discs) {
        const QPointF c = device.map(d.center) - QPointF(pixels.topLeft());
        // One radius serves both axes, scaled by the geometric mean of the axis scales, so sx 2
        // with sy 0.5 leaves it unchanged and unequal scales still give circles, not ellipses.
        rasterizeDisc(layer, d, c, d.radius * std::sqrt(sx * sy));
    }
    // Pixels outside the clip stay clear.
    const QRectF keep = clipPixels.translated(-QPointF(pixels.topLeft()));
    if (!keep.contains(QRectF(layer.rect()))) {
        QPainter lp(&layer);
        lp.setCompositionMode(QPainter::CompositionMode_Clear);
        QRegion outside(layer.rect());
        // Rounding the clip outward keeps pixels it only partly covers; the Clear mode makes the
        // remaining pixels transparent.
        outside -= QRegion(keep.toAlignedRect());
        for (const QRect& r : outside) lp.fillRect(r, Qt::transparent);
    }
    painter.save();
    // Draw in device pixels: undo the world transform and the device's pixel ratio.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The device transform holds the pixel ratio, so scaling by its inverse maps one layer pixel
    // to one device pixel; a painter without a device uses ratio 1.
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.drawImage(QPointF(pixels.topLeft()), layer);
    painter.restore();
}

}  // namespace vornabel
