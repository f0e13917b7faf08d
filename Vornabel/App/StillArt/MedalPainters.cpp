/*
 * Paints the trophy-case pieces by building fresh art values from properties on each paint, and
 * turns QML numbers into whole counts for the level chip and the roll-up row. Medals are drawn in
 * the largest square centred in their frame, and the level bar fills the frame at the frame's
 * height.
 */
#include "Vornabel/App/StillArt/MedalPainters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Vornabel/Art/Controls/LevelBar.hpp"
#include "Vornabel/Art/Controls/LevelChip.hpp"
#include "Vornabel/Art/Trophies/RollupRow.hpp"
#include "Vornabel/Art/Trophies/SecretMedal.hpp"

namespace vornabel {

namespace {

// The shorter side: an 80 × 50 frame gives 50.
double sideOf(const QRectF& frame) { return std::min(frame.width(), frame.height()); }

// The centred square of that side: a 100 × 60 frame at the origin gives x 20, y 0 and side 60.
QRectF squareIn(const QRectF& frame) {
    const double side = sideOf(frame);
    return {frame.center().x() - side / 2, frame.center().y() - side / 2, side, side};
}

}  // namespace

TrophyMedal TrophyMedalPainter::medal(double size) const {
    // A tier number that trophyTier does not know falls back to bronze.
    const auto tier = trophyTier(tier_).value_or(TrophyTier::bronze);
    std::optional<QString> label;
    // An empty label becomes no label at all.
    if (!label_.isEmpty()) label = label_;
    return {symbol_.toStdString(), tier, size, earned_, label};
}

TrophyMedal InfoMedalPainter::medal(double size) const {
    const auto info = TrophyInfo::info(trophyId_.toStdString());
    // An unknown id yields an empty, unearned medal of size 0.
    if (!info) return {"", TrophyTier::bronze, 0, false, std::nullopt};
    return TrophyMedal::forInfo(*info, size, earned_);
}

// Measured at artWidth, which stays 0 while no art size is set.
qreal TrophyMedalPainter::computeOverhang() const { return medal(artWidth()).overhang(); }

void TrophyMedalPainter::paintArt(QPainter& painter, const QRectF& frame) {
    medal(sideOf(frame)).paint(painter, squareIn(frame));
}

void SecretMedalPainter::paintArt(QPainter& painter, const QRectF& frame) {
    SecretMedal{sideOf(frame)}.paint(painter, squareIn(frame));
}

void LevelBarPainter::paintArt(QPainter& painter, const QRectF& frame) {
    LevelBar{progress_, frame.height()}.paint(painter, frame);
}

namespace {

// A count from a QML number: fractions cut, held to 0 … the 64-bit maximum.
qint64 countFrom(double value) {
    // NaN, infinities, zero and negative values all become 0.
    if (!std::isfinite(value) || value <= 0) return 0;
    // Values at or above 9.2e18 clamp to the qint64 maximum, since casting a double beyond that
    // range is undefined; below it fractions are cut, so 12.9 gives 12.
    return value >= 9.2e18 ? std::numeric_limits<qint64>::max() : static_cast<qint64>(value);
}

}  // namespace

void LevelChipText::setAnswers(double answers) {
    const qint64 count = countFrom(answers);
    // Compared after the cut, so setting 12.3 and then 12.8 emits only once.
    if (count == answers_) return;
    answers_ = count;
    emit changed();
}

QString LevelChipText::text() const { return LevelChip::text(PilotLevel{answers_}); }
QString LevelChipText::spokenText() const { return LevelChip::spokenText(PilotLevel{answers_}); }
qreal LevelChipText::progress() const { return PilotLevel{answers_}.progress(); }
qreal LevelChipText::barWidth(bool isCompact) { return LevelChip::barWidth(isCompact); }

// Same cut and clamp as the answers, so negative counts become 0 and show no clusters.
void RollupModel::setCount(double count) {
    const qint64 next = countFrom(count);
    if (next == count_) return;
    count_ = next;
    emit changed();
}

QVariantList RollupModel::clusters() const {
    QVariantList result;
    // Each cluster becomes a map with count and tier as ints and an empty label when it has none.
    for (const auto& c : RollupRow::clusters(TrophyRollup(count_)))
        result.append(QVariantMap{{QStringLiteral("count"), static_cast<int>(c.count)},
                                  {QStringLiteral("tier"), static_cast<int>(c.tier)},
                                  {QStringLiteral("label"), c.label.value_or(QString())}});
    return result;
}

}  // namespace vornabel
