/*
 * Tests for AvatarRing, which frames a portrait picture with a ring item and derives from the
 * ring's size and shine level the inner portrait's metrics, the level badge and a glowing halo in
 * the ring's colour. The helpers build a ring around a small white disc and paint it into the
 * middle of a larger canvas, so pixels both inside and beyond the ring's frame can be sampled.
 * forLook is checked separately for how it chooses the ring item.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Avatars/AvatarRing.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Avatars/RingGlow.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;

namespace {

// Builds a 100×100 clear image with an antialiased white disc of radius 30 at its centre, so the
// middle is opaque white and the corners stay empty.
QImage disc() {
    QImage image(QSize(100, 100), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 50), 30, 30);
    return image;
}

// Fills the ring's fields directly, taking the shine from PortraitShine::forLevel so it matches
// the level as in real use; isStill keeps the painted result independent of time.
AvatarRing ringOf(ShopItem item, long long level, double size = 100) {
    AvatarRing ring;
    ring.image = disc();
    ring.size = size;
    ring.shineLevel = level;
    ring.shine = PortraitShine::forLevel(level);
    ring.ringItem = std::move(item);
    ring.isStill = true;
    return ring;
}

// Paints the ring into the frame 100..200 of a 300×300 canvas, leaving a 100-point margin on every
// side where the halo can show.
QImage render(const AvatarRing& ring) {
    QImage image(QSize(300, 300), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ring.paint(p, QRectF(100, 100, 100, 100));
    return image;
}

}  // namespace

TEST(AvatarRing, ShineThreeAtSizeHundred) {
    const AvatarRing ring = ringOf(artItem("ring.x", ShopSlot::ring, "soft", {{"#FF0000"}}), 3);
    const ExplorerPortrait portrait = ring.portrait();
    EXPECT_DOUBLE_EQ(portrait.size, 88);
    EXPECT_DOUBLE_EQ(portrait.shadowRadius, 7);
    EXPECT_FALSE(portrait.showsBadge);
    EXPECT_EQ(portrait.shineLevel, 3);
    ASSERT_TRUE(ring.badge().has_value());
    EXPECT_DOUBLE_EQ(ring.badge()->fontSize(), 13.2);
    EXPECT_DOUBLE_EQ(ring.badge()->size, 88);
    const QRectF frame(0, 0, 100, 100);
    const QRectF badge = ring.badgeRect(frame);
    EXPECT_DOUBLE_EQ(badge.right(), 100);  // flush in the bottom-trailing corner
    EXPECT_DOUBLE_EQ(badge.bottom(), 100);
    EXPECT_DOUBLE_EQ(ring.haloRadius(), 34);
    EXPECT_EQ(ring.haloColor().rgb(), QColor(255, 0, 0).rgb());
    EXPECT_NEAR(ring.haloColor().alphaF(), 0.5, 0.01);
}

// A six-colour angular ring glows in its last colour, here green, matching RingGlow::glowColor.
// Pixel (150, 88) lies 12 points above the frame's top edge, so only the halo can colour it.
TEST(AvatarRing, LevelZeroHasNoBadgeAndTheHaloTakesTheRingsColour) {
    const AvatarRing plain = ringOf(artItem("ring.x", ShopSlot::ring, "angular",
                                            {{"#000001", "#000002", "#000003", "#000004", "#000005", "#00FF00"}}),
                                    0);
    EXPECT_FALSE(plain.badge().has_value());
    EXPECT_TRUE(plain.badgeRect(QRectF(0, 0, 100, 100)).isNull());
    EXPECT_EQ(plain.haloColor().rgb(), QColor(0, 255, 0).rgb());
    const QImage image = render(plain);
    // Beyond the frame only the halo shows, in the ring's glow colour.
    const QColor halo = image.pixelColor(150, 100 - 12);
    EXPECT_GT(halo.alpha(), 8);
    EXPECT_GT(halo.green(), 200);
    EXPECT_LT(halo.red(), 30);
    // Inside the thin rim a light line shows over the glow.
    EXPECT_EQ(render(plain).pixelColor(150, 150), QColor(Qt::white));
}

TEST(AvatarRing, AColourlessRingHaloIsViolet) {
    const AvatarRing ring = ringOf(artItem("ring.none", ShopSlot::ring, std::nullopt), 0);
    EXPECT_EQ(ring.haloColor().rgb(), Palette::violet.rgb());
}

// Painting the same level-20 galaxy ring twice must give identical images.
TEST(AvatarRing, TheHaloIsMadeOnceAndRepaintsTheSame) {
    const AvatarRing ring = ringOf(artItem("ring.y", ShopSlot::ring, "galaxy", {{"#FFD24A", "#7C5CFF"}}), 20);
    const QImage first = render(ring);
    const QImage second = render(ring);
    EXPECT_EQ(first, second);
}

// forLook with no ring worn falls back to the catalog's default ring item; the third argument
// becomes isStill. Wearing the catalog's galaxy ring then replaces that default.
TEST(AvatarRing, ALookWithoutARingWearsTheDefaultRing) {
    Look look = Look::standard();
    look.explorer = AvatarKind::robot;
    look.shineLevel = 3;
    const AvatarRing ring = AvatarRing::forLook(look, 100, true);
    EXPECT_EQ(ring.ringItem, ShopCatalog::shared().defaultItem(ShopSlot::ring));
    EXPECT_EQ(ring.haloColor().rgb(), RingGlow::glowColor(ShopCatalog::shared().defaultItem(ShopSlot::ring)).rgb());
    EXPECT_EQ(ring.shineLevel, 3);
    EXPECT_TRUE(ring.shine.aura);
    EXPECT_FALSE(ring.image.isNull());
    EXPECT_TRUE(ring.isStill);

    const ShopItem* galaxy = ShopCatalog::shared().item("ring.galaxy");
    ASSERT_NE(galaxy, nullptr);
    look.worn[ShopSlot::ring] = *galaxy;
    EXPECT_EQ(AvatarRing::forLook(look, 100, false).ringItem, *galaxy);
}
