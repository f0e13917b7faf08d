// The mastery rule and the estimate of answers still needed.
#include <algorithm>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

namespace vornabel {

bool FactTrainer::Config::isMastered(const FactState& s) const {
    // The × 0 and × 1 facts follow a rule of their own; a NaN score fails both tests.
    if (std::min(s.id.a, s.id.b) <= ruleFactMaxFactor && s.attempts >= ruleFactMinAttempts &&
        s.streak >= minStreakForMastery && s.masteryScore >= ruleFactMinScore)
        return true;
    return s.attempts >= minAttemptsForMastery && s.streak >= minStreakForMastery &&
           s.masteryScore >= masteryScoreThreshold;
}

std::int64_t FactTrainer::Config::answersToMaster(const FactState& s) const {
    if (isMastered(s)) return 0;
    const bool ruleFact = std::min(s.id.a, s.id.b) <= ruleFactMaxFactor;
    const std::int64_t attemptTarget = ruleFact ? ruleFactMinAttempts : minAttemptsForMastery;
    const double scoreTarget = ruleFact ? ruleFactMinScore : masteryScoreThreshold;
    double score = s.masteryScore;
    std::int64_t steps = 0;
    while (score < scoreTarget && steps < 50) {
        score = masteryAlpha + score * (1 - masteryAlpha);
        ++steps;
    }
    return std::max({steps, minStreakForMastery - s.streak, attemptTarget - s.attempts, std::int64_t{1}});
}

}  // namespace vornabel
