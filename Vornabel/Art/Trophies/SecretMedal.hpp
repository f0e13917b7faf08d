// The medal of a secret trophy not found yet: a dashed ring and a question mark.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QVector>

namespace vornabel {

struct SecretMedal {
    double size = 0;

    [[nodiscard]] double ringWidth() const;
    // Dash and gap in points (0.08 s on, 0.06 s off).
    [[nodiscard]] double dash() const { return 0.08 * size; }
    [[nodiscard]] double gap() const { return 0.06 * size; }
    void paint(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
