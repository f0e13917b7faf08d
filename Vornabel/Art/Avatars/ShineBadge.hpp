// The small capsule "★ n" that tells an explorer's Shine level. Every measure
// follows the side of the portrait it belongs to.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace vornabel {

struct ShineBadge {
    long long level = 0;
    double size = 0;  // side of the portrait

    [[nodiscard]] double fontSize() const;
    [[nodiscard]] double horizontalPadding() const;
    [[nodiscard]] double verticalPadding() const;
    // The star, a space and the level grouped in the current locale.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSizeF badgeSize() const;
    // Draws the capsule filling the rectangle (normally of badgeSize()).
    void paint(QPainter& painter, const QRectF& rect) const;
};

}  // namespace vornabel
