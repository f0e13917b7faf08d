// Writes the rings, planets, star-map cells, keypad keys and medals to
// build/tests/test-output/still-art so a person can look at them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Avatars/AvatarRing.hpp"
#include "Vornabel/Art/Controls/LevelBar.hpp"
#include "Vornabel/Art/StarMap/MasteredStarCell.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Scenery/PlanetArt.hpp"
#include "Vornabel/Art/Avatars/RingGlow.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Art/Trophies/SecretMedal.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"
#include "Vornabel/Art/StarMap/StarMapPreview.hpp"
#include "Vornabel/Art/Controls/ThemedKey.hpp"
#include "Vornabel/Art/Trophies/TrophyMedal.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

// Joins the name to the still-art output folder with a .png suffix; each test writes one sheet
// there.
QString stillArtGalleryOutputPath(const std::string& name) {
    return QString::fromStdString((vornabel::test::outputFolder("still-art") / (name + ".png")).string());
}

// A night sheet at twice the size, as on a high-density screen.
struct Sheet {
    QImage image;
    QPainter painter;
    // image is declared before painter, so it exists when begin() attaches to it here. Pixels are
    // doubled and the painter scaled by 2, so callers work in sheet points: a 720 by 440 sheet
    // saves as 1440 by 880 pixels.
    Sheet(int w, int h) : image(QSize(w * 2, h * 2), QImage::Format_ARGB32_Premultiplied) {
        image.fill(Palette::night);
        painter.begin(&image);
        painter.scale(2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    void caption(double x, double y, const QString& text) {
        RoundedFont::drawLine(painter, QPointF(x, y), text, 9, RoundedFont::Weight::bold, Palette::foregroundDim);
    }
    // Ends the painter before saving so the image holds each stroke; the sheet cannot be drawn on
    // afterwards, and the result tells whether the file was written.
    bool save(const std::string& name) {
        painter.end();
        return image.save(stillArtGalleryOutputPath(name));
    }
};

// Items come from the shared catalogue in its order, and each test sizes its sheet by their count,
// so adding an item widens or lengthens the sheet.
std::vector<ShopItem> slotItems(ShopSlot slot) { return ShopCatalog::shared().items(slot); }

}  // namespace

TEST(StillArtGallery, EveryPlanetStyle) {
    const auto planets = slotItems(ShopSlot::planet);
    const int columns = static_cast<int>(planets.size());
    Sheet sheet(columns * 190, 520);
    for (int i = 0; i < columns; ++i) {
        const ShopItem& item = planets[static_cast<std::size_t>(i)];
        const double x = i * 190 + 95;
        sheet.caption(x - 80, 8, QString::fromStdString(item.id));
        // Down each 190-point column, centred at i × 190 + 95: the true variant at y 60, the false
        // one at 220 under the glows off caption, a one-colour copy at 370, then 24 and 8 point
        // sizes at the bottom.
        PlanetArt::forItem(item, 100, true).paint(sheet.painter, QRectF(x - 50, 60, 100, 100));
        PlanetArt::forItem(item, 100, false).paint(sheet.painter, QRectF(x - 50, 220, 100, 100));
        // One colour, and the tiny sizes where the line floors hold.
        PlanetArt one = PlanetArt::forItem(item, 60, true);
        // resize(1) keeps only the first colour, showing how each style copes with a one-colour
        // look.
        one.look.colors.resize(1);
        one.paint(sheet.painter, QRectF(x - 30, 370, 60, 60));
        PlanetArt::forItem(item, 24, true).paint(sheet.painter, QRectF(x - 40, 475, 24, 24));
        PlanetArt::forItem(item, 8, false).paint(sheet.painter, QRectF(x + 20, 483, 8, 8));
    }
    sheet.caption(4, 196, QStringLiteral("glows off"));
    sheet.caption(4, 344, QStringLiteral("first colour only"));
    EXPECT_TRUE(sheet.save("planets"));
}

TEST(StillArtGallery, EveryCellStyleLegendAndPreview) {
    // A fixed English (United States) default locale keeps any locale-dependent text the same on
    // each machine; the C locale is put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto maps = slotItems(ShopSlot::starmap);
    const int columns = static_cast<int>(maps.size());
    Sheet sheet(columns * 170, 560);
    for (int i = 0; i < columns; ++i) {
        const ShopItem& item = maps[static_cast<std::size_t>(i)];
        const auto look = StarMapLook::from(item);
        ASSERT_TRUE(look) << item.id;
        const double x = i * 170 + 10;
        sheet.caption(x, 8, QString::fromStdString(item.id));
        for (int k = 0; k < 3; ++k) {
            // k = 0, 1, 2 gives cells (3, 7), (4, 6) and (5, 5), labelled 21, 24 and 25, in a
            // 17-point bold font with the glow on.
            const int row = 3 + k, col = 7 - k;
            MasteredStarCell{*look, row, col, QString::number(row * col), QSizeF(40, 40),
                             {17, RoundedFont::Weight::bold}, true}
                .paint(sheet.painter, QRectF(x + k * 48, 40, 40, 40));
        }
        // An unlabelled cell without glow sits beside the legend swatch, showing the bare art next
        // to its key.
        MasteredStarCell{*look, 4, 4, QString(), QSizeF(40, 40), {}, false}.paint(sheet.painter,
                                                                                 QRectF(x, 100, 40, 40));
        MasteredLegendSwatch{*look}.paint(sheet.painter, QRectF(x + 60, 108, 24, 24));
        sheet.caption(x + 88, 114, QStringLiteral("mastered"));
        StarMapPreview{*look, 150, 4}.paint(sheet.painter, QRectF(x, 160, 150, 150));
        StarMapPreview{*look, 150, 6}.paint(sheet.painter, QRectF(x, 330, 150, 150));
        // The last preview is 0.92 × 60 = 55.2 points wide with three cells, inside a 60-point
        // box.
        StarMapPreview{*look, 0.92 * 60, 3}.paint(sheet.painter, QRectF(x, 495, 60, 60));
    }
    EXPECT_TRUE(sheet.save("star-map-cells"));
    QLocale::setDefault(QLocale::c());
}

TEST(StillArtGallery, MedalsOfEveryTier) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Sheet sheet(720, 440);
    const char* symbols[] = {"trophy.fill", "star.fill", "flag.checkered", "medal.fill", "crown.fill"};
    for (int i = 0; i < 5; ++i) {
        // allTrophyTiers needs at least five entries; each tier is paired with the symbol at the
        // same index.
        const auto tier = allTrophyTiers[static_cast<std::size_t>(i)];
        const double x = 20 + i * 120;
        // Per tier: plain at y 20, with a 100× count at 150, the false variant at 280, and 10 and
        // 24 point sizes on the bottom row.
        TrophyMedal{symbols[i], tier, 80, true, std::nullopt}.paint(sheet.painter, QRectF(x, 20, 80, 80));
        TrophyMedal{symbols[i], tier, 80, true, QStringLiteral("100×")}.paint(sheet.painter, QRectF(x, 150, 80, 80));
        TrophyMedal{symbols[i], tier, 80, false, std::nullopt}.paint(sheet.painter, QRectF(x, 280, 80, 80));
        TrophyMedal{symbols[i], tier, 10, true, std::nullopt}.paint(sheet.painter, QRectF(x, 390, 10, 10));
        TrophyMedal{symbols[i], tier, 24, true, std::nullopt}.paint(sheet.painter, QRectF(x + 30, 384, 24, 24));
    }
    SecretMedal{80}.paint(sheet.painter, QRectF(620, 20, 80, 80));
    SecretMedal{10}.paint(sheet.painter, QRectF(620, 150, 10, 10));
    TrophyMedal{"star.fill", TrophyTier::quorin, 80, true, QStringLiteral("1,000,000×")}.paint(
        sheet.painter, QRectF(620, 280, 80, 80));
    // Bar values 0, 0.6 and 1.7 show an empty bar, a part-filled one and a value past 1.
    LevelBar{0, 5}.paint(sheet.painter, QRectF(150, 420, 38, 5));
    LevelBar{0.6, 5}.paint(sheet.painter, QRectF(200, 420, 38, 5));
    LevelBar{1.7, 5}.paint(sheet.painter, QRectF(250, 420, 30, 5));
    EXPECT_TRUE(sheet.save("medals"));
    QLocale::setDefault(QLocale::c());
}

TEST(StillArtGallery, RingsAtThreeShineLevels) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto rings = slotItems(ShopSlot::ring);
    const long long levels[] = {0, 3, 12, 20};
    const int columns = static_cast<int>(rings.size());
    Sheet sheet(columns * 170 + 20, 4 * 180 + 120);
    // The backdrop is painted first so the rings' glow and shine land on the space background
    // rather than the flat night fill.
    SpaceBackdrop{BackdropLook::standard()}.paint(sheet.painter, QRectF(0, 0, columns * 170 + 20, 4 * 180 + 120));
    const AvatarKind kinds[] = {AvatarKind::astronaut, AvatarKind::lion, AvatarKind::robot, AvatarKind::unicorn};
    for (int i = 0; i < columns; ++i) {
        const ShopItem& item = rings[static_cast<std::size_t>(i)];
        const double x = 40 + i * 170;
        sheet.caption(x, 6, QString::fromStdString(item.id));
        for (int row = 0; row < 4; ++row) {
            AvatarRing ring;
            // Pictures rotate with (i + row) % 4, so each column shows all four avatars and
            // neighbouring columns start on different ones.
            ring.image = AvatarPictures::picture(kinds[(i + row) % 4]);
            ring.size = 110;
            ring.shineLevel = levels[row];
            ring.shine = PortraitShine::forLevel(levels[row]);
            ring.ringItem = item;
            ring.isStill = true;
            ring.paint(sheet.painter, QRectF(x, 40 + row * 180, 110, 110));
        }
        // Below the four 180-point rows: the glow alone and a 48-point panda ring at shine level
        // 5.
        RingGlow{item, 48}.paint(sheet.painter, QRectF(x, 40 + 4 * 180, 48, 48));
        AvatarRing small;
        small.image = AvatarPictures::picture(AvatarKind::panda);
        small.size = 48;
        small.shineLevel = 5;
        small.shine = PortraitShine::forLevel(5);
        small.ringItem = item;
        small.isStill = true;
        small.paint(sheet.painter, QRectF(x + 70, 40 + 4 * 180, 48, 48));
    }
    EXPECT_TRUE(sheet.save("rings"));
    QLocale::setDefault(QLocale::c());
}

TEST(StillArtGallery, KeypadKeys) {
    const auto keypads = slotItems(ShopSlot::keypad);
    // Each key theme is built against the default backdrop item, so differences between rows come
    // only from the keypad item.
    const ShopItem backdrop = ShopCatalog::shared().defaultItem(ShopSlot::backdrop);
    const int rows = static_cast<int>(keypads.size());
    Sheet sheet(760, rows * 110 + 20);
    SpaceBackdrop{BackdropLook::standard()}.paint(sheet.painter, QRectF(0, 0, 760, rows * 110 + 20));
    for (int i = 0; i < rows; ++i) {
        const ShopItem& item = keypads[static_cast<std::size_t>(i)];
        const KeypadTheme theme = KeypadTheme::make(item, backdrop);
        const double y = 10 + i * 110;
        sheet.caption(10, y, QString::fromStdString(item.id));
        KeypadRowPreview{theme, 220, {QStringLiteral("7"), QStringLiteral("8"), KeypadRowPreview::deleteText}}.paint(
            sheet.painter, QRectF(10, y + 16, 220, 80));
        const double kh = 64;
        // With key height 64 the label's second field is 0.46 × 64 = 29.44, and the fifth
        // ThemedKey argument is 0.24 × 64 = 15.36.
        const KeyLabel label{QStringLiteral("5"), 0.46 * kh, RoundedFont::Weight::black};
        const double x0 = 260;
        // The three digit keys differ only in their two flags, so the flag pairs compare side by
        // side; the submit key is 160 wide with a smaller 0.36 × 64 label.
        ThemedKey{theme, KeypadKeyRole::digit, false, true, kh, 0.24 * kh}.paint(sheet.painter,
                                                                               QRectF(x0, y + 20, 80, kh), label);
        ThemedKey{theme, KeypadKeyRole::digit, true, true, kh, 0.24 * kh}.paint(sheet.painter,
                                                                              QRectF(x0 + 100, y + 20, 80, kh), label);
        ThemedKey{theme, KeypadKeyRole::digit, false, false, kh, 0.24 * kh}.paint(
            sheet.painter, QRectF(x0 + 200, y + 20, 80, kh), label);
        ThemedKey{theme, KeypadKeyRole::submit, false, true, kh, 0.24 * kh}.paint(
            sheet.painter, QRectF(x0 + 300, y + 20, 160, kh), {QStringLiteral("Go"), 0.36 * kh, RoundedFont::Weight::black});
    }
    EXPECT_TRUE(sheet.save("keypad-keys"));
}
