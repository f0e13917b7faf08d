/*
 * Tests for RingGlow, which picks a glow colour from a ring's art style and colours and paints a
 * glowing disc, and for GalaxySpecks, which places the small squares of a galaxy swatch. glowColor
 * skips unparseable colours and falls back to violet. Painting is checked at sampled pixels for
 * colour direction and a fade mask. The speck count comes from the item's optional specks value.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "Vornabel/Art/Scenery/GalaxyDots.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Avatars/RingGlow.hpp"

using namespace vornabel;

namespace {

// Leaves art.colors untouched when the list is empty, so a colourless ring keeps the item's
// default colours field.
ShopItem ring(std::optional<std::string> style, std::vector<std::string> colors,
              std::optional<std::int64_t> specks = std::nullopt) {
    ShopItem item;
    item.id = "ring.test";
    item.slot = ShopSlot::ring;
    item.name = "Test";
    item.art.style = std::move(style);
    if (!colors.empty()) item.art.colors = std::move(colors);
    item.art.specks = specks;
    return item;
}

const std::vector<std::string> six{"#110000", "#220000", "#330000", "#440000", "#550000", "#660000"};

// Paints the glow across a 200×200 canvas, so the disc touches all four edges and the corners lie
// outside it.
QImage ringGlowRender(const RingGlow& glow) {
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    glow.paint(p, QRectF(0, 0, 200, 200));
    return image;
}

}  // namespace

// Only an "angular" ring with exactly six colours glows in its last colour; five colours, another
// style, no style or a differently cased name all take the first colour. The style match is
// case-sensitive. Unparseable entries are skipped; with none left, or no colours at all, the glow
// is violet.
TEST(RingGlow, GlowColourFollowsStyleAndColourCount) {
    const std::vector<std::string> five(six.begin(), six.begin() + 5);
    struct Case {
        const char* name;
        ShopItem item;
        QColor expected;
    };
    const Case cases[] = {
        {"angular with six", ring("angular", six), QColor(0x66, 0, 0)},
        {"angular with five", ring("angular", five), QColor(0x11, 0, 0)},
        {"galaxy with six", ring("galaxy", six), QColor(0x11, 0, 0)},
        {"no style with six", ring(std::nullopt, six), QColor(0x11, 0, 0)},
        {"Angular is another word", ring("Angular", six), QColor(0x11, 0, 0)},
        {"no colours", ring("angular", {}), Palette::violet},
        {"only malformed colours", ring("soft", {"#12345", "red"}), Palette::violet},
        {"malformed skipped", ring("soft", {"#12345", "#00FF00"}), QColor(0, 255, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(RingGlow::glowColor(c.item).rgba(), c.expected.rgba()) << c.name;
}

TEST(RingGlow, AColourlessRingGlowsViolet) {
    const QImage image = ringGlowRender({ring(std::nullopt, {}), 200});
    // Near the highlight the violet shows at about 55 %.
    const QColor c = image.pixelColor(80, 60);
    EXPECT_GT(c.alpha(), 100);
    EXPECT_NEAR(c.red(), 124, 6);
    EXPECT_NEAR(c.green(), 92, 6);
    EXPECT_NEAR(c.blue(), 255, 6);
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);  // outside the disc
}

TEST(RingGlow, AngularRunsClockwiseFromThreeOClock) {
    // Red at three o'clock, green at nine; clockwise means six o'clock lies between red and green.
    const QImage image = ringGlowRender({ring("angular", {"#FF0000", "#00FF00", "#0000FF"}), 200});
    const QColor right = image.pixelColor(185, 100);
    const QColor bottom = image.pixelColor(100, 185);
    const QColor top = image.pixelColor(100, 15);
    // Red must dominate at three o'clock, where the sweep starts.
    EXPECT_GT(right.red(), 3 * right.green());
    EXPECT_GT(bottom.red(), 0);
    EXPECT_GT(bottom.green(), 0);
    EXPECT_EQ(bottom.blue(), 0);
    EXPECT_GT(top.blue(), 0);
    EXPECT_GT(top.green(), 0);
    EXPECT_LT(top.red(), 10);
    // The fade mask leaves the upper left brighter than the lower right.
    EXPECT_GT(image.pixelColor(60, 50).alpha(), image.pixelColor(160, 160).alpha());
}

// The cases fit a count clamped to 0..12 with 8 when specks is unset: 20 becomes 12 and −3 becomes
// 0.
TEST(RingGlow, GalaxySpeckCounts) {
    struct Case {
        std::optional<std::int64_t> specks;
        std::size_t shown;
    };
    for (const auto& [specks, shown] : {Case{std::nullopt, 8}, Case{20, 12}, Case{0, 0}, Case{5, 5}, Case{-3, 0}}) {
        const ShopItem item = ring("galaxy", {"#112233"}, specks);
        EXPECT_EQ((GalaxySpecks{RingGlow::speckCount(item), 100}.specks().size()), shown)
            << (specks ? *specks : 999);
    }
}

// Speck 0 sits 44 points out (0.44 × 100) at −60°: x = 44 × cos(−60°) = 22 and y = 44 × sin(−60°)
// ≈ −38.105. Its side is 4.4 at scale 1.
TEST(GalaxySpecks, PlacesAndFloors) {
    const auto specks = GalaxySpecks{12, 100}.specks();
    ASSERT_EQ(specks.size(), 12u);
    // Speck 0: -60° at 0.44 of the size, scale 1.
    EXPECT_NEAR(specks[0].offset.x(), 22, 1e-9);
    EXPECT_NEAR(specks[0].offset.y(), -38.105, 1e-3);
    EXPECT_NEAR(specks[0].side, 4.4, 1e-9);
    // Speck 3 at 70° lies below the centre (y grows downwards).
    EXPECT_GT(specks[3].offset.y(), 0);
    // However small the swatch, a speck is at least a 3-point square.
    for (const auto& s : GalaxySpecks{12, 4}.specks()) EXPECT_DOUBLE_EQ(s.side, 3);
}
