/*
 * Builds the curtains backdrop from a fixed four-row table. curtains() turns each row into two
 * curtains, a wide faint veil and a narrower brighter core. paint() walks that list in order,
 * shaping each curtain with path() and colouring it with color(). All measures are fractions of
 * the canvas and are scaled only when the path is built, so one table fits any size. paint()
 * returns early without colours, because color() takes the index modulo their count.
 */
#include "Vornabel/Art/Scenery/AuroraCurtains.hpp"

#include <QLinearGradient>
#include <array>

namespace vornabel {

namespace {

struct Row {
    double x, width, length, sway, opacity;
};
constexpr std::array<Row, 4> rows{{
    {0.05, 0.38, 0.55, 0.06, 0.30},
    {0.32, 0.30, 0.68, -0.05, 0.26},
    {0.55, 0.42, 0.50, 0.07, 0.24},
    {0.18, 0.22, 0.42, -0.04, 0.18},
}};

}  // namespace

std::vector<AuroraCurtain> AuroraCurtains::curtains() {
    std::vector<AuroraCurtain> result;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        const Row& r = rows[static_cast<std::size_t>(k)];
        // A wide faint veil, then a narrow brighter core inside it.
        result.push_back({k, r.x - 0.03, r.width + 0.06, r.length, r.sway, r.opacity * 0.45});
        result.push_back({k, r.x + 0.2 * r.width, 0.6 * r.width, 0.92 * r.length, r.sway, r.opacity * 0.6});
    }
    return result;
}

QPainterPath AuroraCurtains::path(const AuroraCurtain& c, QSizeF canvas) {
    const double W = canvas.width(), H = canvas.height();
    const double left = W * c.x, right = W * (c.x + c.width), L = H * c.length, s = W * c.sway;
    QPainterPath p;
    // Starts above the canvas so the curtain's top edge never shows.
    p.moveTo(left, -10);
    p.lineTo(right, -10);
    // The right edge bends down to L, swaying by s. The hem then curves back to the left edge at
    // 0.85 L, and the left edge rises to the starting corner.
    p.cubicTo(QPointF(right - s, 0.35 * L), QPointF(right + 2 * s, 0.70 * L), QPointF(right + s, L));
    p.cubicTo(QPointF(s + (left + right) / 2, 1.05 * L), QPointF(left + 1.5 * s, 0.95 * L),
              QPointF(left + s, 0.85 * L));
    p.cubicTo(QPointF(left + 2 * s, 0.60 * L), QPointF(left - s, 0.30 * L), QPointF(left, -10));
    p.closeSubpath();
    return p;
}

QColor AuroraCurtains::color(const AuroraCurtain& curtain) const {
    return colors[static_cast<std::size_t>(curtain.colorIndex) % colors.size()];
}

void AuroraCurtains::paint(QPainter& painter, const QRectF& canvas) const {
    if (colors.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.translate(canvas.topLeft());
    for (const auto& c : curtains()) {
        const double L = canvas.height() * c.length;
        QLinearGradient gradient(QPointF(0, 0), QPointF(0, L));
        QColor top = color(c), middle = top, bottom = top;
        top.setAlphaF(static_cast<float>(c.opacity * 0.4));
        middle.setAlphaF(static_cast<float>(c.opacity));
        bottom.setAlphaF(0);
        gradient.setColorAt(0, top);
        gradient.setColorAt(0.5, middle);
        gradient.setColorAt(1, bottom);
        painter.setBrush(gradient);
        painter.drawPath(path(c, canvas.size()));
    }
    painter.restore();
}

}  // namespace vornabel
