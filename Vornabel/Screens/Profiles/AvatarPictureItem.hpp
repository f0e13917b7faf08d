// An avatar's picture, fitted into the item. Pictures are found only through
// AvatarKind: text that names no avatar draws nothing.
#pragma once

#include <QImage>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class AvatarPictureItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarPicture)
    Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY avatarChanged)

public:
    explicit AvatarPictureItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QString avatar() const { return avatar_; }
    void setAvatar(const QString& avatar);
    void paint(QPainter* painter) override;

signals:
    void avatarChanged();

private:
    QString avatar_;
    QImage picture_;
};

}  // namespace vornabel
