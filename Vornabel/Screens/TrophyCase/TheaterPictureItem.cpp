/*
 * Paints one avatar picture, found from the avatar's raw name, centred in the item as the largest
 * square that fits. The picture is drawn either as it is or recoloured whole in the tint. Each
 * setter ignores an unchanged value; otherwise it emits the shared changed signal and asks for a
 * repaint.
 */
#include "Vornabel/Screens/TrophyCase/TheaterPictureItem.hpp"

#include <QPainter>
#include <algorithm>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

TheaterPictureItem::TheaterPictureItem(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

void TheaterPictureItem::setAvatar(const QString& avatar) {
    if (avatar == avatar_) return;
    avatar_ = avatar;
    const auto kind = avatarKindFromRaw(avatar.toStdString());
    // A name that matches no avatar leaves a null image, and paint then draws nothing.
    picture_ = kind ? AvatarPictures::picture(*kind) : QImage();
    emit changed();
    update();
}

void TheaterPictureItem::setSilhouette(bool silhouette) {
    if (silhouette == silhouette_) return;
    silhouette_ = silhouette;
    emit changed();
    update();
}

void TheaterPictureItem::setTint(const QColor& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    emit changed();
    update();
}

QImage TheaterPictureItem::silhouetteOf(const QImage& picture, const QColor& tint) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceIn keeps each pixel's alpha and replaces its colour with the tint; premultiplied ARGB
    // is needed to paint onto the image.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), tint);
    return out;
}

void TheaterPictureItem::paint(QPainter* painter) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    const double side = std::min(width(), height());
    // A 200 × 100 item gives a 100-point square at x = 50, y = 0.
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, silhouette_ ? silhouetteOf(picture_, tint_) : picture_);
}

}  // namespace vornabel
