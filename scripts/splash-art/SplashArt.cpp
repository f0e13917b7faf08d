// Paints the splash picture and the frames of the three splash clips from the
// game's own art: the standard space backdrop, the coin and the rounded title.
//   splash-art picture <file.png>
//   splash-art clip <1|2|3> <folder for frame PNGs>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Vornabel/Art/Symbols/CoinGlyph.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"

using namespace vornabel;

namespace {

// Frame i is drawn at t = i / 59, so frame 0 shows t = 0 and frame 59 exactly t = 1.
constexpr int kFrames = 60;  // 2.5 s at 24 frames per second

// Centres the bold line: its measured width sets the left edge, while y is passed on as given.
void paintTitle(QPainter& p, double width, double y, double size, double alpha) {
    const QString title = QStringLiteral("Vornabel");
    const QSizeF s = RoundedFont::lineSize(title, size, RoundedFont::Weight::bold);
    RoundedFont::drawLine(p, QPointF((width - s.width()) / 2, y), title, size, RoundedFont::Weight::bold,
                          Palette::withOpacity(Palette::foreground, alpha));
}

// t runs from 0 to 1 over a clip; clip 0, the still picture, takes none of the moving branches.
void paintScene(QPainter& p, const QSizeF& size, double t, int clip) {
    SpaceBackdrop{BackdropLook::standard()}.paint(p, QRectF(QPointF(0, 0), size));
    const double w = size.width(), h = size.height();
    const double coin = w * 0.36;
    double coinY = h * 0.36;
    double squash = 1.0;
    // A cubic ease-out: t = 0 puts the coin at 0.62 h and t = 1 at 0.36 h; at t = 0.5 the ease is
    // 1 − 0.125 = 0.875, giving 0.62 − 0.2275 = 0.3925 h.
    if (clip == 1) coinY = h * (0.62 - 0.26 * (1 - std::pow(1 - t, 3)));  // rises into place
    // Over t from 0 to 1 the cosine runs through three half-turns, so the absolute value narrows
    // the coin to edge-on and back three times.
    if (clip == 3) squash = std::abs(std::cos(t * 2 * std::numbers::pi * 1.5));  // spins
    p.save();
    p.translate(w / 2, coinY);
    // Only the width is squashed, never below 0.06, so the coin stays a thin sliver when seen
    // edge-on.
    p.scale(std::max(squash, 0.06), 1.0);
    CoinGlyph::paint(p, QRectF(-coin / 2, -coin / 2, coin, coin));
    p.restore();
    if (clip == 2) {
        // A shooting star across the top.
        const QPointF head(w * (1.1 - 1.3 * t), h * (0.08 + 0.12 * t));
        QLinearGradient trail(head, head + QPointF(w * 0.25, -h * 0.04));
        trail.setColorAt(0, Palette::foreground);
        trail.setColorAt(1, Qt::transparent);
        p.setPen(QPen(QBrush(trail), w * 0.008, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(head, head + QPointF(w * 0.25, -h * 0.04));
    }
    // Clip 1 fades the title in between t = 0.3 and 0.7; at t = 0.5 the alpha is 0.2 / 0.4 = 0.5.
    const double titleAlpha = clip == 1 ? std::clamp((t - 0.3) / 0.4, 0.0, 1.0) : 1.0;
    paintTitle(p, w, h * 0.6, w * 0.16, titleAlpha);
}

QImage render(const QSize& size, double t, int clip) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Palette::night);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintScene(p, QSizeF(size), t, clip);
    p.end();
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("picture")) {
        // The still picture is the end state at t = 1, drawn at twice a clip frame's size.
        return render(QSize(1024, 1536), 1.0, 0).save(args[2]) ? 0 : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("clip")) {
        const int clip = args[2].toInt();
        // toInt gives 0 for text that is not a number, so this range check refuses that as well.
        if (clip < 1 || clip > 3) return 2;
        for (int i = 0; i < kFrames; ++i) {
            const QString file = QStringLiteral("%1/frame-%2.png").arg(args[3]).arg(i, 3, 10, QLatin1Char('0'));
            if (!render(QSize(512, 768), static_cast<double>(i) / (kFrames - 1), clip).save(file)) return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: splash-art picture FILE | splash-art clip N FOLDER\n");
    return 2;
}
