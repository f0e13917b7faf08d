/*
 * Checks the symbol registry by rasterising its symbols. Glyph entries must map to characters that
 * the registry's icon font really has. Path entries and a few glyphs must put ink on a 48-pixel
 * canvas, and unknown names must leave it blank. A glyph drawn into a centred square must leave
 * the canvas border clear. drawn() paints one name in white onto a fresh transparent image, and
 * inkedPixels() counts every pixel with any alpha.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QRawFont>

#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

using vornabel::SymbolRegistry;

namespace {

// Any alpha above zero counts, antialiased edges included; on a freshly cleared image only painted
// pixels can qualify.
int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).alpha() > 0;
    return n;
}

QImage drawn(const std::string& name) {
    QImage image(QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SymbolRegistry::draw(p, name, QRectF(0, 0, 48, 48), Qt::white);
    return image;
}

}  // namespace

TEST(SymbolRegistry, EveryGlyphExistsInTheIconFont) {
    QFont font(SymbolRegistry::glyphFamily());
    font.setPixelSize(48);
    // QRawFont::fromFont gives the font that was actually resolved, so comparing its family name
    // catches a silent fallback that would make supportsCharacter test some other font.
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), SymbolRegistry::glyphFamily());
    for (const auto& name : SymbolRegistry::names()) {
        const auto* entry = SymbolRegistry::find(name);
        ASSERT_NE(entry, nullptr);
        if (entry->kind == SymbolRegistry::Entry::Kind::glyph)
            EXPECT_TRUE(raw.supportsCharacter(QChar(entry->codepoint))) << name;
    }
}

TEST(SymbolRegistry, StarAndHeartAreOurShapesAndUnknownNamesDrawNothing) {
    EXPECT_EQ(SymbolRegistry::find("star.fill")->kind, SymbolRegistry::Entry::Kind::path);
    EXPECT_EQ(SymbolRegistry::find("heart.fill")->kind, SymbolRegistry::Entry::Kind::path);
    EXPECT_FALSE(SymbolRegistry::contains("no.such.symbol"));
    EXPECT_FALSE(SymbolRegistry::contains(""));
    EXPECT_EQ(inkedPixels(drawn("no.such.symbol")), 0);
    for (const char* name : {"star.fill", "heart.fill", "trophy.fill", "lock.fill", "chevron.left"})
        EXPECT_GT(inkedPixels(drawn(name)), 48) << name;
}

TEST(SymbolRegistry, GlyphsStayInsideTheirSquare) {
    // A 48-point glyph drawn into the middle of a larger canvas leaves the border clear.
    QImage image(QSize(96, 96), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SymbolRegistry::draw(p, "gearshape.fill", QRectF(24, 24, 48, 48), Qt::white);
    p.end();
    const QImage outside = image.copy(0, 0, 96, 20);
    EXPECT_EQ(inkedPixels(outside), 0);
    EXPECT_GT(inkedPixels(image.copy(24, 24, 48, 48)), 200);
}
