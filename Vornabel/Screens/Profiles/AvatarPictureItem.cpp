/*
 * Paints the picture of the avatar named by the avatar property. The picture is looked up once per
 * change and drawn as a centred square as large as the item's shorter side.
 */
#include "Vornabel/Screens/Profiles/AvatarPictureItem.hpp"

#include <QPainter>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

AvatarPictureItem::AvatarPictureItem(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

void AvatarPictureItem::setAvatar(const QString& avatar) {
    // Unchanged text neither looks the picture up again nor emits.
    if (avatar == avatar_) return;
    avatar_ = avatar;
    const auto kind = avatarKindFromRaw(avatar.toStdString());
    picture_ = kind ? AvatarPictures::picture(*kind) : QImage();
    emit avatarChanged();
    update();
}

void AvatarPictureItem::paint(QPainter* painter) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    // Example: a 120 by 80 item draws into an 80 by 80 square at x 20, y 0.
    const double side = std::min(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture_);
}

}  // namespace vornabel
