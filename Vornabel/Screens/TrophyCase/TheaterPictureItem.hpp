// An explorer's picture in a theater tile: in its own colours once the video is
// seen, as a flat silhouette in one colour before.
#pragma once

#include <QColor>
#include <QImage>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class TheaterPictureItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TheaterPicture)
    Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY changed)
    Q_PROPERTY(bool silhouette READ silhouette WRITE setSilhouette NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY changed)

public:
    explicit TheaterPictureItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QString avatar() const { return avatar_; }
    void setAvatar(const QString& avatar);
    [[nodiscard]] bool silhouette() const { return silhouette_; }
    void setSilhouette(bool silhouette);
    [[nodiscard]] QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    void paint(QPainter* painter) override;

    // The picture recoloured: every pixel takes the tint, keeping its own coverage.
    [[nodiscard]] static QImage silhouetteOf(const QImage& picture, const QColor& tint);

signals:
    void changed();

private:
    QString avatar_;
    QImage picture_;
    bool silhouette_ = false;
    QColor tint_ = Qt::white;
};

}  // namespace vornabel
