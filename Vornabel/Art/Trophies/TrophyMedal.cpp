/*
 * Draws a trophy's medal. When earned, it has two tilted ribbon tails, a gradient disc in the
 * tier's colours, two rings and the symbol with an optional label, painted into a layer that adds
 * a tinted drop shadow. When not earned, it is a glass disc with faint ink and no tails or shadow.
 * The colour, ring, label-size and overhang helpers feed paintBody, which paint either calls
 * directly or wraps in the layer.
 */
#include "Vornabel/Art/Trophies/TrophyMedal.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <algorithm>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/RoundedFont.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

namespace vornabel {

// A ribbon tail: a rectangle whose bottom edge is cut by a V notch rising 0.45 of its width from
// the bottom.
QPainterPath RibbonTail::path(const QRectF& r) {
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.topRight());
    p.lineTo(r.bottomRight());
    p.lineTo(r.center().x(), r.bottom() - 0.45 * r.width());
    p.lineTo(r.bottomLeft());
    p.closeSubpath();
    return p;
}

TrophyMedal TrophyMedal::forInfo(const TrophyInfo& info, double size, bool isEarned) {
    // Starts with no label, so the symbol takes the larger size.
    return {info.symbol, info.tier, size, isEarned, std::nullopt};
}

TrophyMedal::TierColors TrophyMedal::colors(TrophyTier tier) {
    switch (tier) {
        case TrophyTier::bronze: return {Palette::bronzeLight, Palette::bronze};
        case TrophyTier::silver: return {Palette::silverLight, Palette::silver};
        case TrophyTier::gold: return {Palette::gold, Palette::goldDeep};
        case TrophyTier::platinum: return {Palette::platinumLight, Palette::platinum};
        case TrophyTier::quorin: return {Palette::lilac, Palette::violetDeep};
    }
    return {Palette::bronzeLight, Palette::bronze};
}

double TrophyMedal::outerRingWidth() const { return std::max(0.05 * size, 1.0); }
double TrophyMedal::innerRingWidth() const { return std::max(0.025 * size, 0.5); }

QColor TrophyMedal::outerRingColor() const {
    return isEarned ? Palette::withOpacity(colors(tier).light, 0.9) : Palette::glassStrong;
}

QColor TrophyMedal::innerRingColor() const {
    return isEarned ? Palette::withOpacity(colors(tier).dark, 0.55) : QColor(Qt::transparent);
}

QColor TrophyMedal::inkColor() const {
    if (!isEarned) return Palette::foregroundFaint;
    return tier == TrophyTier::quorin ? Palette::foreground : Palette::medalInk;
}

double TrophyMedal::symbolPoints() const { return (label ? 0.36 : 0.46) * size; }

double TrophyMedal::labelPoints() const {
    const double ideal = 0.2 * size;
    if (!label || label->isEmpty() || !(size > 0)) return ideal;
    const double width = RoundedFont::lineSize(*label, ideal, RoundedFont::Weight::black).width();
    if (width <= labelMaxWidth()) return ideal;
    // The size shrinks in proportion to the width, but never below half: at size 100 the ideal is
    // 20, and a label 80 wide against a maximum of 60 gets 15.
    return std::max(ideal * labelMaxWidth() / width, ideal / 2);
}

QString TrophyMedal::fittedLabel() const {
    if (!label) return {};
    const double points = labelPoints();
    if (!(points > 0)) return *label;
    const QFontMetricsF metrics(RoundedFont::referenceFont(RoundedFont::Weight::black));
    const double scale = points / RoundedFont::referencePixels;
    // Dividing the maximum width by points / referencePixels expresses it in the reference font's
    // units, where the metrics measure; anything wider is cut at the right with an ellipsis.
    return metrics.elidedText(*label, Qt::ElideRight, labelMaxWidth() / scale);
}

std::vector<TrophyMedal::Tail> TrophyMedal::tails(const QRectF& frame) const {
    if (!isEarned) return {};
    // A row of two tails, 0.08 s apart, moved 0.42 s down from the medal's centre.
    const double w = 0.22 * size, h = 0.42 * size, gap = 0.08 * size;
    const QPointF row = frame.center() + QPointF(0, 0.42 * size);
    const QRectF left(row.x() - gap / 2 - w, row.y() - h / 2, w, h);
    const QRectF right(row.x() + gap / 2, row.y() - h / 2, w, h);
    // At size 100 each tail is 22 × 42, the two 8 apart and centred 42 below the medal's centre;
    // the left one turns 14° clockwise and the right one 14° anticlockwise.
    return {{left, 14, Palette::violet}, {right, -14, Palette::rose}};
}

QColor TrophyMedal::shadowColor() const {
    return isEarned ? Palette::withOpacity(colors(tier).dark, 0.45) : QColor(Qt::transparent);
}

double TrophyMedal::overhang() const {
    const double ribbon = isEarned ? 0.16 * size : 0;
    const double shadow = isEarned ? 3 * shadowRadius() + shadowOffset().y() : 0;
    // The layer margin is the larger of the ribbon allowance and three shadow radii plus the
    // shadow's downward offset, plus one point; unearned medals need only that point.
    return std::max(ribbon, shadow) + 1;
}

void TrophyMedal::paintBody(QPainter& painter, const QRectF& frame) const {
    if (!(size > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // Tails go first so the disc covers their tops; each turns about its own centre.
    for (const Tail& tail : tails(frame)) {
        painter.save();
        painter.translate(tail.rect.center());
        painter.rotate(tail.angle);
        painter.translate(-tail.rect.center());
        painter.fillPath(RibbonTail::path(tail.rect), tail.color);
        painter.restore();
    }
    const QPointF c = frame.center();
    const double r = size / 2;
    if (isEarned) {
        const auto [light, dark] = colors(tier);
        QLinearGradient g(frame.topLeft(), frame.bottomRight());
        g.setColorAt(0, light);
        g.setColorAt(1, dark);
        painter.setBrush(g);
    } else {
        painter.setBrush(Palette::glass);
    }
    painter.drawEllipse(c, r, r);
    // Both rings lie inside their circles' edges.
    painter.setBrush(Qt::NoBrush);
    const double ow = outerRingWidth();
    painter.setPen(QPen(outerRingColor(), ow));
    painter.drawEllipse(c, r - ow / 2, r - ow / 2);
    const double iw = innerRingWidth();
    const double inner = r - 0.12 * size;
    // Unearned medals have a transparent inner ring and skip it, as do medals so small that the
    // ring's radius would reach zero.
    if (innerRingColor().alpha() > 0 && inner - iw / 2 > 0) {
        painter.setPen(QPen(innerRingColor(), iw));
        painter.drawEllipse(c, inner - iw / 2, inner - iw / 2);
    }
    // The symbol over the label, the pair centred.
    const double symbolSide = symbolPoints();
    const QString text = fittedLabel();
    const double labelSize = labelPoints();
    const QSizeF labelBox = label ? RoundedFont::lineSize(text, labelSize, RoundedFont::Weight::black) : QSizeF();
    // Symbol and label are stacked and the pair is centred on the disc; without a label the box is
    // empty and the symbol alone is centred.
    const double total = symbolSide + labelBox.height();
    const double top = c.y() - total / 2;
    SymbolRegistry::draw(painter, symbol, QRectF(c.x() - symbolSide / 2, top, symbolSide, symbolSide), inkColor());
    if (label)
        RoundedFont::drawLine(painter, QPointF(c.x() - labelBox.width() / 2, top + symbolSide), text, labelSize,
                              RoundedFont::Weight::black, inkColor());
    painter.restore();
}

void TrophyMedal::paint(QPainter& painter, const QRectF& frame) const {
    if (!(size > 0)) return;
    if (!isEarned) {
        paintBody(painter, frame);
        return;
    }
    const double reach = overhang();
    // The layer is grown by the overhang on every side so the tails and shadow are not clipped.
    ArtLayer layer(painter, frame.adjusted(-reach, -reach, reach, reach));
    paintBody(layer.painter(), frame);
    // The shadow is drawn before the layer itself so it lies under the medal.
    layer.drawShadow(painter, shadowColor(), shadowRadius(), shadowOffset());
    layer.draw(painter);
}

}  // namespace vornabel
