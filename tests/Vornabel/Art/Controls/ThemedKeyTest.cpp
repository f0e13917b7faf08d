/*
 * Tests for ThemedKey, a keypad key whose face, label, raised edge, border, glow and corner symbol
 * come from a KeypadTheme, its role and its pressed and enabled state, and for KeypadRowPreview,
 * which lays out a row of such keys. The themes are made from a "starry" and a "glass" keypad item
 * over one deep-space backdrop. Colours are checked directly, and the edge and glow are checked by
 * sampling rendered pixels below and around a key.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Controls/ThemedKey.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;

namespace {

const ShopItem deepSpace = artItem("backdrop.deep", ShopSlot::backdrop, "deepspace",
                                   {{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"}}, true);
const KeypadTheme solid = KeypadTheme::make(artItem("k", ShopSlot::keypad, "starry", {{"#4DE3C1"}}), deepSpace);
const KeypadTheme glass = KeypadTheme::make(artItem("k", ShopSlot::keypad, "glass", {{"#4DE3C1"}}), deepSpace);

// Takes the colour of the face brush over a 10×10 rect.
QColor solidFace(const ThemedKey& key) { return key.faceBrush(QRectF(0, 0, 10, 10)).color(); }

// Paints the key into rect on a 200×200 canvas, with its label set in black weight at 20 points.
QImage themedKeyRender(const ThemedKey& key, const QRectF& rect, const QString& text = {}) {
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    key.paint(p, rect, {text, 20, RoundedFont::Weight::black});
    return image;
}

}  // namespace

// Faces and labels come straight from the theme's fields for each state. The edge sits 4 points
// below a raised key and 1 below a pressed one, and it is fully transparent when the key is
// disabled. Solid keys never glow and keep a 0.14 border.
TEST(ThemedKey, SolidThemeByState) {
    struct Case {
        bool pressed, enabled;
        ShopColor face, label;
        double edgeAlpha, edgeOffset;
    };
    const Case cases[] = {
        {false, true, solid.face, solid.digits, 0.3, 4},
        {true, true, solid.pressedFace, solid.digits, 0.3, 1},
        {false, false, solid.disabledFace, solid.disabledDigits, 0, 4},
    };
    for (const auto& c : cases) {
        const ThemedKey key{solid, KeypadKeyRole::digit, c.pressed, c.enabled, 60, 12};
        EXPECT_EQ(solidFace(key), toQColor(c.face));
        EXPECT_EQ(key.labelColor(), toQColor(c.label));
        EXPECT_NEAR(key.edgeColor().alphaF(), c.edgeAlpha, 0.01);
        EXPECT_EQ(key.edgeOffset(), c.edgeOffset);
        EXPECT_EQ(key.glowColor().alpha(), 0);
        EXPECT_NEAR(key.borderColor().alphaF(), 0.14, 0.01);
    }
}

// Glass faces are white at 0.08 opacity, 0.2 when pressed and 0.04 when disabled. A glass delete
// key uses the dim foreground unless it is disabled, while a solid delete key keeps the digit
// colour.
TEST(ThemedKey, GlassFacesAreTranslucentWhite) {
    struct Case {
        bool pressed, enabled;
        double opacity;
    };
    for (const auto& c : {Case{false, true, 0.08}, Case{true, true, 0.2}, Case{false, false, 0.04}}) {
        const ThemedKey key{glass, KeypadKeyRole::digit, c.pressed, c.enabled, 60, 12};
        const QColor face = solidFace(key);
        EXPECT_EQ(face.rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(face.alphaF(), c.opacity, 0.005);
    }
    const ThemedKey del{glass, KeypadKeyRole::deleteKey, false, true, 60, 12};
    EXPECT_EQ(del.labelColor(), Palette::foregroundDim);
    const ThemedKey disabledDel{glass, KeypadKeyRole::deleteKey, false, false, 60, 12};
    EXPECT_EQ(disabledDel.labelColor(), toQColor(glass.disabledDigits));
    const ThemedKey solidDel{solid, KeypadKeyRole::deleteKey, false, true, 60, 12};
    EXPECT_EQ(solidDel.labelColor(), toQColor(solid.digits));
}

// The submit key ignores the theme: it has a gradient face, a dark label, a 0.3 border, an orange
// glow at 0.6 and no corner symbol.
TEST(ThemedKey, SubmitKeyIsOrangeAndNeverStarry) {
    const ThemedKey submit{solid, KeypadKeyRole::submit, false, true, 60, 12};
    EXPECT_EQ(submit.labelColor(), QColor("#1A0A00"));
    EXPECT_EQ(submit.faceBrush(QRectF(0, 0, 10, 10)).style(), Qt::LinearGradientPattern);
    EXPECT_NEAR(submit.borderColor().alphaF(), 0.3, 0.01);
    EXPECT_EQ(submit.glowColor().rgb(), Palette::orange.rgb());
    EXPECT_NEAR(submit.glowColor().alphaF(), 0.6, 0.01);
    EXPECT_FALSE(submit.showsCornerSymbol());
    const QImage image = themedKeyRender(submit, QRectF(50, 50, 100, 60));
    // The glow spreads orange around the key, below more than above.
    const QColor below = image.pixelColor(100, 50 + 60 + 12);
    EXPECT_GT(below.alpha(), 20);
    EXPECT_GT(below.red(), below.blue());
    EXPECT_GT(below.alpha(), image.pixelColor(100, 45).alpha());
}

// Starry digit and delete keys show the corner symbol in the digit colour at 0.32, even when
// disabled.
TEST(ThemedKey, StarryCornerSymbolOnDigitAndDeleteKeys) {
    for (KeypadKeyRole role : {KeypadKeyRole::digit, KeypadKeyRole::deleteKey}) {
        const ThemedKey key{solid, role, false, false, 60, 12};
        EXPECT_TRUE(key.showsCornerSymbol());
        EXPECT_EQ(key.cornerSymbolColor().rgb(), toQColor(solid.digits).rgb());
        EXPECT_NEAR(key.cornerSymbolColor().alphaF(), 0.32, 0.01);
    }
    // At 20 the symbol is 6 points with 4 of padding, set in the top-trailing corner: x = 80 − 4 −
    // 6, y = 4. At 100 it grows to 15 with 12 of padding.
    const ThemedKey small{solid, KeypadKeyRole::digit, false, true, 20, 4};
    EXPECT_DOUBLE_EQ(small.cornerSymbolPoints(), 6);
    EXPECT_DOUBLE_EQ(small.cornerSymbolPadding(), 4);
    EXPECT_EQ(small.cornerSymbolRect(QRectF(0, 0, 80, 20)), QRectF(80 - 4 - 6, 4, 6, 6));
    const ThemedKey tall{solid, KeypadKeyRole::digit, false, true, 100, 4};
    EXPECT_DOUBLE_EQ(tall.cornerSymbolPoints(), 15);
    EXPECT_DOUBLE_EQ(tall.cornerSymbolPadding(), 12);
    // Glass themes never show the symbol.
    EXPECT_FALSE((ThemedKey{glass, KeypadKeyRole::digit, false, true, 60, 12}.showsCornerSymbol()));
}

// The key's bottom is at 110. A raised edge fills down to 114, so row 112 shows it at 0.3 × 255 ≈
// 77 alpha in black. A pressed edge reaches only 111, so row 112 is clear but row 110 is dark. A
// disabled edge is invisible.
TEST(ThemedKey, RaisedEdgeSinksWhenPressedAndVanishesWhenDisabled) {
    const QRectF rect(50, 50, 100, 60);
    struct Case {
        bool pressed, enabled;
        int y;          // a row just below the key
        bool shadowed;
    };
    for (const auto& c : {Case{false, true, 112, true}, Case{true, true, 112, false}, Case{false, false, 112, false},
                          Case{true, true, 110, true}}) {
        const QImage image = themedKeyRender({solid, KeypadKeyRole::digit, c.pressed, c.enabled, 60, 12}, rect);
        const QColor edge = image.pixelColor(100, c.y);
        if (c.shadowed) {
            EXPECT_NEAR(edge.alpha(), 77, 4) << c.pressed << c.enabled << c.y;
            EXPECT_EQ(edge.red(), 0);
        } else {
            EXPECT_EQ(edge.alpha(), 0) << c.pressed << c.enabled << c.y;
        }
    }
}

// At width 300: spacing 0.05 × 300 = 15, key width (300 − 2 × 15) / 3 = 90, key height 1.35 × 90 =
// 121.5, corner radius 0.24 × 121.5 = 29.16, digit labels 0.46 × 121.5 = 55.89 in black weight and
// the delete label 0.36 × 121.5 = 43.74 in bold.
TEST(KeypadRowPreview, MetricsAtWidth300) {
    const KeypadRowPreview row{solid, 300, {QStringLiteral("7"), QStringLiteral("8"), KeypadRowPreview::deleteText}};
    EXPECT_DOUBLE_EQ(row.spacing(), 15);
    EXPECT_DOUBLE_EQ(row.keyWidth(), 90);
    EXPECT_DOUBLE_EQ(row.keyHeight(), 121.5);
    EXPECT_NEAR(row.cornerRadius(), 29.16, 1e-9);
    EXPECT_NEAR(row.label(QStringLiteral("7")).points, 55.89, 1e-9);
    EXPECT_EQ(row.label(QStringLiteral("7")).weight, RoundedFont::Weight::black);
    EXPECT_NEAR(row.label(KeypadRowPreview::deleteText).points, 43.74, 1e-9);
    EXPECT_EQ(row.label(KeypadRowPreview::deleteText).weight, RoundedFont::Weight::bold);
    EXPECT_EQ(KeypadRowPreview::role(KeypadRowPreview::deleteText), KeypadKeyRole::deleteKey);
    EXPECT_EQ(KeypadRowPreview::role(QStringLiteral("8")), KeypadKeyRole::digit);
    // Keys are centred vertically in the 200-high rect, so each top is 100 − 121.5 / 2. The third
    // key starts at 2 × (90 + 15) = 210.
    const auto rects = row.keyRects(QRectF(0, 0, 300, 200));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], QRectF(0, 100 - 60.75, 90, 121.5));
    EXPECT_EQ(rects[2], QRectF(210, 100 - 60.75, 90, 121.5));
    // A wide row is held to half its width in height.
    EXPECT_DOUBLE_EQ((KeypadRowPreview{solid, 300, {QStringLiteral("7")}}.keyHeight()), 150);
    // No keys: an empty row.
    EXPECT_TRUE((KeypadRowPreview{solid, 300, {}}.keyRects(QRectF(0, 0, 300, 100)).empty()));
}
