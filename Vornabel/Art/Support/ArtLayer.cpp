/*
 * Renders into a transparent premultiplied image sized to rect at the target's device scale, then
 * draws it back into rect on the target, optionally after a shadow of its silhouette. Callers draw
 * through painter(); image() ends that painter, so both the shadow and the art read the finished
 * pixels.
 */
#include "Vornabel/Art/Support/ArtLayer.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Art/Support/ImageEffects.hpp"

namespace vornabel {

ArtLayer::ArtLayer(const QPainter& target, const QRectF& rect) : rect_(rect) {
    const double scale = ImageEffects::deviceScale(target);
    // Sizes are rounded up and kept to at least one pixel: a 36 × 36 rect at scale 2 becomes 72 ×
    // 72, and a zero-width rect becomes one pixel wide.
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(rect.width() * scale))),
                       std::max(1, static_cast<int>(std::ceil(rect.height() * scale))));
    image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
}

QPainter& ArtLayer::painter() {
    if (!painter_) {
        painter_.emplace(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (rect_.width() > 0 && rect_.height() > 0)
            painter_->scale(image_.width() / rect_.width(), image_.height() / rect_.height());
        painter_->translate(-rect_.topLeft());
    }
    return *painter_;
}

const QImage& ArtLayer::image() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    return image_;
}

void ArtLayer::drawShadow(QPainter& target, const QColor& color, double radius, QPointF offset) {
    const QImage& pixels = image();
    if (color.alpha() == 0 || rect_.isEmpty()) return;
    if (radius > 0) {
        ImageEffects::drawShadow(target, pixels, rect_, color, radius, offset);
        return;
    }
    // A hard shadow: the silhouette in one colour, moved.
    QImage tinted = pixels;
    {
        QPainter p(&tinted);
        // SourceIn keeps each pixel's alpha and replaces its colour, giving a silhouette in one
        // colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    target.save();
    target.setRenderHint(QPainter::SmoothPixmapTransform, true);
    target.drawImage(rect_.translated(offset), tinted);
    target.restore();
}

void ArtLayer::draw(QPainter& target) {
    const QImage& pixels = image();
    target.save();
    target.setRenderHint(QPainter::SmoothPixmapTransform, true);
    target.drawImage(rect_, pixels);
    target.restore();
}

}  // namespace vornabel
