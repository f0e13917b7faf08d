/*
 * Implements four QML-facing pieces of the control kit. ChipFlowItem watches its children and, on
 * each polish, measures their implicit sizes, asks chipFlowSize for its own implicit size and
 * chipFlowPlacements for each child's spot. SurfaceShapeItem and SoftShadowItem are painted items
 * whose setters emit changed and ask for a repaint; once SoftShadowItem has been fully transparent
 * it keeps its rings in an image and reuses it while nothing they were drawn from differs.
 * CoinGlyphItem hands its box to CoinGlyph, and ParentGateModel wraps a ParentGatePrompt, emitting
 * changed after each step and then passed, failed or cancelled.
 */
#include "Vornabel/App/Controls/ControlItems.hpp"

#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Vornabel/Art/Symbols/CoinGlyph.hpp"
#include "Vornabel/Model/Shell/ChipFlowLayout.hpp"

namespace vornabel {

// ---- ChipFlow ----------------------------------------------------------------

ChipFlowItem::ChipFlowItem(QQuickItem* parent) : QQuickItem(parent) {}

// Only a different value schedules a layout; polish() defers the work to updatePolish before the
// next frame, so several setters in a row lay out once.
void ChipFlowItem::setSpacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    emit spacingChanged();
    polish();
}

void ChipFlowItem::setCentered(bool centered) {
    if (centered == centered_) return;
    centered_ = centered;
    emit isCenteredChanged();
    polish();
}

// Any size or visibility change of a child re-runs the layout; Qt::UniqueConnection keeps a child
// seen twice from being connected twice.
void ChipFlowItem::watch(QQuickItem* child) {
    for (auto signal : {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged,
                        &QQuickItem::visibleChanged})
        connect(child, signal, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void ChipFlowItem::itemChange(ItemChange change, const ItemChangeData& value) {
    // Children are watched as they arrive; adding and removing both change the rows, so either
    // schedules a layout.
    if (change == ItemChildAddedChange && value.item) watch(value.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void ChipFlowItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size matters: moving the item leaves the rows alone, while a new width can
    // rewrap them.
    if (newGeometry.size() != oldGeometry.size()) polish();
}

void ChipFlowItem::updatePolish() {
    const auto children = childItems();
    std::vector<ChipSize> sizes;
    sizes.reserve(static_cast<std::size_t>(children.size()));
    // Sizes line up index for index with childItems(), hidden children included as zero entries,
    // so place.index indexes both lists.
    for (QQuickItem* child : children) {
        // A hidden child takes no room, like a chip of no size.
        if (child->isVisible()) sizes.push_back({child->implicitWidth(), child->implicitHeight()});
        else sizes.push_back({0, 0});
    }
    // With a usable width the rows wrap at it and only the height is reported, leaving the width
    // to whoever set it; with no width or zero, chipFlowSize gets no limit and sets the whole
    // implicit size.
    const bool hasWidth = widthValid() && width() > 0;
    const auto ideal = chipFlowSize(sizes, hasWidth ? std::optional(width()) : std::nullopt, spacing_);
    if (hasWidth) setImplicitHeight(ideal.height);
    else setImplicitSize(ideal.width, ideal.height);
    // Placements use the same width the size was measured with, so rows wrap where the reported
    // height expects.
    const double layoutWidth = hasWidth ? width() : ideal.width;
    for (const auto& place : chipFlowPlacements(sizes, 0, 0, layoutWidth, spacing_, centered_)) {
        QQuickItem* child = children[place.index];
        child->setPosition(QPointF(place.x, place.y));
        // Each child is sized to its implicit size, so a hidden one collapses to 0×0.
        child->setSize(QSizeF(sizes[static_cast<std::size_t>(place.index)].width,
                              sizes[static_cast<std::size_t>(place.index)].height));
    }
}

// ---- SurfaceShape ----------------------------------------------------------------

SurfaceShapeItem::SurfaceShapeItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // Every setter, and the dashPattern MEMBER property, notifies through changed, so this one
    // connection repaints for all of them.
    connect(this, &SurfaceShapeItem::changed, this, [this] { update(); });
}

void SurfaceShapeItem::setShape(Shape s) {
    if (s == shape_) return;
    shape_ = s;
    emit changed();
}
void SurfaceShapeItem::setCornerRadius(double r) {
    if (r == corner_) return;
    corner_ = r;
    emit changed();
}
void SurfaceShapeItem::setFill(const QColor& c) {
    if (c == fill_) return;
    fill_ = c;
    emit changed();
}
void SurfaceShapeItem::setGradient(const QList<QColor>& g) {
    if (g == gradient_) return;
    gradient_ = g;
    emit changed();
}
void SurfaceShapeItem::setStroke(const QColor& c) {
    if (c == stroke_) return;
    stroke_ = c;
    emit changed();
}
void SurfaceShapeItem::setStrokeWidth(double w) {
    if (w == strokeWidth_) return;
    strokeWidth_ = w;
    emit changed();
}

QPainterPath SurfaceShapeItem::outline(const QRectF& rect) const {
    QPainterPath path;
    // An empty or inverted box gives an empty path, so nothing is filled or stroked.
    if (rect.width() <= 0 || rect.height() <= 0) return path;
    switch (shape_) {
        case Circle: {
            // The shorter side is the diameter, centred: a 100×40 box gives a 40×40 circle from x
            // 30 to 70.
            const double s = std::min(rect.width(), rect.height());
            path.addEllipse(QRectF(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s));
            break;
        }
        case Capsule: {
            // Half the shorter side rounds the short ends fully: for 100×40, r is 20.
            const double r = std::min(rect.width(), rect.height()) / 2;
            path.addRoundedRect(rect, r, r);
            break;
        }
        case RoundedRectangle: {
            // The corner is clamped to half of each side so a large radius never overshoots:
            // corner 30 on 100×40 gives 20.
            const double r = std::min({corner_, rect.width() / 2, rect.height() / 2});
            path.addRoundedRect(rect, r, r);
            break;
        }
    }
    return path;
}

void SurfaceShapeItem::paint(QPainter* painter) {
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // Stops are spread evenly from 0 to 1, so three colours sit at 0, 0.5 and 1; with fewer than
    // two colours fill_ is used.
    if (gradient_.size() >= 2) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        for (qsizetype i = 0; i < gradient_.size(); ++i)
            g.setColorAt(static_cast<double>(i) / static_cast<double>(gradient_.size() - 1), gradient_[i]);
        painter->setBrush(g);
    } else {
        painter->setBrush(fill_);
    }
    painter->drawPath(outline(box));
    // A transparent stroke or a zero width skips the outline.
    if (stroke_.alpha() > 0 && strokeWidth_ > 0) {
        // Inside the edge: the path shrinks by half the line width.
        const double h = strokeWidth_ / 2;
        QPainterPath inner;
        if (shape_ == RoundedRectangle) {
            const QRectF r = box.adjusted(h, h, -h, -h);
            // The corner shrinks by h too, keeping the line parallel to the fill's edge: corner 12
            // with stroke 4 gives 10, never below 0.
            const double radius = std::max(0.0, std::min({corner_ - h, r.width() / 2, r.height() / 2}));
            inner.addRoundedRect(r, radius, radius);
        } else {
            // Circle and capsule radii follow their box, so the shrunk box alone yields the inner
            // path.
            inner = outline(box.adjusted(h, h, -h, -h));
        }
        painter->setBrush(Qt::NoBrush);
        QPen pen(stroke_, strokeWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        // Dash and gap lengths are in units of the pen width, so the pattern scales with
        // strokeWidth.
        if (!dashPattern_.isEmpty()) pen.setDashPattern(dashPattern_);
        painter->setPen(pen);
        painter->drawPath(inner);
    }
}

// ---- CoinGlyph -----------------------------------------------------------------

CoinGlyphItem::CoinGlyphItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // A 20×20 default lets the glyph show without explicit dimensions.
    setImplicitSize(20, 20);
}

void CoinGlyphItem::paint(QPainter* painter) { CoinGlyph::paint(*painter, QRectF(0, 0, width(), height())); }

// ---- SoftShadow ----------------------------------------------------------------

SoftShadowItem::SoftShadowItem(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

void SoftShadowItem::componentComplete() {
    // Runs after QML has set the declared properties, so color_ here is the starting colour.
    PaintedItem::componentComplete();
    // Made without a colour: it shows later, and perhaps often.
    if (color_.alpha() == 0) {
        comesAndGoes_ = true;
        setDrawsNothing(true);
    }
}

void SoftShadowItem::setColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    // Fully transparent: a glow between two showings. It keeps no image meanwhile.
    if (isComponentComplete()) {
        // comesAndGoes_ is only ever set here and in componentComplete, never cleared, so caching
        // stays on once begun.
        if (color_.alpha() == 0) comesAndGoes_ = true;
        setDrawsNothing(color_.alpha() == 0);
    }
    emit changed();
    update();
}

void SoftShadowItem::setBlur(double b) {
    if (b == blur_) return;
    blur_ = b;
    emit changed();
    update();
}

void SoftShadowItem::setCornerRadius(double r) {
    if (r == corner_) return;
    corner_ = r;
    emit changed();
    update();
}

void SoftShadowItem::setHollow(bool h) {
    if (h == hollow_) return;
    hollow_ = h;
    emit changed();
    update();
}

void SoftShadowItem::paint(QPainter* painter) {
    // A transparent colour or empty size draws nothing and counts no drawing.
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) return;
    // A glow that has never come and gone paints its rings directly every time.
    if (!comesAndGoes_) {
        ++freshDrawings_;
        drawRings(painter);
        return;
    }
    // The device pixel ratio is part of the key, so moving to a screen of another density redraws;
    // without a device, 1 is assumed.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const Drawn now{size(), ratio, color_, blur_, corner_, hollow_};
    // Redraws only when no image is kept or the size, ratio, colour, blur, corner or hollow
    // differs; otherwise the kept image is copied and no fresh drawing is counted.
    if (kept_.isNull() || !(now == keptFrom_)) {
        ++freshDrawings_;
        // The image is in device pixels: 100×40 at ratio 2 is 200×80, drawn back at logical size
        // through its ratio.
        kept_ = QImage((size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        kept_.setDevicePixelRatio(ratio);
        kept_.fill(Qt::transparent);
        QPainter rings(&kept_);
        // The kept rings use the caller's render hints, so they match a direct drawing.
        rings.setRenderHints(painter->renderHints());
        drawRings(&rings);
        keptFrom_ = now;
    }
    painter->drawImage(QPointF(0, 0), kept_);
}

void SoftShadowItem::drawRings(QPainter* painter) const {
    // The item covers the shape plus the blur on every side; rings of falling
    // opacity approximate a Gaussian blur of the shape.
    const QRectF shape = QRectF(0, 0, width(), height()).adjusted(blur_, blur_, -blur_, -blur_);
    constexpr int steps = 12;
    painter->setPen(Qt::NoPen);
    // Largest ring first, so smaller and stronger rings stack toward the shape, where the overlaps
    // add up.
    for (int i = steps; i >= 1; --i) {
        const double grow = blur_ * (static_cast<double>(i) / steps);
        // Ring i spreads i/12 of the blur and its alpha goes with the square of fraction times
        // 2.5/12: with blur 12 and an opaque colour, ring 12 spreads 12 units at alpha about 0.001
        // and ring 1 spreads 1 unit at about 0.18.
        const double fraction = 1.0 - static_cast<double>(i) / (steps + 1);
        QColor c = color_;
        c.setAlphaF(static_cast<float>(color_.alphaF() * fraction * fraction * 2.5 / steps));
        const QRectF r = shape.adjusted(-grow, -grow, grow, grow);
        // The corner grows with the ring so each stays concentric with the shape, clamped to half
        // a side.
        const double radius = std::min({corner_ + grow, r.width() / 2, r.height() / 2});
        if (hollow_) {
            // The hole lies inside the ring: filling both outlines even-odd leaves the ring
            // alone, without working out the difference of the two shapes.
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            ring.addRoundedRect(r, radius, radius);
            // The hole is the shape shrunk by 30 % of the ring's growth, so outer rings cut deeper
            // holes; where it vanishes, the ring is filled whole.
            const QRectF hole = shape.adjusted(grow * 0.3, grow * 0.3, -grow * 0.3, -grow * 0.3);
            if (hole.width() > 0 && hole.height() > 0) {
                // The hole keeps the shape's own corner, clamped to half its sides.
                const double inner = std::min({corner_, shape.width() / 2, shape.height() / 2});
                ring.addRoundedRect(hole, inner, inner);
            }
            painter->fillPath(ring, c);
        } else {
            painter->setBrush(c);
            painter->drawRoundedRect(r, radius, radius);
        }
    }
}

// ---- ParentGate ------------------------------------------------------------------

ParentGateModel::ParentGateModel(QObject* parent) : QObject(parent) {}

QString ParentGateModel::question() const {
    // Empty text while no gate is held.
    return prompt_.gate ? QString::fromStdString(prompt_.gate->question) : QString();
}

void ParentGateModel::setInput(const QString& text) {
    // An equal text emits nothing, so a binding that writes input back does not signal again.
    if (text.toStdString() == prompt_.input) return;
    prompt_.input = text.toStdString();
    emit changed();
}

void ParentGateModel::presentGate(std::optional<ParentGate> gate) {
    prompt_.gate = std::move(gate);
    // A new question always starts with an empty answer.
    prompt_.input.clear();
    prompt_.isPresented = true;
    emit changed();
}

void ParentGateModel::ask() { presentGate(ParentGate::makeRandom()); }

void ParentGateModel::confirm() {
    // changed goes out before the outcome signal, so handlers of passed or failed read the
    // prompt's new state; any outcome but passed is reported as failed.
    const auto outcome = prompt_.confirm();
    emit changed();
    if (outcome == ParentGatePrompt::Outcome::passed) emit passed();
    else emit failed();
}

void ParentGateModel::cancel() {
    // Same order as confirm: state first, then cancelled.
    prompt_.cancel();
    emit changed();
    emit cancelled();
}

void ParentGateModel::acknowledgeFailure() {
    prompt_.acknowledgeFailure();
    emit changed();
}

}  // namespace vornabel
