/*
 * Turns one stored mission and its profile into the review's figures. `loadCoins` fills the cached
 * coins from the store, and only a call to it ever sets them. Stars, the summary and the
 * grown-ups' rows are computed fresh from the mission's accuracy, problem count, duration and
 * mastered count, with `wholePercent` shared between them. `FactReview` does the same for one
 * fact's state.
 */
#include "Vornabel/Model/Mission/VLMissionReviewViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/ElapsedText.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& missionReviewViewModelLog() {
    static const quorin::QuorinLogger logger("mission");
    return logger;
}

}  // namespace

std::int64_t wholePercent(double share) {
    // The nudge applies before the cut, so 0.999 still reads 99, not 100.
    const double percent = std::floor(share * 100 + 1e-9);
    // Checked before the clamp, because clamping NaN gives NaN back and the cast would then be
    // undefined.
    if (!std::isfinite(percent)) return 0;
    // The clamp keeps huge shares inside the 64-bit range before the cast.
    return static_cast<std::int64_t>(std::clamp(percent, -1e15, 1e15));
}

MissionReviewModel::MissionReviewModel(Profile profile, Mission mission)
    : profile_(std::move(profile)), mission_(std::move(mission)) {
    // Until the screen loads the real look: the avatar alone, no Shine, nothing worn.
    look_.explorer = avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
}

void MissionReviewModel::loadCoins(StoreContext& context) {
    try {
        const auto record = WalletEntryRecord::earnedEntry(mission_.id, context);
        if (record) {
            // The entry is read back through `WalletEntry::fromRecord` rather than from the
            // record's fields directly.
            missionCoins_ = WalletEntry::fromRecord(*record).coins;
        } else {
            // A missing entry clears any earlier value, so a stale count never lingers.
            missionCoins_.reset();
        }
    } catch (const std::exception& error) {
        // The old value stays as it was, so a failed reload keeps showing the last good coins.
        missionReviewViewModelLog().error("Failed to load the mission's coins", error);
    }
}

std::int64_t MissionReviewModel::starCount() const {
    // The limits are inclusive: 0.95 gives 3 stars, and 0.94 gives 2.
    if (mission_.accuracy >= 0.95) return 3;
    if (mission_.accuracy >= 0.8) return 2;
    return 1;
}

std::string MissionReviewModel::summaryText() const {
    return std::to_string(mission_.problems) + " questions \u00B7 " + std::to_string(wholePercent(mission_.accuracy)) +
           "% \u00B7 " + elapsedText(mission_.duration);
}

std::string MissionReviewModel::masteredText(std::string_view locale) const {
    const auto facts = static_cast<double>(FactTrainer::allFacts(profile_.maxFactor).size());
    // The cap covers a mastered count larger than the current table, e.g. 120 mastered against 100
    // facts reads as 100 %.
    const double share = std::min(static_cast<double>(mission_.mastered) / facts, 1.0);
    return percentText(share, 2, locale);
}

std::vector<std::pair<std::string, std::string>> MissionReviewModel::grownUpRows(std::string_view locale) const {
    // With a max factor of 12 the progress label reads "Progress (12x12)".
    const auto n = std::to_string(profile_.maxFactor);
    // A stored mission always has a question; a hand-made one shows a dash.
    const std::string average = mission_.problems > 0
                                    ? fixedDecimalText(mission_.duration / static_cast<double>(mission_.problems), 2,
                                                       locale) + "s"
                                    : "\u2013";
    // The rows come in display order. Accuracy goes through the same `wholePercent` cut as the
    // summary, so both read alike.
    return {
        {"Mission Time", dateTimeText(mission_.timestamp, locale)},
        {"Mission Commander", profile_.name},
        {"Duration", elapsedText(mission_.duration)},
        {"Mission Size", std::to_string(mission_.problems) + "ct"},
        {"Accuracy", std::to_string(wholePercent(mission_.accuracy)) + "%"},
        {"Progress (" + n + "x" + n + ")", masteredText(locale)},
        {"Avg Answer Time", average},
    };
}

std::int64_t FactReview::starCount(double masteryScore) {
    if (masteryScore >= 0.9) return 3;
    if (masteryScore >= 0.6) return 2;
    return 1;
}

std::string FactReview::equationText(const FactTrainer::FactID& fact) {
    return std::to_string(fact.a) + " \u00D7 " + std::to_string(fact.b) + " = " + std::to_string(fact.a * fact.b);
}

std::vector<std::pair<std::string, std::string>> FactReview::rows(const FactTrainer::FactState& fact,
                                                                  std::string_view locale) {
    // A fact never seen has no `lastSeen`, so it shows the distant-past date instead of an empty
    // cell.
    return {
        {"Attempts", std::to_string(fact.attempts)},
        {"Correct", std::to_string(fact.correct)},
        {"Streak", std::to_string(fact.streak)},
        {"Mastery", percentText(fact.masteryScore, 2, locale)},
        {"Last Seen", dateTimeText(fact.lastSeen.value_or(kDistantPast), locale)},
    };
}

}  // namespace vornabel
