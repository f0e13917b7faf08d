// The explorer's badge of identity: the portrait set in the worn ring's glow,
// with a thin light rim, the Shine badge and a halo in the ring's colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <optional>

#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/Art/Avatars/PortraitShine.hpp"
#include "Vornabel/Art/Avatars/ShineBadge.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {

struct AvatarRing {
    QImage image;  // the avatar picture
    double size = 0;
    long long shineLevel = 0;
    PortraitShine shine;
    ShopItem ringItem;  // the worn ring, or the catalogue's default ring
    bool isStill = false;
    bool reduceMotion = false;

    static constexpr double rimWidth = 3;
    static constexpr double rimOpacity = 0.14;
    static constexpr double haloOpacity = 0.5;

    // The ring of a look: its avatar's picture, its Shine and its worn ring (else the default ring).
    [[nodiscard]] static AvatarRing forLook(const Look& look, double size, bool isStill);

    [[nodiscard]] double portraitSize() const { return 0.88 * size; }
    // The portrait inside: 0.88 of the side, its own shadow 0.07 of the side, no badge of its own.
    [[nodiscard]] ExplorerPortrait portrait() const;
    // The ring's badge, sized for the portrait; none below Shine 1.
    [[nodiscard]] std::optional<ShineBadge> badge() const;
    // Flush in the bottom-trailing corner of the size × size frame.
    [[nodiscard]] QRectF badgeRect(const QRectF& frame) const;
    [[nodiscard]] double haloRadius() const { return 0.34 * size; }
    [[nodiscard]] QColor haloColor() const;
    [[nodiscard]] bool hasMotion() const { return portrait().hasMotion(); }
    // How far the halo (and the portrait's Shine) may reach beyond the frame.
    [[nodiscard]] double overhang() const;

    // Paints the ring framed at `frame` (a size × size square) at time t.
    void paint(QPainter& painter, const QRectF& frame, double t = 0) const;

private:
    void paintBody(QPainter& painter, const QRectF& frame, double t) const;
};

}  // namespace vornabel
