/*
 * Paints the avatar ring: the glow disc, the portrait at 0.88 of the side, a faint white rim and
 * the Shine badge, all over a tinted blurred halo. The halo is costly to make, so paint first
 * looks in a process-wide cache keyed by picture, Shine level, layer width in device pixels and a
 * SHA-1 fingerprint of the ring. On a miss it paints a still copy of the body into an offscreen
 * layer, then blurs, tints and stores it. paintBody then draws the live body at time t over the
 * halo.
 */
#include "Vornabel/Art/Avatars/AvatarRing.hpp"

#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Support/ImageEffects.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Avatars/RingGlow.hpp"

namespace vornabel {

namespace {

// The halo is a wide blur of the whole ring, costly to redo every frame while
// the Shine moves; it is made once from the ring at rest and kept.
struct HaloKey {
    // The picture's QImage cacheKey, so a different picture misses the cache.
    qint64 image;
    long long shineLevel;
    int pixels;        // the layer's side in device pixels
    QByteArray ring;   // the ring item and the Shine colours, hashed
    auto tie() const { return std::tie(image, shineLevel, pixels, ring); }
    // Orders keys field by field, as std::map requires.
    bool operator<(const HaloKey& other) const { return tie() < other.tie(); }
};

struct Halo {
    QImage pixels;
    double pad = 0;  // logical units the blurred image grows on each side
};

// Every access takes the mutex. Once the map holds more than 32 entries, the next store empties it
// completely before inserting, rather than evicting a single entry.
class HaloCache {
public:
    std::optional<Halo> find(const HaloKey& key) {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        // Returns a copy of the stored halo.
        return it->second;
    }
    void store(const HaloKey& key, Halo halo) {
        std::lock_guard lock(mutex_);
        if (entries_.size() > 32) entries_.clear();
        entries_[key] = std::move(halo);
    }

private:
    std::mutex mutex_;
    std::map<HaloKey, Halo> entries_;
};

HaloCache& haloCache() {
    static HaloCache cache;
    return cache;
}

// Feeds in the ring item's id and std::hash, the size at 17 significant digits, every Shine colour
// and every Shine flag, so a change to any of them yields a different key.
QByteArray fingerprint(const AvatarRing& ring) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::fromStdString(ring.ringItem.id));
    hash.addData(QByteArray::number(static_cast<qulonglong>(std::hash<ShopItem>{}(ring.ringItem))));
    hash.addData(QByteArray::number(ring.size, 'g', 17));
    for (const QColor& c : {ring.shine.sparkleColor, ring.shine.goldColor, ring.shine.auraColor, ring.shine.starColor})
        hash.addData(QByteArray::number(c.rgba()));
    for (const auto* list : {&ring.shine.rainbow, &ring.shine.galaxy})
        for (const QColor& c : *list) hash.addData(QByteArray::number(c.rgba()));
    const bool flags[] = {ring.shine.sparkleEdge, ring.shine.goldOutline, ring.shine.aura,
                          ring.shine.orbitingStars, ring.shine.rainbowRim, ring.shine.galaxyRim};
    for (bool f : flags) hash.addData(f ? QByteArrayView("1") : QByteArrayView("0"));
    return hash.result();
}

}  // namespace

AvatarRing AvatarRing::forLook(const Look& look, double size, bool isStill) {
    AvatarRing ring;
    ring.image = AvatarPictures::picture(look.explorer);
    ring.size = size;
    // A negative Shine level is clamped to 0.
    ring.shineLevel = std::max<std::int64_t>(look.shineLevel, 0);
    ring.shine = PortraitShine::forLevel(ring.shineLevel);
    ring.ringItem = look.item(ShopSlot::ring);
    ring.isStill = isStill;
    return ring;
}

ExplorerPortrait AvatarRing::portrait() const {
    ExplorerPortrait p;
    p.image = image;
    p.size = portraitSize();
    p.shineLevel = shineLevel;
    p.shine = shine;
    p.isStill = isStill;
    p.reduceMotion = reduceMotion;
    p.showsBadge = false;
    // The portrait's shadow radius follows the ring's side. A ring of side 100 gives a shadow
    // radius of 7.
    p.shadowRadius = 0.07 * size;
    return p;
}

std::optional<ShineBadge> AvatarRing::badge() const {
    if (shineLevel < 1) return std::nullopt;
    return ShineBadge{shineLevel, portraitSize()};
}

QRectF AvatarRing::badgeRect(const QRectF& frame) const {
    const auto b = badge();
    if (!b) return {};
    const QSizeF s = b->badgeSize();
    // The badge sits flush in the frame's bottom-right corner.
    return {frame.right() - s.width(), frame.bottom() - s.height(), s.width(), s.height()};
}

QColor AvatarRing::haloColor() const { return Palette::withOpacity(RingGlow::glowColor(ringItem), haloOpacity); }

double AvatarRing::overhang() const {
    // Subtracts the gap between the portrait's edge and the ring's edge. For size 100 the portrait
    // is 88 and the gap is 6, so a portrait overhang of 16 leaves 10, and the total becomes 10 +
    // 1.5 × 34 + 2 = 63.
    const double portraitReach = portrait().overhang() - (size - portraitSize()) / 2;
    return std::max(portraitReach, 0.0) + 1.5 * haloRadius() + 2;
}

void AvatarRing::paintBody(QPainter& painter, const QRectF& frame, double t) const {
    RingGlow{ringItem, size}.paint(painter, frame);
    const double ps = portraitSize();
    portrait().paint(painter, QRectF(frame.center().x() - ps / 2, frame.center().y() - ps / 2, ps, ps), t);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The rim lies inside the ring's edge.
    const double r = size / 2 - rimWidth / 2;
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, rimOpacity), rimWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Guards small rings: the radius is size/2 − 1.5, which is only positive when the size exceeds
    // 3.
    if (r > 0) painter.drawEllipse(frame.center(), r, r);
    painter.restore();
    if (const auto b = badge()) b->paint(painter, badgeRect(frame));
}

void AvatarRing::paint(QPainter& painter, const QRectF& frame, double t) const {
    // Also returns for a NaN size.
    if (!(size > 0)) return;
    const QRectF square(frame.center().x() - size / 2, frame.center().y() - size / 2, size, size);
    // The same reach that overhang() uses, without the halo. The offscreen layer must hold the
    // portrait's Shine.
    const double reach = std::max(portrait().overhang() - (size - portraitSize()) / 2, 0.0) + 2;
    const QRectF area = square.adjusted(-reach, -reach, reach, reach);

    // The halo, from the ring at rest (the moving Shine hardly changes a blur this wide).
    const double scale = ImageEffects::deviceScale(painter);
    // The pixel width includes the device scale, so a high-density screen gets its own cache
    // entry.
    const HaloKey key{image.cacheKey(), shineLevel, static_cast<int>(std::ceil(area.width() * scale)),
                      fingerprint(*this)};
    std::optional<Halo> halo = haloCache().find(key);
    if (!halo) {
        ArtLayer still(painter, area);
        // The copy is painted still, so the cached halo does not depend on t.
        AvatarRing rest = *this;
        rest.isStill = true;
        rest.paintBody(still.painter(), square, 0);
        const QImage& pixels = still.image();
        const double unit = pixels.width() / area.width();
        const double sigma = haloRadius() / 2 * unit;
        // Takes unit as device pixels per logical unit and sigma as half the halo radius; the
        // image is padded by 3σ + 1. For size 100 at scale 1 with area width 104, unit is 1, sigma
        // is 17 and pad is 52, so the halo grows 52 units on each side.
        const int pad = static_cast<int>(std::ceil(3 * sigma)) + 1;
        // The ring's colour is part of the key, so the blur is kept ready tinted.
        halo = Halo{ImageEffects::blurredShadow(pixels, sigma, pad, haloColor()), pad / unit};
        haloCache().store(key, *halo);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Enlarges the target by the halo's pad so the blur's tails line up with the body.
    painter.drawImage(area.adjusted(-halo->pad, -halo->pad, halo->pad, halo->pad), halo->pixels);
    painter.restore();

    paintBody(painter, square, t);
}

}  // namespace vornabel
