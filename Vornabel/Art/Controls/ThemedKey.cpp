/*
 * Paints themed keypad keys. ThemedKey chooses the face, label, border, corner-symbol, edge and
 * glow colours from its role, its enabled and pressed flags and the theme. It draws the key into
 * an offscreen layer, so the raised edge and, for submit, the glow are shadows of the key's own
 * silhouette. overhang gives how far those shadows reach, which sets the size of the layers.
 * KeypadRowPreview lays out one row of keys with equal gaps, sizes each label from the key height
 * and paints every key through ThemedKey.
 */
#include "Vornabel/Art/Controls/ThemedKey.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "Vornabel/Art/Support/ArtLayer.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Art/Symbols/SymbolRegistry.hpp"

namespace vornabel {

QColor ThemedKey::labelColor() const {
    // Submit always uses the on-gold label; an enabled delete key on a glass theme uses the dim
    // foreground instead of the theme's digit colour.
    if (role == KeypadKeyRole::submit) return Palette::onGold;
    if (role == KeypadKeyRole::deleteKey && theme.isGlass && isEnabled) return Palette::foregroundDim;
    return toQColor(isEnabled ? theme.digits : theme.disabledDigits);
}

QBrush ThemedKey::faceBrush(const QRectF& rect) const {
    // Submit ignores the enabled and pressed flags: it always gets the gold–orange–rose diagonal.
    if (role == KeypadKeyRole::submit) {
        QLinearGradient g(rect.topLeft(), rect.bottomRight());
        g.setColorAt(0, Palette::gold);
        g.setColorAt(0.5, Palette::orange);
        g.setColorAt(1, Palette::rose);
        return g;
    }
    if (theme.isGlass) {
        // A glass face is white at 4% when disabled, 20% when pressed and 8% otherwise; disabled
        // takes priority over pressed.
        const double opacity = !isEnabled ? 0.04 : isPressed ? 0.2 : 0.08;
        return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
    }
    return toQColor(!isEnabled ? theme.disabledFace : isPressed ? theme.pressedFace : theme.face);
}

QColor ThemedKey::borderColor() const {
    return QColor::fromRgbF(1, 1, 1, role == KeypadKeyRole::submit ? 0.3f : 0.14f);
}

bool ThemedKey::showsCornerSymbol() const {
    return role != KeypadKeyRole::submit && theme.cornerSymbol.has_value();
}

// Both corner measures have floors; a key 60 high gets a 9-point symbol with 7.2 padding.
double ThemedKey::cornerSymbolPoints() const { return std::max(0.15 * height, 6.0); }
double ThemedKey::cornerSymbolPadding() const { return std::max(0.12 * height, 4.0); }
QColor ThemedKey::cornerSymbolColor() const { return toQColor(theme.digits, 0.32); }

QRectF ThemedKey::cornerSymbolRect(const QRectF& rect) const {
    const double side = cornerSymbolPoints();
    const double pad = cornerSymbolPadding();
    // Top-right corner, inset by the padding; with right edge 100, top 0 and height 60 this gives
    // (83.8, 7.2, 9, 9).
    return {rect.right() - pad - side, rect.top() + pad, side, side};
}

// A disabled key's edge is fully clear, so it shows no raised edge.
QColor ThemedKey::edgeColor() const { return QColor::fromRgbF(0, 0, 0, isEnabled ? 0.3f : 0.0f); }

QColor ThemedKey::glowColor() const {
    return role == KeypadKeyRole::submit ? Palette::withOpacity(Palette::orange, 0.6) : QColor(Qt::transparent);
}

double ThemedKey::overhang() const {
    // Only a visible glow, which is submit's, adds its reach: 1.5 × blur radius plus offset plus
    // 2. Otherwise the reach is the edge offset plus 1.
    const double glow = glowColor().alpha() > 0 ? 1.5 * glowRadius + glowOffset + 2 : 0;
    return std::max(edgeOffset() + 1, glow);
}

void ThemedKey::paintKey(QPainter& painter, const QRectF& rect, const KeyLabel& label) const {
    QPainterPath face;
    face.addRoundedRect(rect, cornerRadius, cornerRadius);
    painter.fillPath(face, faceBrush(rect));
    if (!label.text.isEmpty()) {
        const QSizeF box = RoundedFont::lineSize(label.text, label.points, label.weight);
        // The label is centred by offsetting the centre by half its measured box.
        RoundedFont::drawLine(painter, rect.center() - QPointF(box.width() / 2, box.height() / 2), label.text,
                              label.points, label.weight, labelColor());
    }
    if (showsCornerSymbol())
        SymbolRegistry::draw(painter, *theme.cornerSymbol, cornerSymbolRect(rect), cornerSymbolColor());
    // The border is inset half a pixel so the 1-pixel pen falls inside the face; the radius
    // shrinks by the same amount but not below zero.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(borderColor(), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const double r = std::max(cornerRadius - 0.5, 0.0);
    painter.drawRoundedRect(inner, r, r);
}

void ThemedKey::paint(QPainter& painter, const QRectF& rect, const KeyLabel& label) const {
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    const double reach = overhang();
    // The layer grows by the overhang on every side so offset or blurred shadows are not clipped.
    const QRectF area = rect.adjusted(-reach, -reach, reach, reach);
    // The raised edge is the key's silhouette moved down; the glow falls from key and edge together.
    ArtLayer key(painter, area);
    paintKey(key.painter(), rect, label);
    // Without a glow, the edge shadow is drawn straight under the key on the caller's painter.
    if (glowColor().alpha() == 0) {
        key.drawShadow(painter, edgeColor(), 0, QPointF(0, edgeOffset()));
        key.draw(painter);
        return;
    }
    ArtLayer raised(painter, area);
    // The second layer holds the edge shadow and the key merged; its blurred, offset shadow is
    // then drawn beneath it.
    key.drawShadow(raised.painter(), edgeColor(), 0, QPointF(0, edgeOffset()));
    key.draw(raised.painter());
    raised.drawShadow(painter, glowColor(), glowRadius, QPointF(0, glowOffset));
    raised.draw(painter);
}

double KeypadRowPreview::keyWidth() const {
    if (keys.empty()) return 0;
    const auto n = static_cast<double>(keys.size());
    // n keys share the width minus n−1 gaps; width 300, three keys and spacing 10 give 93.3 each.
    return (width - spacing() * (n - 1)) / n;
}

// The height is 1.35 × the key width, but no more than half the row width.
double KeypadRowPreview::keyHeight() const { return std::min(0.5 * width, 1.35 * keyWidth()); }

KeypadKeyRole KeypadRowPreview::role(const QString& key) {
    // Any key text other than deleteText counts as a digit.
    return key == deleteText ? KeypadKeyRole::deleteKey : KeypadKeyRole::digit;
}

KeyLabel KeypadRowPreview::label(const QString& key) const {
    const double kh = keyHeight();
    // Delete labels are 36% of the key height in bold; digit labels are 46% in black.
    if (role(key) == KeypadKeyRole::deleteKey) return {key, 0.36 * kh, RoundedFont::Weight::bold};
    return {key, 0.46 * kh, RoundedFont::Weight::black};
}

std::vector<QRectF> KeypadRowPreview::keyRects(const QRectF& frame) const {
    std::vector<QRectF> result;
    const double kw = keyWidth(), kh = keyHeight();
    // An empty row, or a key size that is zero, negative or NaN, yields no rectangles.
    if (!(kw > 0) || !(kh > 0)) return result;
    // The keys are centred vertically in the frame and laid left to right from its left edge.
    const double top = frame.center().y() - kh / 2;
    for (std::size_t i = 0; i < keys.size(); ++i)
        result.emplace_back(frame.left() + (kw + spacing()) * static_cast<double>(i), top, kw, kh);
    return result;
}

double KeypadRowPreview::overhang() const { return ThemedKey{}.overhang(); }

void KeypadRowPreview::paint(QPainter& painter, const QRectF& frame) const {
    const auto rects = keyRects(frame);
    const double kh = keyHeight();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ThemedKey key{theme, role(keys[i]), false, true, kh, cornerRadius()};
        key.paint(painter, rects[i], label(keys[i]));
    }
}

}  // namespace vornabel
