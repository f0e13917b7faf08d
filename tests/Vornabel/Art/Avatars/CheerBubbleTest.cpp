/*
 * Tests for CheerBubble, built from a phrase, a victory flag, the avatar's size, an optional tint
 * and a shrinks-to-fit flag. Its type size and paddings scale with the avatar up to caps. Its
 * ideal size follows the phrase, and a shrinking bubble narrows to the offered width and scales
 * its text down. Its text, fill and border colours depend on the victory flag and the tint, and
 * painting is repeatable.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "Vornabel/Art/Avatars/CheerBubble.hpp"
#include "Vornabel/Art/Support/Palette.hpp"

using namespace vornabel;

// The cases fit font 0.16 × size capped at 26, side padding 0.12 × size capped at 18 and vertical
// padding 0.06 × size capped at 9. Each cap applies on its own: at 150 the paddings already reach
// their caps (18, 9) while the font is 24; at 162.5 the font reaches 26 exactly.
TEST(CheerBubble, MetricsFollowTheAvatarUpToTheirCaps) {
    struct Case {
        double size, font, side, vertical;
    };
    for (const Case c : {Case{200, 26, 18, 9}, {110, 17.6, 13.2, 6.6}, {162.5, 26, 18, 9}, {150, 24, 18, 9},
                         {40, 6.4, 4.8, 2.4}}) {
        const CheerBubble b{"Nice!", false, c.size, std::nullopt, false};
        EXPECT_NEAR(b.fontSize(), c.font, 1e-12) << c.size;
        EXPECT_NEAR(b.horizontalPadding(), c.side, 1e-12) << c.size;
        EXPECT_NEAR(b.verticalPadding(), c.vertical, 1e-12) << c.size;
    }
}

// Without shrinksToFit the offered width is ignored, so 60 still yields the ideal size at full
// text scale.
TEST(CheerBubble, LongPhrasesWidenTheBubbleUnlessItShrinks) {
    const CheerBubble wide{"What a wonderfully long cheer this is", false, 110, std::nullopt, false};
    const QSizeF ideal = wide.idealSize();
    EXPECT_GT(ideal.width(), 110);
    EXPECT_EQ(wide.sizeThatFits(60), ideal);
    EXPECT_EQ(wide.textScale(60), 1);

    CheerBubble shrinking = wide;
    shrinking.shrinksToFit = true;
    // A shrinking bubble takes the offered width but keeps its ideal height; its text scale drops
    // below 1 yet stays at least 0.5 even when only 20 points are offered.
    const QSizeF fitted = shrinking.sizeThatFits(200);
    EXPECT_DOUBLE_EQ(fitted.width(), 200);
    EXPECT_DOUBLE_EQ(fitted.height(), ideal.height());
    EXPECT_LT(shrinking.textScale(200), 1);
    EXPECT_GE(shrinking.textScale(20), 0.5);
    EXPECT_EQ(shrinking.sizeThatFits(5000), ideal);  // never wider than the phrase needs
}

TEST(CheerBubble, ColoursOfOrdinaryVictoryAndTintedBubbles) {
    const QColor tint(255, 0, 0);
    const CheerBubble plain{"Nice!", false, 200, std::nullopt, false};
    const CheerBubble victory{"Nice!", true, 200, std::nullopt, false};
    const CheerBubble tinted{"Nice!", true, 200, tint, false};
    EXPECT_EQ(plain.textColor(), Palette::foreground);
    EXPECT_EQ(plain.fillColor(), Palette::glass);
    EXPECT_EQ(plain.borderColor(), Palette::glassStrong);
    EXPECT_EQ(victory.textColor(), Palette::gold);
    EXPECT_EQ(victory.fillColor().rgb(), Palette::gold.rgb());
    EXPECT_NEAR(victory.fillColor().alphaF(), 0.18, 1e-3);
    EXPECT_NEAR(victory.borderColor().alphaF(), 0.5, 1e-3);
    // A tint changes the border alone.
    EXPECT_EQ(tinted.textColor(), victory.textColor());
    EXPECT_EQ(tinted.fillColor(), victory.fillColor());
    EXPECT_EQ(tinted.borderColor().rgb(), tint.rgb());
    EXPECT_NEAR(tinted.borderColor().alphaF(), 0.6, 1e-3);

    // Two images painted from the same bubble must match. Row 1 at mid-width is where the bubble's
    // top border falls, one pixel in from the canvas edge.
    const QSizeF s = plain.idealSize();
    QImage a(s.toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied), b = a;
    for (QImage* image : {&a, &b}) {
        image->fill(Qt::transparent);
        QPainter p(image);
        plain.paint(p, QRectF(QPointF(1, 1), s));
    }
    EXPECT_EQ(a, b);
    EXPECT_GT(qAlpha(a.pixel(static_cast<int>(s.width() / 2), 1)), 0);  // the border at the top
}
