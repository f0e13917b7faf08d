/*
 * Three painted Qt Quick items: a flight track, a rocket glyph and a row of stars. Each item
 * repaints through update() whenever its changed signal fires. Each paint call passes the item's
 * stored properties to a drawing routine.
 */
#include "Vornabel/Screens/Mission/RocketItems.hpp"

#include <QPainter>
#include <algorithm>

#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Symbols/PlumpStarShape.hpp"
#include "Vornabel/Art/Symbols/RocketGlyph.hpp"

namespace vornabel {

FlightTrackItem::FlightTrackItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // A single changed signal covers every property, so any property set schedules a repaint.
    connect(this, &FlightTrackItem::changed, this, [this] { update(); });
}

void FlightTrackItem::paint(QPainter* painter) {
    // The item reaches half a rocket past both ends of the track, so the rocket
    // is whole when it sits on either end.
    drawFlightTrack(*painter, QRectF(barHeight_ / 2, 0, width() - barHeight_, height()), progress_, barHeight_);
}

RocketGlyphItem::RocketGlyphItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &RocketGlyphItem::changed, this, [this] { update(); });
}

void RocketGlyphItem::paint(QPainter* painter) {
    drawRocketGlyph(*painter, QRectF(0, 0, width(), height()), body_, window_);
}

StarRowItem::StarRowItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &StarRowItem::changed, this, [this] { update(); });
}

void StarRowItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const PlumpStarShape star{0.5};
    for (int i = 0; i < total_; ++i) {
        // Stars are spaced 1.2 sizes apart after the margin. Example: with size 20, star index 2
        // starts at margin + 48.
        const QRectF frame(margin() + i * size_ * 1.2, margin(), size_, size_);
        if (i < count_) {
            // The gold glow, widest and faintest first.
            for (int ring = 4; ring >= 1; --ring) {
                // Ring 4 grows by the full margin and ring 1 by a quarter of it; each ring adds
                // the same faint gold, so the layers build up toward the star.
                const double grow = margin() * ring / 4;
                painter->fillPath(star.path(frame.adjusted(-grow, -grow, grow, grow)),
                                  Palette::withOpacity(Palette::gold, 0.6 * 0.18));
            }
            painter->fillPath(star.path(frame), Palette::gold);
        } else {
            // The outline is 8% of the star size, but never thinner than 1.5.
            QPen pen(Palette::foregroundFaint, std::max(size_ * 0.08, 1.5));
            pen.setJoinStyle(Qt::RoundJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // Insetting by half the pen width keeps the stroke inside the frame, so empty stars
            // take the same space as filled ones.
            const double inset = pen.widthF() / 2;
            painter->drawPath(star.path(frame.adjusted(inset, inset, -inset, -inset)));
        }
    }
}

}  // namespace vornabel
