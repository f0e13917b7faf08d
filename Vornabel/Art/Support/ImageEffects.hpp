// Raster effects the vector painter lacks: a Gaussian-like blur of an image's
// alpha, used for drop shadows and halos.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace vornabel {

struct ImageEffects {
    // The alpha of `source` blurred by three box passes (about a Gaussian of this
    // sigma in pixels), filled with `color`; the result is grown by `pad` pixels per side.
    [[nodiscard]] static QImage blurredShadow(const QImage& source, double sigma, int pad, const QColor& color);

    struct Shadow {
        QImage image;
        QRectF rect;  // where it is drawn, logical units
    };
    // The shadow of a layer image that covers `layerRect` (logical units): blur
    // radius and offset in logical units, as a view's shadow would fall.
    [[nodiscard]] static Shadow makeShadow(const QImage& layer, const QRectF& layerRect, const QColor& color,
                                           double radius, QPointF offset);
    static void drawShadow(QPainter& painter, const QImage& layer, const QRectF& layerRect, const QColor& color,
                           double radius, QPointF offset);

    // The painter's device pixels per logical unit (at least a small positive number).
    [[nodiscard]] static double deviceScale(const QPainter& painter);
};

}  // namespace vornabel
