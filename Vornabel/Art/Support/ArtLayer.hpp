// An offscreen layer at the target's pixel density, for drawings that cast a
// shadow from their whole silhouette or are masked as one piece.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace vornabel {

class ArtLayer {
public:
    // The layer covers `rect` in the target painter's logical coordinates.
    ArtLayer(const QPainter& target, const QRectF& rect);
    ArtLayer(const ArtLayer&) = delete;
    ArtLayer& operator=(const ArtLayer&) = delete;

    // A painter in the target's logical coordinates, antialiased.
    QPainter& painter();
    // The finished pixels (painting ends here).
    const QImage& image();
    [[nodiscard]] const QRectF& rect() const { return rect_; }

    // A blurred copy of the layer's alpha in one colour (blur radius and offset in logical units).
    void drawShadow(QPainter& target, const QColor& color, double radius, QPointF offset);
    void draw(QPainter& target);

private:
    QRectF rect_;
    QImage image_;
    std::optional<QPainter> painter_;
};

}  // namespace vornabel
