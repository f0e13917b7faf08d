/*
 * Draws a named celebration style as a loop driven by the clock. A 16 ms timer only requests
 * repaints, and each paint derives its frame from the current time, the style's duration and the
 * pause. The timer runs only while the item is visible and motion is allowed. Every setter emits
 * changed, which re-checks the timer and repaints. The rainbow style is stroked here from computed
 * bands, and every other style is drawn by CelebrationStyles.
 */
#include "Vornabel/Screens/Shop/LoopingCelebrationItem.hpp"

#include <QPainter>
#include <QPainterPath>

#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "Vornabel/Art/Motion/CelebrationStyles.hpp"
#include "Vornabel/Model/Award/VLFunViews.hpp"

namespace vornabel {

LoopingCelebrationItem::LoopingCelebrationItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    // With reduced motion the timer stops, and this repaint draws the style's still frame.
    connect(this, &LoopingCelebrationItem::changed, this, [this] {
        updateTimer();
        update();
    });
    connect(this, &QQuickItem::visibleChanged, this, &LoopingCelebrationItem::updateTimer);
    updateTimer();
}

void LoopingCelebrationItem::setStyle(const QString& s) {
    if (s == style_) return;
    style_ = s;
    emit changed();
}

void LoopingCelebrationItem::setColors(const QList<QColor>& c) {
    if (c == colors_) return;
    colors_ = c;
    emit changed();
}

void LoopingCelebrationItem::setPause(double p) {
    if (p == pause_) return;
    pause_ = p;
    emit changed();
}

void LoopingCelebrationItem::setReduceMotion(bool r) {
    if (r == reduceMotion_) return;
    reduceMotion_ = r;
    emit changed();
}

void LoopingCelebrationItem::updateTimer() {
    if (isVisible() && !reduceMotion_) {
        // Starting only when inactive keeps each property change from restarting a running timer.
        if (!frames_.isActive()) frames_.start();
    } else {
        frames_.stop();
    }
}

void LoopingCelebrationItem::paint(QPainter* painter) { paintAt(*painter, quorin::systemNow(), width(), height()); }

void LoopingCelebrationItem::paintAt(QPainter& painter, double clockSeconds, double w, double h) const {
    if (w <= 0 || h <= 0) return;
    // Unknown style text falls back to confetti.
    const auto style = CelebrationLook::styleNamed(style_.toStdString()).value_or(CelebrationLook::Style::confetti);
    double t = CelebrationStyles::stillTime(style);
    if (!reduceMotion_) {
        // loopTime turns the clock into a time within the current lap, or gives nothing during the
        // pause, when nothing is drawn.
        const auto lapTime = FunViews::loopTime(clockSeconds, CelebrationStyles::duration(style), pause_);
        if (!lapTime) return;  // the pause between laps
        t = *lapTime;
    }
    const CelebrationStyles::Colors colors(colors_.begin(), colors_.end());
    if (style != CelebrationLook::Style::rainbow) {
        CelebrationStyles::draw(painter, style, colors, std::nullopt, t, w, h);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // One band per colour: each band's points are joined into a polyline and stroked with flat
    // caps, in its colour at the band's opacity and line width.
    const auto bands = FunViews::rainbowBands(static_cast<std::size_t>(colors.size()), t, w, h);
    for (std::size_t j = 0; j < bands.size(); ++j) {
        QPainterPath path;
        const auto& points = bands[j].points;
        path.moveTo(points.front().first, points.front().second);
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].first, points[i].second);
        QColor color = colors[j];
        color.setAlphaF(static_cast<float>(bands[j].opacity));
        QPen pen(color, bands[j].lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.strokePath(path, pen);
    }
}

}  // namespace vornabel
