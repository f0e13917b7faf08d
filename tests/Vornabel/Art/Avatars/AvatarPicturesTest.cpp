#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <set>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"

using namespace vornabel;

namespace {

struct Coverage {
    int opaque = 0;
    int clear = 0;
    std::set<QRgb> shades;  // several shades: a colour picture, not a glyph in the black pen
};

Coverage measure(const QImage& image) {
    Coverage c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.alpha() == 0) ++c.clear;
            if (p.alpha() == 255) ++c.opaque;
            if (p.alpha() == 255) c.shades.insert(p.rgb());
        }
    return c;
}

}  // namespace

TEST(AvatarPictures, EveryKindHasItsOwnColourPictureOnAClearGround) {
    std::set<QString> emoji;
    const int area = AvatarPictures::basePixels * AvatarPictures::basePixels;
    for (AvatarKind kind : allAvatarKinds()) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        emoji.insert(AvatarPictures::emoji(kind));
        const QImage picture = AvatarPictures::picture(kind);
        ASSERT_EQ(picture.size(), QSize(AvatarPictures::basePixels, AvatarPictures::basePixels));
        const Coverage c = measure(picture);
        EXPECT_GT(c.opaque, area / 8);
        EXPECT_GT(c.clear, area / 10);  // the outlines follow the alpha, so the ground must be truly clear
        EXPECT_GT(c.shades.size(), 16u);
        // The corners are clear: the content is fitted with a margin.
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(picture.pixelColor(AvatarPictures::basePixels - 1, AvatarPictures::basePixels - 1).alpha(), 0);
    }
    EXPECT_EQ(emoji.size(), kAvatarKindCount);
}

TEST(AvatarPictures, EveryKindIsOneGlyphOfTheColourEmojiFont) {
    // A sequence with an emoji selector once fell partly into a text font and could draw in black.
    for (AvatarKind kind : allAvatarKinds()) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        QTextLayout layout(AvatarPictures::emoji(kind), AvatarPictures::font(64));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            EXPECT_EQ(run.rawFont().familyName(), "Noto Color Emoji");
            glyphs += static_cast<int>(run.glyphIndexes().size());
        }
        EXPECT_EQ(glyphs, 1);
    }
}

TEST(AvatarPictures, PicturesAreMadeOnceAndShared) {
    const QImage a = AvatarPictures::picture(AvatarKind::robot);
    const QImage b = AvatarPictures::picture(AvatarKind::robot);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
}

TEST(AvatarPictures, ContentTouchesTheMarginOnItsLongerSide) {
    // Fitted into 94 % of the square: the longer side of the content spans about 240 of 256 pixels.
    const QImage picture = AvatarPictures::picture(AvatarKind::lion);
    int top = picture.height(), bottom = -1, left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).alpha() > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int longer = std::max(bottom - top, right - left) + 1;
    EXPECT_NEAR(longer, 0.94 * AvatarPictures::basePixels, 3);
    EXPECT_NEAR((top + bottom) / 2.0, AvatarPictures::basePixels / 2.0, 3);
}
