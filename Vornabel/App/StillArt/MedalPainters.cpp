#include "Vornabel/App/StillArt/MedalPainters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Vornabel/Art/LevelBar.hpp"
#include "Vornabel/Art/LevelChip.hpp"
#include "Vornabel/Art/SecretMedal.hpp"

namespace vornabel {

namespace {

double sideOf(const QRectF& frame) { return std::min(frame.width(), frame.height()); }

QRectF squareIn(const QRectF& frame) {
    const double side = sideOf(frame);
    return {frame.center().x() - side / 2, frame.center().y() - side / 2, side, side};
}

}  // namespace

TrophyMedal TrophyMedalPainter::medal(double size) const {
    const auto tier = trophyTier(tier_).value_or(TrophyTier::bronze);
    std::optional<QString> label;
    if (!label_.isEmpty()) label = label_;
    return {symbol_.toStdString(), tier, size, earned_, label};
}

TrophyMedal InfoMedalPainter::medal(double size) const {
    const auto info = TrophyInfo::info(trophyId_.toStdString());
    if (!info) return {"", TrophyTier::bronze, 0, false, std::nullopt};
    return TrophyMedal::forInfo(*info, size, earned());
}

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

void LevelChipText::setAnswers(double answers) {
    qint64 count = 0;
    if (std::isfinite(answers) && answers > 0)
        count = answers >= 9.2e18 ? std::numeric_limits<qint64>::max() : static_cast<qint64>(answers);
    if (count == answers_) return;
    answers_ = count;
    emit changed();
}

QString LevelChipText::text() const { return LevelChip::text(PilotLevel{answers_}); }
QString LevelChipText::spokenText() const { return LevelChip::spokenText(PilotLevel{answers_}); }
qreal LevelChipText::progress() const { return PilotLevel{answers_}.progress(); }
qreal LevelChipText::barWidth(bool isCompact) { return LevelChip::barWidth(isCompact); }

}  // namespace vornabel
