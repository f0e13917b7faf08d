/*
 * Paints one frame of the flyby band: it clips to the band, draws the trail, then moves and scales
 * the portrait, its Shine badge, its cheer bubble and its bursts together by the pose. The badge
 * and bubble go through a small process-wide cache of rendered images keyed by their content,
 * drawn size and rounded device scale, so their text is laid out once per look rather than every
 * frame. restFrame, place, bubbleRect and badgeRect supply the geometry that paint and its callers
 * share.
 */
#include "Vornabel/Art/Motion/AvatarFlybyBand.hpp"

#include <QImage>
#include <cmath>
#include <list>
#include <mutex>
#include <string>

#include "Vornabel/Art/Support/ImageEffects.hpp"
#include "Vornabel/Art/Avatars/ShineBadge.hpp"

namespace vornabel {

namespace {

// The bubble and the badge stay the same for a whole flight while their type
// is costly to lay out, so each is drawn once into an image and reused; the
// image holds enough pixels for the largest a flight grows them.
constexpr double kLargestScale = 1.5;

// Least-recently-used list of at most 24 rendered images: a hit moves its entry to the back, and a
// miss appends one and drops the front when a 25th arrives. The mutex guards only the list; a miss
// is painted outside it.
class OverlayCache {
public:
    template <class Paint>
    QImage find(const std::string& key, QSizeF size, double pixelsPerUnit, Paint paint) {
        {
            std::lock_guard lock(mutex_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->first == key) {
                    entries_.splice(entries_.end(), entries_, it);
                    return entries_.back().second;
                }
        }
        // Pixel sizes are rounded up and kept at least 1, so a tiny or empty size still gives a
        // valid image; 40 × 20 units at 3 pixels per unit give 120 × 60 pixels, and the painter is
        // scaled by 3 so `paint` works in units.
        const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * pixelsPerUnit))),
                           std::max(1, static_cast<int>(std::ceil(size.height() * pixelsPerUnit))));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.scale(pixels.width() / size.width(), pixels.height() / size.height());
            paint(p, QRectF(QPointF(0, 0), size));
        }
        std::lock_guard lock(mutex_);
        entries_.emplace_back(key, image);
        if (entries_.size() > 24) entries_.pop_front();
        return image;
    }

private:
    std::mutex mutex_;
    std::list<std::pair<std::string, QImage>> entries_;
};

OverlayCache& overlayCache() {
    static OverlayCache cache;
    return cache;
}

// std::to_string keeps six decimal places, so sizes that differ only beyond that share a key.
std::string number(double v) { return std::to_string(v); }

void drawCached(QPainter& painter, const std::string& key, const QRectF& rect, const auto& paint) {
    // Renders at the largest scale a flight reaches, so the image is not blurred when the pose
    // scales it up to 1.5.
    const double pixelsPerUnit = ImageEffects::deviceScale(painter) * kLargestScale;
    // The scale is rounded up to a quarter (2.1 becomes 2.25), so small changes in device scale
    // reuse one image; the key also carries the drawn width and height.
    const std::string fullKey = key + '|' + number(rect.width()) + '|' + number(rect.height()) + '|' +
                                number(std::ceil(pixelsPerUnit * 4) / 4);
    const QImage image = overlayCache().find(fullKey, rect.size(), std::ceil(pixelsPerUnit * 4) / 4, paint);
    painter.drawImage(rect, image);
}

}  // namespace

// For S = 50 and W = 300 this is (125, 60, 50, 50): height() is 110, so the portrait sits on the
// bottom edge.
QRectF AvatarFlybyBand::restFrame() const { return {width / 2 - size / 2, height() - size, size, size}; }

TrailPlacement AvatarFlybyBand::place(const AvatarFlyby::Pose& pose, double w, double h, double size) {
    // x is measured from the canvas centre, and y puts the head halfway up the scaled portrait
    // resting on the bottom; with h = 110, S = 50 and scale 1 it is pose.y + 85.
    return {QPointF(w / 2 + pose.x, pose.y + h - size * pose.scale / 2), pose.opacity, pose.scale};
}

QRectF AvatarFlybyBand::bubbleRect(const CheerBubble& bubble, const QRectF& portraitFrame) {
    const QSizeF s = bubble.sizeThatFits(-1);
    return {portraitFrame.center().x() - s.width() / 2, portraitFrame.top() - 8 - s.height(), s.width(), s.height()};
}

QRectF AvatarFlybyBand::badgeRect(long long level, double size, const QRectF& portraitFrame) {
    const QSizeF s = ShineBadge{level, size}.badgeSize();
    return {portraitFrame.right() - s.width(), portraitFrame.bottom() - s.height(), s.width(), s.height()};
}

void AvatarFlybyBand::paint(QPainter& painter, QPointF topLeft, const Frame& f) const {
    // Written as negations so NaN sizes also return without painting.
    if (!(size > 0) || !(width > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(topLeft);
    const QRectF band(0, 0, width, height());
    painter.setClipRect(band);  // a hard edge: nothing of the avatar shows outside the band

    // Drawn before the pose transform, so the trail stays in band coordinates and lies under the
    // portrait.
    if (f.trail && f.trail->isVisible) TrailStyles::drawTrail(painter, *f.trail, f.trailSamples, size);

    const AvatarFlyby::Pose& p = f.pose;
    if (p.opacity > 0 && p.scale != 0) {
        const QRectF frame = restFrame();
        painter.save();
        // Opacity above 1 is capped, and the result multiplies the painter's current opacity
        // rather than replacing it.
        painter.setOpacity(painter.opacity() * std::min(p.opacity, 1.0));
        // Moved by the pose, then scaled about the portrait's bottom centre.
        const QPointF anchor(frame.center().x(), frame.bottom());
        // Points pass through these in reverse order: scaled about the anchor first, then offset
        // by the pose, so scaling keeps the portrait's bottom centre in place.
        painter.translate(p.x, p.y);
        painter.translate(anchor);
        painter.scale(p.scale, p.scale);
        painter.translate(-anchor);

        if (f.portrait) {
            // Only the portrait is mirrored and turned; its overlays are not.
            painter.save();
            painter.translate(frame.center());
            painter.rotate(p.spin);
            // A negative `facing` mirrors horizontally; the save and restore keep spin and
            // mirroring off the badge and bubble.
            painter.scale(p.facing, 1);
            painter.translate(-frame.center());
            f.portrait->paint(painter, frame, f.portraitTime);
            painter.restore();
        }
        if (f.shineLevel >= 1) {
            const ShineBadge badge{f.shineLevel, size};
            const QRectF r = badgeRect(f.shineLevel, size, frame);
            // The key is the badge text and size; drawCached adds the drawn rectangle's size and
            // the rounded scale.
            drawCached(painter, "badge|" + badge.text().toStdString() + '|' + number(size), r,
                       [&](QPainter& p, const QRectF& local) { badge.paint(p, local); });
        }
        if (f.bubble) {
            const CheerBubble& b = *f.bubble;
            const QRectF r = bubbleRect(b, frame);
            // Each field that changes the bubble's look is in the key, so two bubbles share an
            // image only when they would paint alike.
            const std::string key = "bubble|" + b.text.toStdString() + '|' + (b.isVictory ? "v" : "-") + '|' +
                                    (b.tint ? std::to_string(b.tint->rgba()) : "none") + '|' + number(b.size);
            drawCached(painter, key, r, [&](QPainter& p, const QRectF& local) { b.paint(p, local); });
        }
        for (const Burst& b : f.bursts)
            if (b.sparks) StarBurst::paint(painter, frame.center(), *b.sparks, f.burstStyle, b.elapsed);
        painter.restore();
    }
    painter.restore();
}

}  // namespace vornabel
