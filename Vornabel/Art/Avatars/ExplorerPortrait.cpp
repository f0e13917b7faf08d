/*
 * Paints the explorer's portrait with its Shine: an aura gradient, a core image (rim band, sparkle
 * edge and picture, plus a drop shadow), twinkling sparkles, orbiting stars and an optional badge.
 * The core is rendered offscreen at device scale. Its outlines come from stamping the picture's
 * alpha eight times around it and using that silhouette to mask a coloured band. coreLayers keeps
 * still cores in a 32-entry most-recently-used list keyed by every input, and only a turning
 * rainbow is rendered fresh on each call. All motion derives from t through cyclePhase; when
 * isMoving() is false, the angles are 0 and the sparkles keep a scale of 1.
 */
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <string>
#include <mutex>
#include <numbers>
#include <tuple>

#include "Vornabel/Art/Symbols/CoinStarShape.hpp"
#include "Vornabel/Art/Support/ConicGradient.hpp"
#include "Vornabel/Art/Support/ImageEffects.hpp"
#include "Vornabel/Art/Avatars/ShineBadge.hpp"
#include "Vornabel/Art/Symbols/SparkleShape.hpp"
#include "Vornabel/Art/Scenery/ScatterDots.hpp"

namespace vornabel {

// Each sparkle's position and side are fractions of the portrait's side, and its period is in
// units of t.
const PortraitSparkle ExplorerPortrait::sparkles[3] = {
    {0.9, 0.1, 0.15, 1.4},
    {0.06, 0.4, 0.1, 1.9},
    {0.84, 0.76, 0.09, 1.6},
};

namespace {

using std::numbers::pi;

double cyclePhase(double t, double period) {
    if (!std::isfinite(t) || period <= 0) return 0;
    // Maps t to its fraction of a period in [0, 1). A negative t wraps around: t = −1 with period
    // 4 gives −0.25, then 0.75. A non-finite t or a non-positive period gives 0.
    const double f = std::fmod(t / period, 1.0);
    return f < 0 ? f + 1 : f;
}

// The picture scaled to fit its frame, kept per picture and pixel size: the
// outlines stamp it eight times per frame.
struct FittedPicture {
    QImage pixels;
    QPointF topLeft;  // in canvas pixels
};

// Keyed by the picture's cacheKey and the target pixel size. Once it holds more than 48 entries,
// the next miss empties it completely.
class PictureCache {
public:
    QImage fitted(const QImage& image, QSize pixels) {
        const auto key = std::make_tuple(image.cacheKey(), pixels.width(), pixels.height());
        std::lock_guard lock(mutex_);
        if (auto it = entries_.find(key); it != entries_.end()) return it->second;
        if (entries_.size() > 48) entries_.clear();
        QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        entries_.emplace(key, scaled);
        return scaled;
    }

private:
    std::mutex mutex_;
    std::map<std::tuple<qint64, int, int>, QImage> entries_;
};

PictureCache& pictureCache() {
    static PictureCache cache;
    return cache;
}

QImage blankCanvas(QSize pixels) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Eight copies of the picture's alpha, each pushed `width` pixels out at 45° steps.
QImage silhouette(const FittedPicture& picture, QSize canvasPixels, double widthPixels, const QColor& fill) {
    QImage mask = blankCanvas(canvasPixels);
    QPainter p(&mask);
    for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        p.drawImage(picture.topLeft + QPointF(widthPixels * std::cos(a), widthPixels * std::sin(a)), picture.pixels);
    }
    // SourceIn recolours every stamped pixel with the fill while keeping the union of their alpha,
    // so a width of 5 px yields an outline reaching 5 px out.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), fill);
    return mask;
}

// DestinationIn keeps the layer only where the mask has alpha, scaled by that alpha.
void maskWith(QImage& layer, const QImage& mask) {
    QPainter p(&layer);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
}

// The most recent cores, newest last.
class CoreCache {
public:
    template <class Make>
    ExplorerPortrait::CoreLayers find(const std::string& key, Make make) {
        {
            std::lock_guard lock(mutex_);
            // A hit is moved to the back of the list, which holds the most recently used entries.
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->first == key) {
                    entries_.splice(entries_.end(), entries_, it);
                    return entries_.back().second;
                }
        }
        // make() runs without the lock held, so a slow render does not block other lookups.
        ExplorerPortrait::CoreLayers made = make();
        std::lock_guard lock(mutex_);
        entries_.emplace_back(key, made);
        // Drops the oldest entry once the list holds more than 32.
        if (entries_.size() > 32) entries_.pop_front();
        return made;
    }

private:
    std::mutex mutex_;
    std::list<std::pair<std::string, ExplorerPortrait::CoreLayers>> entries_;
};

CoreCache& coreCache() {
    static CoreCache cache;
    return cache;
}

}  // namespace

ExplorerPortrait::CoreLayers ExplorerPortrait::renderCore(double scale, double angle) const {
    // Composed offscreen: the outlines follow the picture's alpha, and the shadow falls from the whole core.
    const double margin = 0.08 * size + 2;
    const QRectF coreRect(-margin, -margin, size + 2 * margin, size + 2 * margin);
    const QSize canvasPixels(static_cast<int>(std::ceil(coreRect.width() * scale)),
                             static_cast<int>(std::ceil(coreRect.height() * scale)));
    const double unit = canvasPixels.width() / coreRect.width();  // canvas pixels per logical unit
    QImage core = blankCanvas(canvasPixels);
    if (!image.isNull() && image.width() > 0 && image.height() > 0) {
        // Fits the picture while keeping its aspect ratio. A 256×128 picture at size 88 becomes
        // 88×44, with its top edge pushed down by a further 22.
        const double fit = std::min(size / image.width(), size / image.height());
        const QSizeF fitted(image.width() * fit, image.height() * fit);
        const QPointF fittedTopLeft(margin + (size - fitted.width()) / 2, margin + (size - fitted.height()) / 2);
        // Never less than one pixel per side, so scaling a very small portrait still succeeds.
        const QSize pixels(std::max(1, static_cast<int>(std::lround(fitted.width() * unit))),
                           std::max(1, static_cast<int>(std::lround(fitted.height() * unit))));
        const FittedPicture picture{pictureCache().fitted(image, pixels), fittedTopLeft * unit};
        QPainter cp(&core);
        cp.setRenderHint(QPainter::Antialiasing, true);
        const QPointF canvasCenter(coreRect.width() / 2 * unit, coreRect.height() / 2 * unit);
        switch (shine.rim()) {
            case PortraitShine::Rim::galaxy: {
                QImage band = blankCanvas(canvasPixels);
                {
                    QPainter bp(&band);
                    bp.setRenderHint(QPainter::Antialiasing, true);
                    std::vector<QColor> closed = shine.galaxy;
                    // Repeats the first colour at the end so the conic sweep closes without a
                    // seam.
                    if (!closed.empty()) closed.push_back(closed.front());
                    bp.setPen(Qt::NoPen);
                    bp.setBrush(clockwiseConic(canvasCenter, closed));
                    bp.drawEllipse(canvasCenter, 0.75 * size * unit, 0.75 * size * unit);
                    // Switches the painter to logical units so the specks are laid out in portrait
                    // sizes.
                    bp.scale(unit, unit);
                    const double side = 1.2 * size;
                    const QPointF c(coreRect.width() / 2, coreRect.height() / 2);
                    Specks{60, 20, std::max(0.018 * size, 1.0)}.paint(
                        bp, QRectF(c.x() - side / 2, c.y() - side / 2, side, side));
                }
                maskWith(band, silhouette(picture, canvasPixels, galaxyWidth() * unit, Qt::white));
                cp.drawImage(0, 0, band);
                break;
            }
            case PortraitShine::Rim::rainbow: {
                QImage band = blankCanvas(canvasPixels);
                {
                    QPainter bp(&band);
                    bp.setRenderHint(QPainter::Antialiasing, true);
                    bp.translate(canvasCenter);
                    // Rotating by the angle makes the rainbow band turn; the silhouette mask does
                    // not rotate.
                    bp.rotate(angle);
                    bp.setPen(Qt::NoPen);
                    bp.setBrush(clockwiseConic(QPointF(0, 0), shine.rainbow));
                    bp.drawEllipse(QPointF(0, 0), 0.75 * size * unit, 0.75 * size * unit);
                }
                maskWith(band, silhouette(picture, canvasPixels, rainbowWidth() * unit, Qt::white));
                cp.drawImage(0, 0, band);
                break;
            }
            case PortraitShine::Rim::goldOutline:
                cp.drawImage(0, 0, silhouette(picture, canvasPixels, goldOutlineWidth() * unit, shine.goldColor));
                break;
            case PortraitShine::Rim::none: break;
        }
        if (shine.sparkleEdge)
            cp.drawImage(0, 0, silhouette(picture, canvasPixels, sparkleEdgeWidth() * unit, shine.sparkleColor));
        // The picture is drawn last, over its own outlines.
        cp.drawImage(picture.topLeft, picture.pixels);
    }
    CoreLayers layers{core, coreRect, {}};
    // The shadow falls from the whole core, black at alpha 115, shifted down by shadowRadius.
    if (shadowRadius > 0)
        layers.shadow =
            ImageEffects::makeShadow(core, coreRect, QColor(0, 0, 0, 115), shadowRadius, QPointF(0, shadowRadius));
    return layers;
}

ExplorerPortrait::CoreLayers ExplorerPortrait::coreLayers(double scale, double angle) const {
    // The core changes only with the picture, the size, the Shine and the turning
    // rainbow, so a still core is made once and reused frame after frame.
    const bool turns = shine.rim() == PortraitShine::Rim::rainbow && angle != 0;
    if (turns) return renderCore(scale, angle);
    // The key covers every input renderCore reads apart from the picture's pixels, which the
    // cacheKey stands for. std::to_string prints doubles to six decimals.
    std::string key = std::to_string(image.cacheKey()) + '|' + std::to_string(size) + '|' + std::to_string(scale) +
                      '|' + std::to_string(shadowRadius) + '|' + std::to_string(static_cast<int>(shine.rim()));
    const auto add = [&key](const QColor& c) { key += '|' + std::to_string(c.rgba()); };
    switch (shine.rim()) {
        case PortraitShine::Rim::galaxy: for (const auto& c : shine.galaxy) add(c); break;
        case PortraitShine::Rim::rainbow: for (const auto& c : shine.rainbow) add(c); break;
        case PortraitShine::Rim::goldOutline: add(shine.goldColor); break;
        case PortraitShine::Rim::none: break;
    }
    key += shine.sparkleEdge ? "|edge" : "|plain";
    if (shine.sparkleEdge) add(shine.sparkleColor);
    return coreCache().find(key, [&] { return renderCore(scale, angle); });
}

bool ExplorerPortrait::hasMotion() const {
    if (!isMoving()) return false;
    return shine.sparkleEdge || shine.orbitingStars || shine.rim() == PortraitShine::Rim::rainbow;
}

double ExplorerPortrait::pulse(double phase) {
    // Two eased halves: 1 down to 0.45, then back, with no jump in speed at the keyframes.
    const double p = cyclePhase(phase, 1.0);
    // Each half runs u from 0 to 1 through the smoothstep 3u² − 2u³, which has zero slope at both
    // ends. At p = 0.25 and at p = 0.75 the value is 0.725.
    const double u = p < 0.5 ? p * 2 : (p - 0.5) * 2;
    const double s = u * u * (3 - 2 * u);
    return p < 0.5 ? 1 + (0.45 - 1) * s : 0.45 + (1 - 0.45) * s;
}

// The rainbow turns once every 4 units of t and the stars orbit once every 8.
double ExplorerPortrait::rainbowAngle(double t) const { return isMoving() ? cyclePhase(t, 4.0) * 360.0 : 0.0; }
double ExplorerPortrait::orbitAngle(double t) const { return isMoving() ? cyclePhase(t, 8.0) * 360.0 : 0.0; }

double ExplorerPortrait::sparkleScale(int sparkle, double t) const {
    // An index outside 0–2 gives a scale of 1.
    if (!isMoving() || sparkle < 0 || sparkle > 2) return 1.0;
    return pulse(cyclePhase(t, sparkles[sparkle].period));
}

// These widths grow with size but have floors; at size 20 the sparkle edge is 1, not 0.4.
double ExplorerPortrait::sparkleEdgeWidth() const { return std::max(0.02 * size, 1.0); }
double ExplorerPortrait::goldOutlineWidth() const { return std::max(0.05 * size, 1.5); }
double ExplorerPortrait::rainbowWidth() const { return std::max(0.05 * size, 1.5); }
double ExplorerPortrait::galaxyWidth() const { return std::max(0.055 * size, 2.0); }
double ExplorerPortrait::starSide() const { return std::max(0.11 * size, 5.0); }

double ExplorerPortrait::overhang() const {
    // Returns the largest reach of any enabled feature. Size 100 with only the aura and a shadow
    // radius of 7 gives max(16, 17.5) = 17.5.
    double reach = 0;
    if (shine.aura) reach = std::max(reach, 0.16 * size);
    // A star reaches its orbit radius plus a star side beyond the portrait's half-size.
    if (shine.orbitingStars) reach = std::max(reach, orbitRadius() + starSide() - 0.5 * size);
    if (shine.rim() != PortraitShine::Rim::none) reach = std::max(reach, galaxyWidth());
    if (shadowRadius > 0) reach = std::max(reach, 2.5 * shadowRadius);
    if (showsBadge && shineLevel >= 1) reach = std::max(reach, 0.06 * size);
    return reach;
}

QRectF ExplorerPortrait::badgeRect(const QRectF& frame) const {
    const ShineBadge badge{shineLevel, size};
    const QSizeF s = badge.badgeSize();
    // The badge reaches 0.06 of the size past the right edge and 0.04 past the bottom, which is
    // why overhang allows 0.06.
    return {frame.right() - s.width() + 0.06 * size, frame.bottom() - s.height() + 0.04 * size, s.width(),
            s.height()};
}

void ExplorerPortrait::paint(QPainter& painter, const QRectF& frame, double t) const {
    if (!(size > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPointF center = frame.center();

    // 1. The aura glows behind everything.
    if (shine.aura) {
        // A radius of 0.66 of the size reaches 0.16 beyond the half-size, matching overhang's aura
        // term.
        QRadialGradient g(center, 0.66 * size);
        const QColor c = shine.auraColor;
        g.setColorAt(0, Palette::withOpacity(c, 0.55));
        g.setColorAt(0.5, Palette::withOpacity(c, 0.2));
        g.setColorAt(1, Palette::withOpacity(c, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawEllipse(center, 0.66 * size, 0.66 * size);
    }

    // 2. The core (rim, sparkle edge, picture) with its shadow, relative to the frame.
    const CoreLayers core = coreLayers(ImageEffects::deviceScale(painter), rainbowAngle(t));
    // The core and shadow rectangles are relative to the frame's top-left and begin at −margin.
    if (!core.shadow.image.isNull()) painter.drawImage(core.shadow.rect.translated(frame.topLeft()), core.shadow.image);
    painter.drawImage(core.rect.translated(frame.topLeft()), core.image);

    // 3. Three twinkling sparkles.
    if (shine.sparkleEdge) {
        painter.setPen(Qt::NoPen);
        for (int j = 0; j < 3; ++j) {
            const auto& s = sparkles[j];
            const double v = sparkleScale(j, t);
            const double side = s.side * size * v;
            const QPointF c(frame.left() + s.x * size, frame.top() + s.y * size);
            // Opacity follows the pulse: full at a scale of 1, and 0.35 + 0.65 × 0.45 ≈ 0.64 at
            // its smallest.
            painter.setBrush(Palette::withOpacity(shine.sparkleColor, 0.35 + 0.65 * v));
            painter.drawPath(SparkleShape::path(QRectF(c.x() - side / 2, c.y() - side / 2, side, side)));
        }
    }

    // 4. Three stars circling the avatar, the first straight above it at rest.
    if (shine.orbitingStars) {
        const double side = starSide();
        const double radius = orbitRadius();
        painter.save();
        painter.translate(center);
        painter.rotate(orbitAngle(t));
        painter.setPen(QPen(Palette::withOpacity(Palette::orange, 0.7), std::max(0.06 * side, 0.5)));
        painter.setBrush(shine.starColor);
        for (int i = 0; i < 3; ++i) {
            // The angles are −90°, 30° and 150°. With y pointing down, −90° puts the first star
            // straight above the centre.
            const double a = (i * 120.0 - 90.0) * pi / 180.0;
            const QPointF c(radius * std::cos(a), radius * std::sin(a));
            painter.drawPath(CoinStarShape::path(QRectF(c.x() - side / 2, c.y() - side / 2, side, side)));
        }
        painter.restore();
    }

    // AvatarRing turns showsBadge off and draws its own badge instead.
    if (showsBadge && shineLevel >= 1) ShineBadge{shineLevel, size}.paint(painter, badgeRect(frame));
    painter.restore();
}

}  // namespace vornabel
