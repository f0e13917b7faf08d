/*
 * Paints an app icon fetched by address through AppIconCache. Each lookup clears the picture, then
 * takes a cached icon at once or waits for the read, ignoring answers meant for an earlier
 * address. Painting fills the item with the plain or glow image, cut to a rounded rectangle and
 * optionally faded toward the bottom.
 */
#include "QuorinUI/AppIconItem.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include "QuorinUI/AppIconCache.hpp"

namespace quorin {

namespace {
// Non-null only after setCache, and then every item uses it instead of the shared cache.
AppIconCache* testCache = nullptr;
AppIconCache& cache() { return testCache ? *testCache : AppIconCache::shared(); }
}  // namespace

// Affects later lookups of every item. Passing null returns to the shared cache.
void AppIconItem::setCache(AppIconCache* c) { testCache = c; }

AppIconItem::AppIconItem(QQuickItem* parent) : vornabel::PaintedItem(parent) {
    setAntialiasing(true);
    setFillColor(Qt::transparent);
    connect(this, &AppIconItem::shapeChanged, this, [this] { update(); });
}

void AppIconItem::setUrl(const QString& url) {
    if (url == url_) return;
    url_ = url;
    emit urlChanged();
    // Before completion the lookup is left to componentComplete, so an address set in QML starts
    // only one lookup.
    if (isComponentComplete()) lookUp();
}

void AppIconItem::setGlow(bool glow) {
    if (glow == glow_) return;
    glow_ = glow;
    emit glowChanged();
    update();
}

void AppIconItem::componentComplete() {
    vornabel::PaintedItem::componentComplete();
    lookUp();
}

void AppIconItem::lookUp() {
    // Each lookup takes a new generation, and the callback compares the value it captured. With
    // address A and then B, only B's answer is kept.
    const int generation = ++generation_;
    icon_ = {};
    // arrivedLate_ ends up true only when the icon came through the callback, never from a cache
    // hit.
    arrivedLate_ = false;
    if (url_.isEmpty()) {
        emit imageChanged();
        update();
        return;
    }
    if (auto hit = cache().cached(url_)) {
        icon_ = *hit;
        emit imageChanged();
        update();
        return;
    }
    // The cleared picture is shown while waiting, so the previous address's icon does not linger.
    emit imageChanged();
    update();
    // Passing this as the receiver lets the cache drop the callback if the item is destroyed
    // first.
    cache().icon(url_, this, [this, generation](const AppIconCache::Result& result) {
        if (generation != generation_) return;  // the address changed meanwhile
        // A failed read leaves the picture empty but still marks it as late.
        if (result) icon_ = *result;
        arrivedLate_ = true;
        emit imageChanged();
        update();
    });
}

void AppIconItem::paint(QPainter* painter) {
    const QImage& image = glow_ ? icon_.glow : icon_.image;
    if (image.isNull() || width() <= 0 || height() <= 0) return;
    // Scaled to fill: the picture covers the item, the overflow is cut.
    const QSizeF box(width(), height());
    // Example: a 200×100 image in a 50×50 item scales to 100×50, and the target starts at x = -25,
    // so 25 units are cut on each side.
    QSizeF drawn = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
    const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // At a device-pixel ratio of 2, a 50×50 item gets a 100×100 layer. The size is at least 1×1,
    // so a tiny item still yields a valid image.
    const QSize pixels = (box * ratio).toSize().expandedTo(QSize(1, 1));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.scale(pixels.width() / box.width(), pixels.height() / box.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), box), cornerRadius_, cornerRadius_);
        p.setClipPath(shape);
        p.drawImage(target, image);
        // DestinationIn keeps the drawn pixels with their alpha multiplied by the gradient: opaque
        // at the top, alpha 89 of 255 at 45% of the height, and transparent at the bottom.
        if (washMask_) {
            QLinearGradient fade(0, 0, 0, box.height());
            fade.setColorAt(0, QColor(0, 0, 0, 255));
            fade.setColorAt(0.45, QColor(0, 0, 0, 89));
            fade.setColorAt(1, QColor(0, 0, 0, 0));
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(QRectF(QPointF(0, 0), box), fade);
        }
    }
    // The layer is drawn at logical size, so the clip and fade apply only to the icon and not to
    // what lies under the item.
    painter->drawImage(QRectF(QPointF(0, 0), box), layer);
}

}  // namespace quorin
