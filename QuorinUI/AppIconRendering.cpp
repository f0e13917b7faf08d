/*
 * Decodes downloaded icon bytes into two premultiplied ARGB pictures. thumbnail reads the header
 * size first, refuses oversized or empty pictures, and asks the reader for a scaled size so the
 * longer side fits the limit. makeGlow copies a small thumbnail into float RGBA buffers, blurs it
 * with two separable Gaussian passes, then pushes each colour away from its luma. icon calls
 * thumbnail twice on the same bytes, at kIconPixels and kGlowPixels, and only the large one has to
 * succeed.
 */
#include "QuorinUI/AppIconRendering.hpp"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quorin {

QImage AppIconRendering::thumbnail(const QByteArray& bytes, int maxPixels) {
    // Empty bytes or a limit of zero or less give a null image before any reader is made.
    if (bytes.isEmpty() || maxPixels <= 0) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header, so an invalid, zero-area or over-limit picture is turned
    // away before its pixels are read.
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxSourceSide || size.height() > kMaxSourceSide)
        return {};
    // The reader's size is before orientation; a quarter turn swaps the sides.
    QSize target = size;
    // Only shrinks: 1024×512 with a limit of 256 becomes 256×128, while 100×40 stays as it is;
    // expandedTo keeps a very thin picture at least one pixel on each side.
    if (target.width() > maxPixels || target.height() > maxPixels)
        target = size.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

std::vector<float> gaussianKernel(double sigma) {
    // The radius is ceil(3·sigma), so kGlowSigma 6 gives a radius of 18 and a kernel of 37 taps.
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(w);
        sum += w;
    }
    // Dividing by the sum makes the weights add to 1, so a flat area keeps its colour after
    // blurring.
    for (auto& w : kernel) w = static_cast<float>(w / sum);
    return kernel;
}

// One pass along x (horizontal) or y; samples beyond an edge repeat the edge pixel.
void blurPass(const std::vector<float>& src, std::vector<float>& dst, int w, int h, const std::vector<float>& kernel,
              bool horizontal) {
    // The kernel always has an odd size, so size/2 recovers the radius: 37 / 2 = 18.
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                float acc = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                    acc += kernel[static_cast<std::size_t>(k + radius)] *
                           src[static_cast<std::size_t>((sy * w + sx) * 4 + c)];
                }
                dst[static_cast<std::size_t>((y * w + x) * 4 + c)] = acc;
            }
}

}  // namespace

QImage AppIconRendering::makeGlow(const QImage& thumbnail) {
    if (thumbnail.isNull()) return {};
    const QImage in = thumbnail.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int w = in.width(), h = in.height();
    // Two buffers take turns: the horizontal pass reads a and writes b, the vertical pass reads b
    // and writes a, so the finished blur sits in a.
    std::vector<float> a(static_cast<std::size_t>(w * h * 4)), b(a.size());
    for (int y = 0; y < h; ++y) {
        const uchar* line = in.constScanLine(y);
        for (int i = 0; i < w * 4; ++i) a[static_cast<std::size_t>(y * w * 4 + i)] = line[i] / 255.0f;
    }
    const auto kernel = gaussianKernel(kGlowSigma);
    blurPass(a, b, w, h, kernel, true);
    blurPass(b, a, w, h, kernel, false);
    QImage out(w, h, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < h; ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const float* p = &a[static_cast<std::size_t>((y * w + x) * 4)];
            // Saturation around the Rec. 709 luma, as a colour-controls filter does; 1 leaves colours alone.
            const float luma = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
            for (int c = 0; c < 3; ++c) {
                // With kGlowSaturation 1.35, a channel 0.1 above the luma ends up 0.135 above it;
                // clamping to the pixel's alpha keeps the premultiplied colour no larger than its
                // coverage.
                const float v = luma + static_cast<float>(kGlowSaturation) * (p[c] - luma);
                line[x * 4 + c] = static_cast<uchar>(std::lround(std::clamp(v, 0.0f, p[3]) * 255));
            }
            line[x * 4 + 3] = static_cast<uchar>(std::lround(std::clamp(p[3], 0.0f, 1.0f) * 255));
        }
    }
    // Converted back to the same format that thumbnail returns, so both pictures of an AppIcon
    // share one format.
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<AppIcon> AppIconRendering::icon(const QByteArray& bytes) {
    AppIcon icon;
    icon.image = thumbnail(bytes, kIconPixels);
    if (icon.image.isNull()) return std::nullopt;
    // A failed small thumbnail only leaves the glow null; the icon is still returned.
    const QImage small = thumbnail(bytes, kGlowPixels);
    if (!small.isNull()) icon.glow = makeGlow(small);
    return icon;
}

}  // namespace quorin
