// The explorers' pictures: each avatar kind is a colour emoji drawn from Noto
// Color Emoji into a transparent square image. Pictures are found only through
// the kind, never by a name built from stored text.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

struct AvatarPictures {
    static constexpr int basePixels = 256;

    // The emoji that stands for a kind.
    [[nodiscard]] static QString emoji(AvatarKind kind);
    // The kind's picture, basePixels square, its content centred and fitted with a
    // small margin; made once per kind and shared. Null only when no emoji font exists.
    [[nodiscard]] static QImage picture(AvatarKind kind);
    // The emoji font's family, registered with the font database on first use.
    [[nodiscard]] static QString emojiFamily();
    // The font avatars are drawn in: the colour emoji font alone, never merged with another
    // font, so a sequence such as an airplane with its emoji selector never lands in a
    // monochrome text font.
    [[nodiscard]] static QFont font(int pixels);
    // Draws an emoji text into a transparent square of the given side, content fitted.
    [[nodiscard]] static QImage render(const QString& text, int pixels);
};

}  // namespace vornabel
