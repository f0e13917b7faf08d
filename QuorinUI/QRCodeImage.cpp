/*
 * Makes QR images for the code sheet. matrix encodes the text's UTF-8 bytes with libqrencode and
 * copies each module's dark flag into a flat vector, row by row. image paints each dark module as
 * a scale×scale black block on white. QRCodeItem rebuilds its image only when the text changes, at
 * kScale, and paint draws it into a centred square of whole pixels with smoothing off.
 */
#include "QuorinUI/QRCodeImage.hpp"

#include <qrencode.h>

#include <QPainter>
#include <cmath>

namespace quorin {

QRCode::Matrix QRCode::matrix(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0: the smallest version that holds the bytes; 8-bit mode keeps them as they are.
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
    Matrix out;
    // A failed encode returns the empty matrix with side 0, which image turns into a null picture.
    if (!code) return out;
    out.side = code->width;
    out.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    // Only the lowest bit of each module byte decides dark or light; the other bits are ignored.
    for (std::size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (code->data[i] & 1) != 0;
    // The module flags have been copied out, so the library's code can be freed before returning.
    QRcode_free(code);
    return out;
}

QImage QRCode::image(const QString& text, int scale) {
    if (scale <= 0) return {};
    const Matrix m = matrix(text);
    if (m.side == 0) return {};
    // A 25-module code at scale 16 gives a 400×400 picture.
    QImage image(m.side * scale, m.side * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < m.side; ++y) {
        for (int x = 0; x < m.side; ++x) {
            if (!m.at(x, y)) continue;
            for (int py = y * scale; py < (y + 1) * scale; ++py) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
                std::fill(line + x * scale, line + (x + 1) * scale, black);
            }
        }
    }
    return image;
}

QRCodeItem::QRCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
    setSmooth(false);
    setMipmap(false);
}

void QRCodeItem::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    // The picture is made here rather than in paint, so painting never encodes; setting the same
    // text returns early and keeps the old picture.
    image_ = QRCode::image(text_, kScale);
    emit textChanged();
    update();
}

void QRCodeItem::paint(QPainter* painter) {
    if (image_.isNull()) return;
    // Whole pixels on the item's texture, so no module edge falls between two.
    const double side = std::floor(std::min(width(), height()));
    // An item of 301.5×200 gives a side of 200 placed at x = round(50.75) = 51, y = 0.
    const QRectF target(std::round((width() - side) / 2), std::round((height() - side) / 2), side, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawImage(target, image_);
}

}  // namespace quorin
