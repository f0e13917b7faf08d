/*
 * Tests trophy medal art through its computed values and through rendered pixels: TrophyMedal's
 * colours, ring widths, ribbon tails and label sizing by tier and earned state, SecretMedal's
 * dashes, that each catalogue trophy names a registered symbol, and how RollupRow splits a count
 * into tiered clusters by decimal place. trophyMedalRender paints a medal into a 100-point square
 * at (50, 40) on a 200-pixel transparent canvas, so the medal's centre is (100, 90) and its bottom
 * edge is y = 140, where the pixel probes below aim.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Trophies/RollupRow.hpp"
#include "Vornabel/Art/Trophies/SecretMedal.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"
#include "Vornabel/Art/Trophies/TrophyMedal.hpp"

using namespace vornabel;

namespace {

QImage trophyMedalRender(const TrophyMedal& medal) {
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    medal.paint(p, QRectF(50, 40, 100, 100));
    return image;
}

}  // namespace

TEST(TrophyMedal, UnearnedMedalIsPlainGlass) {
    const TrophyMedal medal{"trophy.fill", TrophyTier::gold, 100, false, std::nullopt};
    EXPECT_TRUE(medal.tails(QRectF(0, 0, 100, 100)).empty());
    EXPECT_EQ(medal.shadowColor().alpha(), 0);
    EXPECT_EQ(medal.innerRingColor().alpha(), 0);
    EXPECT_EQ(medal.outerRingColor(), Palette::glassStrong);
    EXPECT_EQ(medal.inkColor(), Palette::foregroundFaint);
    const QImage image = trophyMedalRender(medal);
    // The disc is white at 8 %; nothing hangs below it and no shadow falls.
    const QColor disc = image.pixelColor(100 - 30, 90);
    EXPECT_NEAR(disc.alpha(), 20, 2);
    EXPECT_EQ(image.pixelColor(100 - 15, 140 + 8).alpha(), 0);
    EXPECT_EQ(image.pixelColor(100, 140 + 3).alpha(), 0);
}

TEST(TrophyMedal, EarnedInkAndColoursByTier) {
    struct Case {
        TrophyTier tier;
        QColor light, dark, ink;
    };
    const Case cases[] = {
        {TrophyTier::bronze, QColor(0xF0, 0xAE, 0x76), QColor(0x9C, 0x5A, 0x2B), Palette::medalInk},
        {TrophyTier::silver, QColor(0xED, 0xF1, 0xF7), QColor(0x8C, 0x98, 0xAC), Palette::medalInk},
        {TrophyTier::gold, QColor(0xFF, 0xD2, 0x4A), QColor(0xC9, 0x8A, 0x12), Palette::medalInk},
        {TrophyTier::platinum, QColor(0xF4, 0xFB, 0xFF), QColor(0x86, 0xC6, 0xDC), Palette::medalInk},
        {TrophyTier::quorin, QColor(0xC9, 0xA8, 0xFF), QColor(0x5B, 0x2B, 0xD6), Palette::foreground},
    };
    for (const auto& c : cases) {
        const TrophyMedal medal{"star.fill", c.tier, 100, true, std::nullopt};
        EXPECT_EQ(TrophyMedal::colors(c.tier).light, c.light);
        EXPECT_EQ(TrophyMedal::colors(c.tier).dark, c.dark);
        EXPECT_EQ(medal.inkColor(), c.ink);
        // The shadow reuses the tier's dark colour at about 45 % opacity; rgb() drops alpha, so
        // colour and opacity are checked separately.
        EXPECT_EQ(medal.shadowColor().rgb(), c.dark.rgb());
        EXPECT_NEAR(medal.shadowColor().alphaF(), 0.45, 0.01);
    }
}

TEST(TrophyMedal, RingWidthsKeepTheirFloors) {
    struct Case {
        double size, outer, inner, secret;
    };
    // Each case exposes a floor: sizes 100 and 30 scale at 0.05, 0.025 and 0.04 of the size (5,
    // 2.5, 4 and 1.5, 0.75, 1.2), but size 10 would give 0.5, 0.25 and 0.4 and instead stops at 1,
    // 0.5 and 1.
    for (const auto& c : {Case{10, 1, 0.5, 1}, Case{100, 5, 2.5, 4}, Case{30, 1.5, 0.75, 1.2}}) {
        const TrophyMedal medal{"star.fill", TrophyTier::gold, c.size, true, std::nullopt};
        EXPECT_DOUBLE_EQ(medal.outerRingWidth(), c.outer) << c.size;
        EXPECT_DOUBLE_EQ(medal.innerRingWidth(), c.inner) << c.size;
        EXPECT_DOUBLE_EQ(SecretMedal{c.size}.ringWidth(), c.secret) << c.size;
    }
}

TEST(TrophyMedal, EarnedMedalHangsItsRibbonSplayedOutwards) {
    const TrophyMedal medal{"star.fill", TrophyTier::silver, 100, true, std::nullopt};
    const auto tails = medal.tails(QRectF(0, 0, 100, 100));
    ASSERT_EQ(tails.size(), 2u);
    // 0.22 s wide, 0.42 s high, 0.08 s apart, centred 0.42 s below the medal's centre.
    EXPECT_EQ(tails[0].rect, QRectF(50 - 4 - 22, 92 - 21, 22, 42));
    EXPECT_EQ(tails[1].rect, QRectF(50 + 4, 92 - 21, 22, 42));
    // Opposite angles mirror the two tails about the medal's vertical axis.
    EXPECT_EQ(tails[0].angle, 14);
    EXPECT_EQ(tails[0].color, Palette::violet);
    EXPECT_EQ(tails[1].angle, -14);
    EXPECT_EQ(tails[1].color, Palette::rose);
    const QImage image = trophyMedalRender(medal);
    // Below the disc the violet left tail shows, the pink right one too.
    const QColor left = image.pixelColor(100 - 15, 140 + 6);
    const QColor right = image.pixelColor(100 + 15, 140 + 6);
    EXPECT_GT(left.blue(), left.green());
    EXPECT_GT(right.red(), right.blue());
}

TEST(TrophyMedal, RibbonTailHasAVNotch) {
    // In a 20×40 tail the notch tip is element 3 at (10, 31), 9 above the bottom; (10, 33) lies in
    // the cut-out V, while (2, 37) near a bottom corner stays filled.
    const QPainterPath p = RibbonTail::path(QRectF(0, 0, 20, 40));
    ASSERT_EQ(p.elementCount(), 6);
    EXPECT_EQ(QPointF(p.elementAt(3).x, p.elementAt(3).y), QPointF(10, 31));
    EXPECT_TRUE(p.contains(QPointF(2, 37)));
    EXPECT_TRUE(p.contains(QPointF(10, 30)));
    EXPECT_FALSE(p.contains(QPointF(10, 33)));
}

TEST(TrophyMedal, LabelShrinksTheSymbolAndFitsItsWidth) {
    TrophyMedal medal{"star.fill", TrophyTier::gold, 100, true, std::nullopt};
    EXPECT_DOUBLE_EQ(medal.symbolPoints(), 46);
    medal.label = QStringLiteral("10×");
    EXPECT_DOUBLE_EQ(medal.symbolPoints(), 36);
    EXPECT_DOUBLE_EQ(medal.labelPoints(), 20);
    EXPECT_EQ(medal.fittedLabel(), QStringLiteral("10×"));
    medal.label = QStringLiteral("1,000,000×");
    // A longer label shrinks below 20 to fit the width but never under 10; when even 10 does not
    // fit, fittedLabel cuts it and ends it with an ellipsis.
    EXPECT_LT(medal.labelPoints(), 20);
    EXPECT_GE(medal.labelPoints(), 10);
    medal.label = QStringLiteral("A label far too long for any medal at all");
    EXPECT_DOUBLE_EQ(medal.labelPoints(), 10);
    EXPECT_TRUE(medal.fittedLabel().endsWith(QChar(0x2026)));
}

TEST(TrophyMedal, InfoMedalTakesSymbolAndTier) {
    TrophyInfo info;
    info.symbol = "flag.checkered";
    info.tier = TrophyTier::platinum;
    // forInfo takes only symbol and tier from the info; size and earned state come from its
    // arguments and the label stays empty.
    const TrophyMedal medal = TrophyMedal::forInfo(info, 40, true);
    EXPECT_EQ(medal.symbol, "flag.checkered");
    EXPECT_EQ(medal.tier, TrophyTier::platinum);
    EXPECT_EQ(medal.size, 40);
    EXPECT_TRUE(medal.isEarned);
    EXPECT_FALSE(medal.label.has_value());
}

TEST(SecretMedal, DashesFollowTheSize) {
    const SecretMedal medal{50};
    EXPECT_DOUBLE_EQ(medal.dash(), 4);
    EXPECT_DOUBLE_EQ(medal.gap(), 3);
    QImage image(QSize(100, 100), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    medal.paint(p, QRectF(25, 25, 50, 50));
    p.end();
    // Pixel (40, 50) is 15 inside the 50-point medal's left edge, past the dashed ring; alpha near
    // 20 is the same faint glass as the unearned disc.
    EXPECT_NEAR(image.pixelColor(30 + 10, 50).alpha(), 20, 3);  // the glass disc between ring and mark
}

TEST(TrophyMedal, EveryCatalogueTrophyHasADrawableSymbol) {
    // The fixed ids cover trophies outside the milestone list, including forms with an @ suffix
    // that info() must also resolve.
    std::vector<std::string> ids{"perfect",        "comeback",       "marathon",    "five-days",     "secret-mirror",
                                 "secret-squares", "secret-tour",    "secret-sevens", "planet-3@10", "five-days@2026-W01"};
    for (const auto& info : TrophyInfo::milestones()) ids.push_back(info.id);
    for (const auto& id : ids) {
        const auto info = TrophyInfo::info(id);
        ASSERT_TRUE(info) << id;
        EXPECT_TRUE(SymbolRegistry::contains(info->symbol)) << id << " " << info->symbol;
    }
}

TEST(RollupRow, ClustersByPlace) {
    // Labels use the default locale, so it is pinned to US English for comma grouping and set to
    // the C locale at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Expected {
        std::int64_t count;
        TrophyTier tier;
        const char* label;  // nullptr for none
    };
    struct Case {
        std::int64_t count;
        std::vector<Expected> clusters;
    };
    const Case cases[] = {
        {123, {{1, TrophyTier::gold, "100×"}, {2, TrophyTier::silver, "10×"}, {3, TrophyTier::bronze, nullptr}}},
        {0, {}},
        {-5, {}},
        {1000, {{1, TrophyTier::platinum, "1,000×"}}},
        {20304, {{2, TrophyTier::quorin, "10,000×"}, {3, TrophyTier::gold, "100×"}, {4, TrophyTier::bronze, nullptr}}},
        {1000000, {{1, TrophyTier::quorin, "1,000,000×"}}},
    };
    for (const auto& c : cases) {
        const auto clusters = RollupRow::clusters(TrophyRollup(c.count));
        ASSERT_EQ(clusters.size(), c.clusters.size()) << c.count;
        for (std::size_t i = 0; i < clusters.size(); ++i) {
            EXPECT_EQ(clusters[i].count, c.clusters[i].count) << c.count;
            EXPECT_EQ(clusters[i].tier, c.clusters[i].tier) << c.count;
            if (c.clusters[i].label)
                EXPECT_EQ(clusters[i].label.value_or(QString()).toStdString(), c.clusters[i].label) << c.count;
            else
                EXPECT_FALSE(clusters[i].label.has_value()) << c.count;
        }
    }
    // Each medal covers 62 % of the one before it.
    EXPECT_DOUBLE_EQ(RollupRow::clusterWidth(3, 50), 50 + 2 * 19);
    EXPECT_DOUBLE_EQ(RollupRow::clusterWidth(0, 50), 0);
    QLocale::setDefault(QLocale::c());
}
