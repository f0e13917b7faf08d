/*
 * Blurs the alpha of an image with three running-sum box passes that approximate a Gaussian, then
 * fills the result with one colour. makeShadow turns a blur radius in logical units into a pixel
 * sigma and a pad, using the layer's pixel density. blurredShadow does the pixel work, and
 * drawShadow paints the result stretched over its logical rectangle.
 */
#include "Vornabel/Art/Support/ImageEffects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vornabel {

namespace {

// Box widths whose three passes approximate a Gaussian of the given sigma.
std::array<int, 3> boxesFor(double sigma) {
    // For σ = 2 the ideal width is √17 ≈ 4.12, so lower becomes 3 and upper 5; m is 1.5 and rounds
    // to 2, giving boxes 3, 3, 5. A count of 3 or more gives all lower, 0 or less all upper.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
    const int count = static_cast<int>(std::round(m));
    std::array<int, 3> result{};
    for (int i = 0; i < 3; ++i) result[static_cast<std::size_t>(i)] = i < count ? lower : upper;
    return result;
}

// One running-sum box pass over rows (stride 1) or columns (stride = width).
void boxPass(const std::vector<std::uint16_t>& in, std::vector<std::uint16_t>& out, int lines, int length,
             int lineStride, int step, int radius) {
    // Samples beyond a line's ends count as zero while the divisor stays the full window, so edges
    // fade toward transparent; the sum starts on the window about index 0 and slides one step
    // after each write.
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStride;
        std::uint32_t sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += in[static_cast<std::size_t>(base + i * step)];
        for (int i = 0; i < length; ++i) {
            out[static_cast<std::size_t>(base + i * step)] = static_cast<std::uint16_t>(sum / window);
            const int add = i + radius + 1;
            const int remove = i - radius;
            if (add < length) sum += in[static_cast<std::size_t>(base + add * step)];
            if (remove >= 0) sum -= in[static_cast<std::size_t>(base + remove * step)];
        }
    }
}

}  // namespace

// |det| is the area scale, so its square root is the mean axis scale: 2 on both axes gives 2, and
// a degenerate transform still gives 0.05.
double ImageEffects::deviceScale(const QPainter& painter) {
    // The device transform already holds the device's pixel ratio.
    return std::max(std::sqrt(std::abs(painter.deviceTransform().determinant())), 0.05);
}

QImage ImageEffects::blurredShadow(const QImage& source, double sigma, int pad, const QColor& color) {
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width() + 2 * pad;
    const int h = src.height() + 2 * pad;
    if (w <= 0 || h <= 0) return {};
    // Alpha is kept ×64 in 16 bits so three passes keep their fractions.
    std::vector<std::uint16_t> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* row = &a[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(w) + static_cast<std::size_t>(pad)];
        for (int x = 0; x < src.width(); ++x) row[x] = static_cast<std::uint16_t>(qAlpha(line[x]) * 64);
    }
    // A sigma of 0.2 or less leaves the alpha unblurred, only padded and coloured.
    if (sigma > 0.2) {
        std::vector<std::uint16_t> b(a.size());
        for (int box : boxesFor(sigma)) {
            const int r = (box - 1) / 2;
            // A width of 1 would copy the data unchanged.
            if (r <= 0) continue;
            // Rows go from a into b, then columns back into a, so a holds the result after each
            // box.
            boxPass(a, b, h, w, w, 1, r);
            boxPass(b, a, w, h, 1, w, r);
        }
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int cr = color.red(), cg = color.green(), cb = color.blue();
    const int ca = color.alpha();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* row = &a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x) {
            // Scales the ×64 alpha by the colour's alpha, rounded: 16320 with colour alpha 128
            // gives 128. The colour channels are then premultiplied by that alpha.
            const int alpha = std::min(255, (row[x] * ca + 64 * 127) / (64 * 255));
            line[x] = qRgba(cr * alpha / 255, cg * alpha / 255, cb * alpha / 255, alpha);
        }
    }
    return out;
}

ImageEffects::Shadow ImageEffects::makeShadow(const QImage& layer, const QRectF& layerRect, const QColor& color,
                                              double radius, QPointF offset) {
    if (radius <= 0 || layer.isNull() || layerRect.isEmpty()) return {};
    // Density comes from the width alone. A radius of 8 units at 2 pixels per unit gives sigma 8
    // and a pad of 25 pixels, or 12.5 units per side, before the offset moves the rectangle.
    const double pixelsPerUnit = layer.width() / layerRect.width();
    const double sigma = radius / 2.0 * pixelsPerUnit;
    const int pad = static_cast<int>(std::ceil(3.0 * sigma)) + 1;
    const double padUnits = pad / pixelsPerUnit;
    return {blurredShadow(layer, sigma, pad, color),
            layerRect.adjusted(-padUnits, -padUnits, padUnits, padUnits).translated(offset)};
}

void ImageEffects::drawShadow(QPainter& painter, const QImage& layer, const QRectF& layerRect, const QColor& color,
                              double radius, QPointF offset) {
    const Shadow shadow = makeShadow(layer, layerRect, color, radius, offset);
    if (shadow.image.isNull()) return;
    painter.save();
    // The logical rectangle need not fall on whole device pixels, so the image is scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(shadow.rect, shadow.image);
    painter.restore();
}

}  // namespace vornabel
