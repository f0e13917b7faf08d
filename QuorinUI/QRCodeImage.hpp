// The QR code of a link, as the code sheet shows it: made with the system's
// QR library at correction level M, each module a square of black or white
// pixels, and drawn without smoothing so the module edges stay sharp.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorin {

struct QRCode {
    // The modules of the text's UTF-8 bytes, row by row (true: dark), and the side
    // in modules; empty when the library cannot encode the text.
    struct Matrix {
        int side = 0;
        std::vector<bool> dark;
        [[nodiscard]] bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * side + x)]; }
    };
    [[nodiscard]] static Matrix matrix(const QString& text);
    // Each module `scale` × `scale` pixels, no quiet zone; null for an empty
    // matrix or a scale of 0 or less.
    [[nodiscard]] static QImage image(const QString& text, int scale);
};

// The code of `text` scaled to fit the item, nearest pixel only.
class QRCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY textChanged)

public:
    static constexpr int kScale = 16;

    explicit QRCodeItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& text);
    [[nodiscard]] bool hasImage() const { return !image_.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void textChanged();

private:
    QString text_;
    QImage image_;
};

}  // namespace quorin
