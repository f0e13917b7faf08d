// Writes the still art to build/tests/test-output/art-gallery so a person can
// look at it: one backdrop of each style, portraits at several Shine levels and
// sizes, every avatar picture, the symbols and the shapes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/Art/Symbols/GemShape.hpp"
#include "Vornabel/Art/Symbols/HeartShape.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"
#include "Vornabel/Art/Avatars/PortraitShine.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

QString outputPath(const std::string& name) {
    // Each picture becomes name.png in the "art-gallery" output folder.
    return QString::fromStdString((vornabel::test::outputFolder("art-gallery") / (name + ".png")).string());
}

QImage canvas(QSize size, const QColor& ground = Qt::transparent) {
    // Premultiplied ARGB, filled with ground; the default is transparent, so unpainted areas stay
    // clear in the PNG.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

}  // namespace

TEST(ArtGallery, BackdropOfEachStyle) {
    const ShopCatalog& catalog = ShopCatalog::shared();
    for (const char* style : {"deepspace", "curtains", "glows", "spiral", "starfall"}) {
        std::optional<ShopItem> chosen;
        // For each style, take the first backdrop item whose art.style matches and for which
        // BackdropLook::from yields a look; its id goes into the file name.
        for (const ShopItem& item : catalog.items(ShopSlot::backdrop))
            if (item.art.style == style && BackdropLook::from(item)) {
                chosen = item;
                break;
            }
        ASSERT_TRUE(chosen) << "the catalogue has a backdrop of style " << style;
        QImage image = canvas({640, 480});
        QPainter p(&image);
        SpaceBackdrop{*BackdropLook::from(*chosen)}.paint(p, QRectF(0, 0, 640, 480));
        // The painter is ended before save so all its drawing reaches the image first.
        p.end();
        EXPECT_TRUE(image.save(outputPath(std::string("backdrop-") + style + "-" + chosen->id)));
    }
}

TEST(ArtGallery, PortraitsAtShineLevelsAndSizes) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const BackdropLook backdrop = BackdropLook::standard();
    for (double size : {40.0, 160.0}) {
        // Each cell is twice the portrait size: at 40 the cells are 80 px and the image is 320 ×
        // 80. The portrait is inset by size/2, leaving room for shadow and shine beyond its frame.
        const int cell = static_cast<int>(size * 2);
        QImage image = canvas({cell * 4, cell});
        QPainter p(&image);
        SpaceBackdrop{backdrop}.paint(p, QRectF(0, 0, cell * 4, cell));
        const long long levels[] = {0, 4, 10, 20};
        for (int i = 0; i < 4; ++i) {
            ExplorerPortrait portrait;
            // Odd cells use the lion and even cells the astronaut, across Shine levels 0, 4, 10
            // and 20.
            portrait.image = AvatarPictures::picture(i % 2 ? AvatarKind::lion : AvatarKind::astronaut);
            portrait.size = size;
            portrait.shineLevel = levels[i];
            portrait.shine = PortraitShine::forLevel(levels[i]);
            portrait.isStill = true;
            portrait.showsBadge = true;
            // The shadow radius scales with size: 2.8 px at 40 and 11.2 px at 160.
            portrait.shadowRadius = 0.07 * size;
            portrait.paint(p, QRectF(cell * i + size / 2, size / 2, size, size));
        }
        p.end();
        EXPECT_TRUE(image.save(outputPath("portraits-" + std::to_string(static_cast<int>(size)))));
    }
}

TEST(ArtGallery, EveryAvatarPicture) {
    // Ten columns of 96 px and four rows give room for 40 kinds; each picture is inset by 8 px on
    // every side, to 80 × 80.
    constexpr int side = 96;
    QImage image = canvas({side * 10, side * 4}, Palette::dusk);
    QPainter p(&image);
    // The pictures are scaled into 80 px cells, so smooth transforms keep them from looking
    // blocky.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int i = 0;
    for (AvatarKind kind : allAvatarKinds()) {
        p.drawImage(QRectF((i % 10) * side + 8, (i / 10) * side + 8, side - 16, side - 16),
                    AvatarPictures::picture(kind));
        ++i;
    }
    p.end();
    EXPECT_TRUE(image.save(outputPath("avatars")));
}

TEST(ArtGallery, SymbolsAndShapes) {
    const auto names = SymbolRegistry::names();
    constexpr int side = 40;
    const int columns = 12;
    // Rows round the symbol count up to whole rows of 12 and add one more for the shapes; for
    // example, 30 names make 3 + 1 = 4 rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns) + 1;
    QImage image = canvas({side * columns, side * rows}, Palette::night);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int i = 0;
    for (const auto& name : names) {
        SymbolRegistry::draw(p, name, QRectF((i % columns) * side + 6, (i / columns) * side + 6, side - 12, side - 12),
                             Palette::foreground);
        ++i;
    }
    // Top of the extra last row, where the shapes are drawn.
    const int y = (rows - 1) * side;
    p.fillPath(PlumpStarShape{0.5}.path(QRectF(4, y + 4, 32, 32)), Palette::gold);
    p.fillPath(PlumpStarShape{0.3}.path(QRectF(44, y + 4, 32, 32)), Palette::gold);
    p.fillPath(HeartShape::path(QRectF(84, y + 4, 32, 32)), Palette::rose);
    p.fillPath(GemShape{0.25}.path(QRectF(124, y + 4, 32, 32)), Palette::mint);
    p.setPen(QPen(Palette::night, 1));
    // The facet lines are stroked in the night colour over the mint gem, in the same rectangle, so
    // they show against its fill.
    p.drawPath(GemFacetsShape{0.25, 0.5}.path(QRectF(124, y + 4, 32, 32)));
    p.end();
    EXPECT_TRUE(image.save(outputPath("symbols-and-shapes")));
}
