/*
 * Checks the star-map art pieces against exact geometry and sampled pixels: ConstellationOverlay
 * anchors, lines, sparkles and colour; MasteredStarCell colours, symbol scale and glow; legend
 * swatch sizes; and StarMapPreview metrics, pattern and painting. Each case builds a StarMapLook
 * with the local look helper and paints onto a transparent canvas, so a pixel left untouched reads
 * alpha 0 and an absent line or glow can be asserted exactly.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/StarMap/ConstellationOverlay.hpp"
#include "Vornabel/Art/StarMap/MasteredStarCell.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/StarMap/StarMapPreview.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::hex;
using StarMapArtKind = StarMapLook::Kind;

namespace {

// Colours are appended in the order given, so index 0 is the first hex string; the symbol stays
// empty unless a symbol style needs one.
StarMapLook look(StarMapArtKind kind, std::vector<const char*> colors, std::string symbol = {}) {
    StarMapLook l{{kind, std::move(symbol)}, {}};
    for (const char* c : colors) l.colors.push_back(hex(c));
    return l;
}

// Cleared to transparent, so alpha 0 means nothing was painted there.
QImage starMapArtCanvas(int w, int h) {
    QImage image(QSize(w, h), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

TEST(ConstellationOverlay, AnchorsLinesAndSparkles) {
    ConstellationOverlay overlay{look(StarMapArtKind::constellation, {"#111111", "#FF0000"}), {{3, 3}, {3, 4}, {4, 4}},
                                 QSizeF(20, 20), 2, 0, 3};
    // Each anchor sits inset() in from its cell's top-right corner. Cell (3,3) lands at the origin
    // and spans 0 to 20, giving (20 − 2.8, 0 + 2.8) = (17.2, 2.8); each further column or row adds
    // one 20-point cell plus the 2-point gap, so 22.
    EXPECT_DOUBLE_EQ(overlay.inset(), 2.8);
    EXPECT_EQ(overlay.anchor({3, 3}), QPointF(17.2, 2.8));
    EXPECT_EQ(overlay.anchor({3, 4}), QPointF(39.2, 2.8));
    EXPECT_EQ(overlay.anchor({4, 4}), QPointF(39.2, 24.8));
    const auto lines = overlay.lines();
    // Neighbours sharing a row or column are joined, (3,3)–(3,4) and (3,4)–(4,4), while the
    // diagonal pair is not, so three cells give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QLineF(QPointF(17.2, 2.8), QPointF(39.2, 2.8)));
    EXPECT_EQ(lines[1], QLineF(QPointF(39.2, 2.8), QPointF(39.2, 24.8)));
    EXPECT_DOUBLE_EQ(overlay.sparkleSide(), 5.2);
    EXPECT_DOUBLE_EQ(overlay.lineWidth(), 0.8);
    EXPECT_EQ(overlay.color(), QColor(255, 0, 0));  // the second colour

    // Headers shift every anchor by whole cells.
    overlay.headerCells = 1;
    // One header cell adds 22 to both coordinates, so (17.2, 2.8) becomes (39.2, 24.8).
    EXPECT_EQ(overlay.anchor({3, 3}), QPointF(39.2, 24.8));
}

TEST(ConstellationOverlay, DiagonalsSingleCellsAndTinyCells) {
    ConstellationOverlay diagonal{look(StarMapArtKind::constellation, {"#00FF00"}), {{3, 3}, {4, 4}}, QSizeF(20, 20), 2, 0, 3};
    EXPECT_TRUE(diagonal.lines().empty());
    EXPECT_EQ(diagonal.color(), QColor(0, 255, 0));  // one colour: that colour
    QImage image = starMapArtCanvas(60, 60);
    QPainter p(&image);
    diagonal.paint(p, QPointF(0, 0));
    p.end();
    // Pixels (17, 3) and (39, 25) hold the two anchors; (28, 14) is their midpoint, where a
    // diagonal line would show.
    EXPECT_GT(image.pixelColor(17, 3).green(), 200);  // a sparkle at each anchor
    EXPECT_GT(image.pixelColor(39, 25).green(), 200);
    EXPECT_EQ(image.pixelColor(28, 14).alpha(), 0);   // no line between them

    const ConstellationOverlay tiny{look(StarMapArtKind::constellation, {"#00FF00"}), {{1, 1}}, QSizeF(5, 5), 1, 0, 1};
    // In a 5-point cell the scaled values would be tiny (0.14 × 5 = 0.7 for the inset), so the
    // minimums 2.5, 0.75 and 4 are expected instead.
    EXPECT_DOUBLE_EQ(tiny.lineWidth(), 0.75);
    EXPECT_DOUBLE_EQ(tiny.inset(), 2.5);
    EXPECT_DOUBLE_EQ(tiny.sparkleSide(), 4);
}

TEST(MasteredStarCell, CellColoursByStyle) {
    const MasteredStarCell gems4_7{look(StarMapArtKind::gems, {"#FF0000", "#00FF00", "#0000FF"}), 4, 7, {}, QSizeF(20, 20)};
    const MasteredStarCell gems7_2{look(StarMapArtKind::gems, {"#FF0000", "#00FF00", "#0000FF"}), 7, 2, {}, QSizeF(20, 20)};
    const MasteredStarCell gems6_6{look(StarMapArtKind::gems, {"#FF0000", "#00FF00", "#0000FF"}), 6, 6, {}, QSizeF(20, 20)};
    // The gem colour depends on row and column: (4,7) and (7,2) take the second colour, (6,6) the
    // first.
    EXPECT_EQ(gems4_7.fill(), QColor(0, 255, 0));
    EXPECT_EQ(gems7_2.fill(), QColor(0, 255, 0));
    EXPECT_EQ(gems6_6.fill(), QColor(255, 0, 0));

    const auto neon = look(StarMapArtKind::neon, {"#FF0000", "#0000FF"});
    // Neon gives (3,3) the first colour and (3,4) and (4,3) the second; a one-colour look uses
    // that colour for each cell.
    EXPECT_EQ((MasteredStarCell{neon, 3, 3, {}, QSizeF(20, 20)}.ink()), QColor(255, 0, 0));
    EXPECT_EQ((MasteredStarCell{neon, 3, 4, {}, QSizeF(20, 20)}.ink()), QColor(0, 0, 255));
    EXPECT_EQ((MasteredStarCell{neon, 4, 3, {}, QSizeF(20, 20)}.ink()), QColor(0, 0, 255));
    const auto neonOne = look(StarMapArtKind::neon, {"#FF0000"});
    EXPECT_EQ((MasteredStarCell{neonOne, 3, 4, {}, QSizeF(20, 20)}.ink()), QColor(255, 0, 0));
}

TEST(MasteredStarCell, SymbolMarksReachPastTheCell) {
    struct Case {
        const char* symbol;
        double scale;
    };
    for (const auto& c : {Case{"star.fill", 1.1}, Case{"heart.fill", 1.04}, Case{"moon.fill", 0.98}}) {
        const MasteredStarCell cell{look(StarMapArtKind::symbol, {"#FF0000"}, c.symbol), 3, 3, {}, QSizeF(40, 30)};
        EXPECT_DOUBLE_EQ(cell.symbolScale(), c.scale) << c.symbol;
    }
    // A plump star 44 points across in a 40-point cell pokes out at the top.
    QImage image = starMapArtCanvas(60, 60);
    QPainter p(&image);
    MasteredStarCell{look(StarMapArtKind::symbol, {"#FF0000"}, "star.fill"), 3, 3, {}, QSizeF(40, 40)}.paint(
        p, QRectF(10, 10, 40, 40));
    p.end();
    // Scale 1.1 on a 40-point cell gives 44 points, so the star reaches about 2 points above the
    // cell's top at y 10, which is why row 9 is sampled.
    EXPECT_GT(image.pixelColor(30, 9).red(), 100);
}

TEST(MasteredStarCell, EmptyNumberShowsOnlyArtAndNeonGlowsOnlyWhenAsked) {
    const auto neon = look(StarMapArtKind::neon, {"#FF0000"});
    for (bool glows : {false, true}) {
        QImage image = starMapArtCanvas(60, 60);
        QPainter p(&image);
        // The last argument asks for the neon glow; pixel (12, 30) is 3 points left of the cell's
        // edge at x 15, so only the glow can reach it.
        MasteredStarCell{neon, 3, 3, {}, QSizeF(30, 30), {}, glows}.paint(p, QRectF(15, 15, 30, 30));
        p.end();
        const QColor outside = image.pixelColor(12, 30);
        if (glows)
            EXPECT_GT(outside.alpha(), 10);
        else
            EXPECT_EQ(outside.alpha(), 0);
        // The middle is the plain fill: nothing written over it.
        const QColor fill = toQColor(neon.cellColors(3, 3).fill);
        EXPECT_EQ(image.pixelColor(30, 30).rgb(), fill.rgb());
    }
}

TEST(MasteredStarCell, PlanetsOfOneColour) {
    QImage image = starMapArtCanvas(40, 40);
    QPainter p(&image);
    MasteredStarCell{look(StarMapArtKind::planets, {"#3366CC"}), 3, 3, {}, QSizeF(40, 40)}.paint(p, QRectF(0, 0, 40, 40));
    p.end();
    EXPECT_EQ(image.pixelColor(20, 20), QColor("#3366CC"));  // the body is flat c0
    EXPECT_EQ(image.pixelColor(14, 14), QColor("#3366CC"));
}

TEST(MasteredLegendSwatch, SizesByStyle) {
    struct Case {
        StarMapArtKind kind;
        QSizeF size;
    };
    for (const auto& c : {Case{StarMapArtKind::lit, {10, 10}}, Case{StarMapArtKind::constellation, {11, 11}}, Case{StarMapArtKind::planets, {12, 12}},
                          Case{StarMapArtKind::gems, {12, 12}}, Case{StarMapArtKind::neon, {12, 12}}, Case{StarMapArtKind::symbol, {12, 12}}})
        EXPECT_EQ(MasteredLegendSwatch{look(c.kind, {"#FF0000"})}.swatchSize(), c.size);
}

TEST(StarMapPreview, MetricsAndPattern) {
    const StarMapPreview preview{look(StarMapArtKind::gems, {"#FF0000"}), 100, 4};
    // Four 23-point cells and three 2-point gaps make 4 × 23 + 3 × 2 = 98, leaving 1 point on each
    // side of 100; the font is 0.42 × 23 = 9.66, rounded to 10.
    EXPECT_DOUBLE_EQ(preview.cellSide(), 23);
    EXPECT_DOUBLE_EQ(preview.fontPoints(), 10);
    EXPECT_EQ(preview.gridSize(), QSizeF(98, 98));
    using K = StarMapPreview::Kind;
    // kind takes grid indices that start at table 3, so row 0, column 3 means 3 × 6; the loop
    // below checks the pattern repeats every four rows and columns.
    EXPECT_EQ(StarMapPreview::kind(0, 3), K::learning);  // 3 × 6
    EXPECT_EQ(StarMapPreview::kind(1, 2), K::notYet);    // 4 × 5
    EXPECT_EQ(StarMapPreview::kind(0, 0), K::mastered);  // 3 × 3
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(StarMapPreview::kind(r + 4, c), StarMapPreview::kind(r, c));
            EXPECT_EQ(StarMapPreview::kind(c, r + 4), StarMapPreview::kind(c, r));
        }
    const auto mastered = preview.mastered();
    // mastered() holds table pairs such as {3, 3}, not grid indices.
    EXPECT_EQ(mastered.size(), 11u);
    EXPECT_TRUE(mastered.contains({3, 3}));
    EXPECT_FALSE(mastered.contains({3, 6}));
    EXPECT_FALSE(mastered.contains({4, 5}));
    // Halves round away from zero: 0.42 × 25 = 10.5 gives 11.
    EXPECT_DOUBLE_EQ((StarMapPreview{preview.look, 81, 3}.fontPoints()), 11);
    // Too narrow for any cell draws nothing.
    EXPECT_LE((StarMapPreview{preview.look, 6, 4}.cellSide()), 0);
    EXPECT_EQ((StarMapPreview{preview.look, 6, 4}.gridSize()), QSizeF(0, 0));
}

TEST(StarMapPreview, LitCellsAreMintAndOnlyConstellationsDrawLines) {
    QImage lit = starMapArtCanvas(100, 100);
    {
        QPainter p(&lit);
        StarMapPreview{look(StarMapArtKind::lit, {"#FF0000"}), 100, 4}.paint(p, QRectF(0, 0, 100, 100));
    }
    // Lit mastered cells ignore the look's red and paint mint. The grid starts at 1, so 1 + 3 is
    // three points inside cell (0,0); each column steps 25, one 23-point cell plus its gap.
    EXPECT_EQ(lit.pixelColor(1 + 3, 1 + 3).rgb(), Palette::mint.rgb());  // (3 × 3) corner, clear of its number
    EXPECT_EQ(lit.pixelColor(1 + 3 * 25 + 3, 1 + 3).rgb(), Palette::amber.rgb());  // 3 × 6 is learning

    // The gap between two mastered neighbours stays clear without a constellation and is crossed with one.
    for (StarMapArtKind kind : {StarMapArtKind::gems, StarMapArtKind::constellation}) {
        QImage image = starMapArtCanvas(100, 100);
        QPainter p(&image);
        StarMapPreview{look(kind, {"#222222", "#FF0000"}), 100, 4}.paint(p, QRectF(0, 0, 100, 100));
        p.end();
        // Between (3,3) and (3,4), at the anchors' height (inset max(0.14 × 23, 2.5) = 3.22 below the top).
        const QColor between = image.pixelColor(1 + 23 + 1, 1 + 3);
        if (kind == StarMapArtKind::constellation)
            EXPECT_GT(between.red(), 100);
        else
            EXPECT_EQ(between.alpha(), 0);
    }
}
