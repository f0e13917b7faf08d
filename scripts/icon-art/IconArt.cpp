// Paints the application icon from the game's own art: the standard space
// backdrop on a rounded tile, the mission's rocket climbing past a coin.
//   icon-art <folder>   writes <folder>/<N>x<N>/apps/com.zelto.Vornabel.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Vornabel/Art/Symbols/CoinGlyph.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Symbols/RocketGlyph.hpp"
#include "Vornabel/Art/Scenery/SpaceBackdrop.hpp"

using namespace vornabel;

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

void paintIcon(QPainter& p, double side) {
    // The tile keeps a small margin, as desktop icons do, and a faint rim.
    const QRectF tile(side * 0.06, side * 0.06, side * 0.88, side * 0.88);
    QPainterPath shape;
    shape.addRoundedRect(tile, side * 0.2, side * 0.2);
    p.save();
    p.setClipPath(shape);
    p.fillPath(shape, Palette::night);
    // Small icons get the backdrop without its stars, which would only be noise.
    if (side >= 48) SpaceBackdrop{BackdropLook::standard()}.paint(p, tile);
    p.restore();
    p.setPen(QPen(Palette::withOpacity(Palette::foreground, 0.28), std::max(1.0, side * 0.012)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // The coin low on the left, the rocket flying up to the right past it.
    CoinGlyph::paint(p, QRectF(side * 0.14, side * 0.58, side * 0.28, side * 0.28));
    p.save();
    p.translate(side * 0.58, side * 0.42);
    p.rotate(40);
    const double rocket = side * 0.56;
    drawRocketGlyph(p, QRectF(-rocket / 2, -rocket / 2, rocket, rocket), Palette::foreground, Palette::violet);
    p.restore();
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) return 2;
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(size);
        if (!QDir().mkpath(folder)) return 1;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        paintIcon(p, size);
        p.end();
        if (!image.save(folder + QStringLiteral("/com.zelto.Vornabel.png"))) return 1;
    }
    return 0;
}
