// The tiered medal of the trophy case with its two-tailed ribbon; the same
// drawing serves a catalogue trophy and each medal of a roll-up.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>

#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"

namespace vornabel {

// A strip with a V notch cut into its bottom end.
struct RibbonTail {
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};

struct TrophyMedal {
    struct TierColors {
        QColor light;
        QColor dark;
    };
    struct Tail {
        QRectF rect;   // before turning
        double angle;  // degrees, clockwise on screen, about the rect's centre
        QColor color;
    };

    std::string symbol;
    TrophyTier tier = TrophyTier::bronze;
    double size = 0;
    bool isEarned = false;
    std::optional<QString> label;

    // The medal of a catalogue trophy: its symbol and tier, no label.
    [[nodiscard]] static TrophyMedal forInfo(const TrophyInfo& info, double size, bool isEarned);
    [[nodiscard]] static TierColors colors(TrophyTier tier);

    [[nodiscard]] double outerRingWidth() const;
    [[nodiscard]] double innerRingWidth() const;
    [[nodiscard]] QColor outerRingColor() const;
    [[nodiscard]] QColor innerRingColor() const;  // clear when not earned
    [[nodiscard]] QColor inkColor() const;
    [[nodiscard]] double symbolPoints() const;
    [[nodiscard]] double labelMaxWidth() const { return 0.72 * size; }
    // The label's size after shrinking to fit its width, never below half of 0.2 × size.
    [[nodiscard]] double labelPoints() const;
    // The label as drawn: cut with an ellipsis when even half size is too wide.
    [[nodiscard]] QString fittedLabel() const;
    // The two ribbon tails of an earned medal (none otherwise), left then right.
    [[nodiscard]] std::vector<Tail> tails(const QRectF& frame) const;
    [[nodiscard]] QColor shadowColor() const;  // clear when not earned
    [[nodiscard]] double shadowRadius() const { return 0.08 * size; }
    [[nodiscard]] QPointF shadowOffset() const { return {0, 0.04 * size}; }
    // How far the ribbon and the shadow reach beyond the size × size frame.
    [[nodiscard]] double overhang() const;

    void paint(QPainter& painter, const QRectF& frame) const;
    // The medal without its shadow, so a row of medals can share one.
    void paintBody(QPainter& painter, const QRectF& frame) const;
};

}  // namespace vornabel
