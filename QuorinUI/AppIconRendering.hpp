// Turns downloaded icon bytes into the card's pictures: a thumbnail decoded
// straight to at most n pixels (upright), and a soft glow of its colours.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace quorin {

struct AppIcon {
    QImage image;
    QImage glow;  // null when the small thumbnail or its rendering failed

    [[nodiscard]] bool hasGlow() const { return !glow.isNull(); }
};

struct AppIconRendering {
    static constexpr int kIconPixels = 256;
    static constexpr int kGlowPixels = 48;
    static constexpr double kGlowSigma = 6;
    static constexpr double kGlowSaturation = 1.35;
    // Pictures larger than this on a side are refused before any decoding.
    static constexpr int kMaxSourceSide = 8192;

    // The longer side at most maxPixels, orientation applied; null when the bytes are no picture.
    [[nodiscard]] static QImage thumbnail(const QByteArray& bytes, int maxPixels);
    // Edge-clamped Gaussian blur, then saturation; the same size as the input.
    [[nodiscard]] static QImage makeGlow(const QImage& thumbnail);
    // Both pictures, or nothing when no icon can be made.
    [[nodiscard]] static std::optional<AppIcon> icon(const QByteArray& bytes);
};

}  // namespace quorin
