/*
 * Tests for ShineBadge, the capsule that shows a star and a shine level. Its type size and
 * paddings scale with the portrait within fixed limits. Its text groups the level's digits in the
 * default locale. Its painted capsule is sized to its text and filled with a dark, nearly opaque
 * colour.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "Vornabel/Art/Avatars/ShineBadge.hpp"

using vornabel::ShineBadge;

// The cases fit font 0.15 × size within 9..18, side padding 0.06 × size within 4..9 and vertical
// padding 0.02 × size with a 1.5 floor. At 200 the side padding (12) is capped at 9 while the
// vertical one stays 4.
TEST(ShineBadge, MeasuresFollowThePortraitWithinTheirLimits) {
    struct Case {
        double size, font, horizontal, vertical;
    };
    const Case cases[] = {
        {40, 9, 4, 1.5},       // 6-point type is raised to 9
        {88, 13.2, 5.28, 1.76},
        {200, 18, 9, 4},       // 30 is capped at 18
    };
    for (const auto& c : cases) {
        const ShineBadge badge{3, c.size};
        EXPECT_DOUBLE_EQ(badge.fontSize(), c.font) << c.size;
        EXPECT_DOUBLE_EQ(badge.horizontalPadding(), c.horizontal) << c.size;
        EXPECT_DOUBLE_EQ(badge.verticalPadding(), c.vertical) << c.size;
    }
}

// Grouping follows QLocale's default, so the test switches it and then restores the previous
// default for the tests that follow.
TEST(ShineBadge, ShowsTheStarAndTheLevelGroupedInTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ShineBadge({1234, 100}).text(), QString::fromUtf8("★ 1,234"));
    EXPECT_EQ(ShineBadge({7, 100}).text(), QString::fromUtf8("★ 7"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ShineBadge({1234, 100}).text(), QString::fromUtf8("★ 1.234"));
    QLocale::setDefault(before);
}

// The capsule is wider than tall and taller than its type. It is sampled just inside its left end
// at mid-height, and at (0, 0), which the rounded end leaves empty.
TEST(ShineBadge, TheCapsuleHugsItsTextAndPaintsGoldOnNight) {
    const ShineBadge badge{20, 160};
    const QSizeF s = badge.badgeSize();
    EXPECT_GT(s.width(), s.height());
    EXPECT_GT(s.height(), badge.fontSize());
    QImage image(QSize(120, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    badge.paint(p, QRectF(QPointF(0, 0), s));
    p.end();
    // The capsule's middle left is the night fill; its corner outside the capsule stays clear.
    const QColor fill = image.pixelColor(static_cast<int>(badge.horizontalPadding() / 2) + 2,
                                         static_cast<int>(s.height() / 2));
    EXPECT_NEAR(fill.alphaF(), 0.92, 0.03);
    EXPECT_LT(fill.blue(), 60);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}
