// The speech bubble over the flying avatar: one line of heavy rounded text in a
// faint glassy capsule, gold on a victory lap, its border tinted on a golden
// mission. Type and padding follow the avatar's side.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vornabel {

struct CheerBubble {
    QString text;
    bool isVictory = false;
    double size = 0;              // the avatar's side S
    std::optional<QColor> tint;   // the border's colour when set
    bool shrinksToFit = false;    // the text may shrink to half size instead of widening the bubble

    [[nodiscard]] double fontSize() const;           // min(0.16 S, 26)
    [[nodiscard]] double horizontalPadding() const;  // min(0.12 S, 18)
    [[nodiscard]] double verticalPadding() const;    // min(0.06 S, 9)
    // The whole phrase on one line with its padding.
    [[nodiscard]] QSizeF idealSize() const;
    // The bubble in an offered width: its ideal size, or with shrinksToFit no wider than offered.
    [[nodiscard]] QSizeF sizeThatFits(double offeredWidth) const;
    // How much the text is scaled down in a bubble of this width (1 unless it must shrink, never below 0.5).
    [[nodiscard]] double textScale(double bubbleWidth) const;

    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor borderColor() const;

    // Draws the bubble filling `rect`.
    void paint(QPainter& painter, const QRectF& rect) const;
};

}  // namespace vornabel
