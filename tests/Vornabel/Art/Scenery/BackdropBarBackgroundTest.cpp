/*
 * Checks the background of the bar strip. When the wearer has the default backdrop, or there is no
 * usable screen size, the bar is a plain dusk colour. Otherwise it paints the screen's own
 * backdrop, sized to the screen and bottom-aligned to the bar, so the bar continues the picture
 * behind it. isPlain chooses between the two, and backdropRect gives the placement.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Scenery/BackdropBarBackground.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;

namespace {

// The catalog holds a home backdrop, flagged by the last artItem argument, and a red one. When
// spiral is true the red one is worn in place of the starting look's backdrop.
Look wearingBackdrop(bool spiral) {
    const ShopCatalog catalog(1, {},
                              {artItem("backdrop.home", ShopSlot::backdrop, "deepspace", {{"#0B1030", "#1B1650"}}, true),
                               artItem("backdrop.red", ShopSlot::backdrop, "glows", {{"#FF0000", "#FF0000"}})});
    Look look = Look::make("robot", std::nullopt, Wallet::empty(), catalog);
    if (spiral) look.worn[ShopSlot::backdrop] = *catalog.item("backdrop.red");
    return look;
}

QImage paintBar(const Look& look, QSizeF screen) {
    QImage image(QSize(200, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    BackdropBarBackground::paint(p, QRectF(0, 0, 200, 40), look, screen);
    return image;
}

}  // namespace

TEST(BackdropBarBackground, TheDefaultBackdropShowsPlainDusk) {
    // A zero screen size must not change the plain result for the default backdrop.
    for (QSizeF screen : {QSizeF(800, 600), QSizeF(0, 0)}) {
        EXPECT_TRUE(BackdropBarBackground::isPlain(wearingBackdrop(false), screen));
        const QImage image = paintBar(wearingBackdrop(false), screen);
        EXPECT_EQ(image.pixelColor(100, 20), QColor(0x1A, 0x15, 0x40));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0x1A, 0x15, 0x40));
    }
    // A worn backdrop without a screen size is plain too.
    EXPECT_TRUE(BackdropBarBackground::isPlain(wearingBackdrop(true), QSizeF(0, 0)));
    // A negative height counts as no usable size, just like zero.
    EXPECT_TRUE(BackdropBarBackground::isPlain(wearingBackdrop(true), QSizeF(800, -1)));
    EXPECT_EQ(paintBar(wearingBackdrop(true), QSizeF(0, 0)).pixelColor(100, 20), QColor(0x1A, 0x15, 0x40));
}

TEST(BackdropBarBackground, AWornBackdropRepeatsTheScreensBackdropBottomAligned) {
    EXPECT_FALSE(BackdropBarBackground::isPlain(wearingBackdrop(true), QSizeF(800, 600)));
    // The bar spans y 560 to 600 at the bottom of an 800×600 screen. The backdrop is centred
    // across it, x = (200 − 800) / 2 = −300, and its bottom meets the bar's bottom, 600 − 600 = 0.
    EXPECT_EQ(BackdropBarBackground::backdropRect(QRectF(0, 560, 200, 40), QSizeF(800, 600)),
              QRectF(-300, 0, 800, 600));
    const QImage image = paintBar(wearingBackdrop(true), QSizeF(800, 600));
    // The pixel near the bottom-left of the bar must show the red backdrop, not the dusk colour.
    const QColor c = image.pixelColor(3, 38);
    EXPECT_GT(c.red(), 200);  // the red backdrop, its glows red too
    EXPECT_EQ(c.green(), 0);
}
