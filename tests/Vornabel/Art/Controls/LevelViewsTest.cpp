/*
 * Tests for LevelBar and LevelChip. The bar's fill grows with progress clamped to 0..1 and is
 * never narrower than the bar is high. An empty bar still shows a mint dot. LevelChip turns a
 * count of first-try right answers into a level, a rank title and a spoken progress sentence, with
 * numbers grouped in the default locale.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "Vornabel/Art/Controls/LevelBar.hpp"
#include "Vornabel/Art/Controls/LevelChip.hpp"
#include "Vornabel/Art/Support/Palette.hpp"

using namespace vornabel;

TEST(LevelBar, FillIsClampedAndNeverNarrowerThanTheBarIsHigh) {
    struct Case {
        double progress, width;
    };
    for (const auto& [progress, width] :
         {Case{-0.5, 5}, Case{0, 5}, Case{0.5, 50}, Case{1, 100}, Case{1.7, 100}, Case{0.01, 5}}) {
        EXPECT_DOUBLE_EQ((LevelBar{progress, 5}.fillWidth(100)), width) << progress;
    }
    EXPECT_DOUBLE_EQ((LevelBar{std::nan(""), 5}.fillWidth(100)), 5);
}

// A 6-point bar at progress 0 paints a mint dot at its left end (x = 3), while its middle shows
// only the faint track at about 36 alpha.
TEST(LevelBar, EmptyBarShowsAMintDot) {
    QImage image(QSize(100, 10), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    LevelBar{0, 6}.paint(p, QRectF(0, 2, 100, 6));
    p.end();
    EXPECT_EQ(image.pixelColor(3, 5).rgb(), Palette::mint.rgb());
    const QColor back = image.pixelColor(50, 5);
    EXPECT_NEAR(back.alpha(), 36, 2);
}

// Negative counts read as level 0. Exactly 300 answers is already level 3, with 200 more needed
// for level 4, which the 310 case confirms at 500. Thousands are grouped in the spoken text, so
// the locale is set to US English and reset to C afterwards.
TEST(LevelChip, TextsAtLevelsAndThresholds) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        std::int64_t answers;
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {0, "Level 0 · Recruit", "Level 0, Recruit. 50 more answers right the first time to level 1."},
        {-20, "Level 0 · Recruit", "Level 0, Recruit. 50 more answers right the first time to level 1."},
        {310, "Level 3 · Cadet", "Level 3, Cadet. 190 more answers right the first time to level 4."},
        {300, "Level 3 · Cadet", "Level 3, Cadet. 200 more answers right the first time to level 4."},
        {21750, "Level 29 · Star Admiral",
         "Level 29, Star Admiral. 1,500 more answers right the first time to level 30."},
    };
    for (const auto& c : cases) {
        const PilotLevel pilot{c.answers};
        EXPECT_EQ(LevelChip::text(pilot).toStdString(), c.text) << c.answers;
        EXPECT_EQ(LevelChip::spokenText(pilot).toStdString(), c.spoken) << c.answers;
    }
    QLocale::setDefault(QLocale::c());
}

// The compact chip's bar is 30 wide instead of 38; both are 5 high.
TEST(LevelChip, BarIsNarrowerWhenCompact) {
    EXPECT_EQ(LevelChip::barWidth(false), 38);
    EXPECT_EQ(LevelChip::barWidth(true), 30);
    EXPECT_EQ(LevelChip::barHeight, 5);
}
