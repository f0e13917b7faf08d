/*
 * Supplies one rounded font family, registering its files from system font paths when the font
 * database lacks it. Text is laid out and drawn by building fonts at a fixed 100-pixel size and
 * scaling by points over that size, so lineSize and drawLine agree.
 */
#include "Vornabel/Art/Support/RoundedFont.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <mutex>

namespace vornabel {

QString RoundedFont::family() {
    // The static initialiser runs once, even across threads, and returns the wanted family name
    // whether or not the files could be added.
    static const QString name = [] {
        const QString wanted = QStringLiteral("Comfortaa");
        if (!QFontDatabase::families().contains(wanted)) {
            for (const char* file : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"})
                QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        }
        return wanted;
    }();
    return name;
}

QFont RoundedFont::referenceFont(Weight weight) {
    QFont font(family());
    font.setPixelSize(static_cast<int>(referencePixels));
    // With no hinting, outlines are not snapped to the pixel grid, so they scale linearly.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    switch (weight) {
        case Weight::regular: font.setWeight(QFont::Normal); break;
        case Weight::medium: font.setWeight(QFont::Medium); break;
        case Weight::semibold: font.setWeight(QFont::DemiBold); break;
        case Weight::bold:
        case Weight::heavy:
        case Weight::black: font.setWeight(QFont::Bold); break;
    }
    return font;
}

QSizeF RoundedFont::lineSize(const QString& text, double points, Weight weight) {
    const QFontMetricsF metrics(referenceFont(weight));
    // At 14 points the scale is 0.14, so a 250-pixel advance at the reference size measures 35.
    const double scale = points / referencePixels;
    return {metrics.horizontalAdvance(text) * scale, metrics.height() * scale};
}

void RoundedFont::drawLine(QPainter& painter, QPointF topLeft, const QString& text, double points, Weight weight,
                           const QColor& color) {
    const QFont font = referenceFont(weight);
    const QFontMetricsF metrics(font);
    const double scale = points / referencePixels;
    painter.save();
    // Translating before scaling keeps topLeft in the caller's units.
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(color);
    // The baseline sits at the ascent, so topLeft is the top of the line box.
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.restore();
}

}  // namespace vornabel
