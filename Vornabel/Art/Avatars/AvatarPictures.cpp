#include "Vornabel/Art/Avatars/AvatarPictures.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QThread>
#include <array>
#include <memory>
#include <mutex>

namespace vornabel {

namespace {

// One emoji per kind, in declaration order. The invented explorers get a person
// that fits their name: a wizard, a Yule singer and a gentleman.
constexpr std::array<const char*, kAvatarKindCount> emojiTable{
    "\u2708\uFE0F",             // airplane
    "\U0001F47D",               // alien
    "\U0001F9D1\u200D\U0001F680",  // astronaut
    "\U0001F476",               // baby
    "\U0001F9D9",               // marlowen
    "\U0001F920",               // cowboy
    "\U0001F40A",               // crocodile
    "\U0001F409",               // dragon
    "\U0001F985",               // eagle
    "\U0001F418",               // elephant
    "\U0001F6E9\uFE0F",         // fighterjet
    "\U0001F692",               // fireengine
    "\U0001F9D1\u200D\U0001F692",  // fireman
    "\U0001F69B",               // garbagetruck
    "\U0001F992",               // giraffe
    "\U0001F998",               // kangaroo
    "\U0001F431",               // kitten
    "\U0001F981",               // lion
    "\U0001F435",               // monkey
    "\U0001F47E",               // monster1
    "\U0001F479",               // monster2
    "\U0001F43C",               // panda
    "\U0001F427",               // penguin
    "\U0001F478",               // princess
    "\U0001F3CE\uFE0F",         // racecar
    "\U0001F916",               // robot
    "\U0001F680",               // rocket
    "\U0001F385",               // yulebard
    "\U0001F9D1\u200D\U0001F33E",  // scarecrow
    "\U0001F6F0\uFE0F",         // shuttle
    "\U0001F480",               // skeleton
    "\U0001F40D",               // snake
    "\U0001F42F",               // tiger
    "\U0001F422",               // turtle
    "\U0001F6F8",               // ufo
    "\U0001F984",               // unicorn
    "\U0001F9D0",               // presswick
    "\U0001F43A",               // wolf
};

// Crops to the painted pixels and centres them in a square with a small margin.
QImage fitted(const QImage& drawn, int pixels) {
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (right < left || bottom < top) return square;
    const QRect content(QPoint(left, top), QPoint(right, bottom));
    const double room = pixels * 0.94;
    const double scale = std::min(room / content.width(), room / content.height());
    const QSizeF size(content.width() * scale, content.height() * scale);
    QPainter p(&square);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF((pixels - size.width()) / 2, (pixels - size.height()) / 2, size.width(), size.height()),
                drawn, QRectF(content));
    return square;
}

}  // namespace

QString AvatarPictures::emoji(AvatarKind kind) {
    return QString::fromUtf8(emojiTable[static_cast<std::size_t>(kind)]);
}

QString AvatarPictures::emojiFamily() {
    static const QString family = [] {
        const QString wanted = QStringLiteral("Noto Color Emoji");
        if (!QFontDatabase::families().contains(wanted))
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
        return wanted;
    }();
    return family;
}

QFont AvatarPictures::font(int pixels) {
    QFont font(emojiFamily());
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QImage AvatarPictures::render(const QString& text, int pixels) {
    // Drawn large on a roomy canvas, then cropped to what was painted.
    const int glyph = std::max(pixels, 128);
    QImage canvas(glyph * 2, glyph * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        const QFont font = AvatarPictures::font(glyph);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setFont(font);
        const QFontMetricsF metrics(font);
        p.drawText(QPointF(glyph / 2.0, glyph / 2.0 + metrics.ascent()), text);
    }
    return fitted(canvas, pixels);
}

QImage AvatarPictures::picture(AvatarKind kind) {
    static std::mutex mutex;
    static std::array<QImage, kAvatarKindCount> made;
    std::lock_guard lock(mutex);
    QImage& slot = made[static_cast<std::size_t>(kind)];
    if (slot.isNull()) {
        // Colour glyphs always go through the painter's glyph cache, which lives as long as the
        // thread's font cache: drawn on a thread of their own, the large glyphs go with it.
        std::unique_ptr<QThread> painter(QThread::create([&slot, kind] { slot = render(emoji(kind), basePixels); }));
        painter->start();
        painter->wait();
    }
    return slot;
}

}  // namespace vornabel
