#include "Vornabel/Screens/Mission/RocketItems.hpp"

#include <QPainter>

#include "Vornabel/Art/RocketGlyph.hpp"

namespace vornabel {

FlightTrackItem::FlightTrackItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &FlightTrackItem::changed, this, [this] { update(); });
}

void FlightTrackItem::setProgress(double progress) {
    if (progress == progress_) return;
    progress_ = progress;
    emit changed();
}

void FlightTrackItem::setBarHeight(double height) {
    if (height == barHeight_) return;
    barHeight_ = height;
    emit changed();
}

void FlightTrackItem::paint(QPainter* painter) {
    // The item reaches half a rocket past both ends of the track, so the rocket
    // is whole when it sits on either end.
    drawFlightTrack(*painter, QRectF(barHeight_ / 2, 0, width() - barHeight_, height()), progress_, barHeight_);
}

RocketGlyphItem::RocketGlyphItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &RocketGlyphItem::changed, this, [this] { update(); });
}

void RocketGlyphItem::setBodyColor(const QColor& color) {
    if (color == body_) return;
    body_ = color;
    emit changed();
}

void RocketGlyphItem::setWindowColor(const QColor& color) {
    if (color == window_) return;
    window_ = color;
    emit changed();
}

void RocketGlyphItem::paint(QPainter* painter) {
    drawRocketGlyph(*painter, QRectF(0, 0, width(), height()), body_, window_);
}

}  // namespace vornabel
