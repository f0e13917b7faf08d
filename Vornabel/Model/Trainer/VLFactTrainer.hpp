// The fact trainer: what it remembers about one explorer (the records and their
// stored JSON form) and the live spaced-repetition engine of one mission.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace vornabel {

class FactTrainer {
public:
    // ---- records ----------------------------------------------------------

    // One fact a × b; 3 × 4 and 4 × 3 are two facts.
    struct FactID {
        std::int64_t a = 0;
        std::int64_t b = 0;

        friend bool operator==(const FactID&, const FactID&) = default;
        [[nodiscard]] std::size_t hashValue() const;

        // "3x4"
        [[nodiscard]] std::string logText() const;

        [[nodiscard]] quorin::json::OrderedJson toJson() const;
        // Throws JsonError; factors must lie in 0…kLargestFactor.
        [[nodiscard]] static FactID fromJson(const quorin::json::Json& json);
    };

    struct FactIDHash {
        std::size_t operator()(const FactID& id) const noexcept { return id.hashValue(); }
    };

    enum class AnswerResult { good, slow, wrong };

    // Learning state of one introduced fact.
    struct FactState {
        FactID id;
        std::int64_t attempts = 0;
        std::int64_t correct = 0;
        std::int64_t streak = 0;
        double masteryScore = 0;
        std::optional<quorin::Date> lastSeen;
        double reviewInterval = 0;
        std::optional<quorin::Date> nextReviewAt;
        std::int64_t lapseCount = 0;

        FactState() = default;
        explicit FactState(FactID factID) : id(factID) {}

        friend bool operator==(const FactState&, const FactState&) = default;
        [[nodiscard]] std::size_t hashValue() const;

        // Throws JsonEncodeError for a non-finite number.
        [[nodiscard]] quorin::json::OrderedJson toJson() const;
        // Throws JsonError.
        [[nodiscard]] static FactState fromJson(const quorin::json::Json& json);
    };

    using FactMap = std::unordered_map<FactID, FactState, FactIDHash>;

    // The tuning values; every user builds the defaults.
    struct Config {
        double masteryAlpha = 0.2;
        std::int64_t minAttemptsForMastery = 6;
        std::int64_t minStreakForMastery = 3;
        double masteryScoreThreshold = 0.8;
        double baseWeight = 0.2;
        double difficultyWeight = 0.7;
        double recencyWeight = 0.3;
        double recencyTimeScale = 180;
        double slowAnswerMultiplier = 2.0;
        double slowAnswerAlphaMultiplier = 0.5;
        double slowAnswerMasteryScale = 0.5;
        std::int64_t avgAnswerTimeMaxSamples = 1000;
        std::int64_t initialIntroducedFactCount = 8;
        std::int64_t activeLearningFactTarget = 4;
        std::int64_t maxNewFactsPerMission = 3;
        std::int64_t recentFirstTryWindow = 20;
        std::int64_t minRecentFirstTryResultsForAdvancement = 8;
        double minRecentFirstTryAccuracyForAdvancement = 0.8;
        double maxRecentFirstTrySlowRateForAdvancement = 0.25;
        double randomMasteredReviewChance = 0.15;
        double dueReviewWeight = 1.4;
        std::int64_t maxDueReviewCandidates = 8;
        double initialReviewInterval = 600;
        double minReviewInterval = 120;
        double maxReviewInterval = 2592000;
        double initialReviewIntervalMultiplier = 2.0;
        double goodReviewIntervalMultiplier = 2.5;
        double slowReviewIntervalMultiplier = 0.75;
        double newFactBoostMax = 2.0;
        double struggleWeight = 1.5;
        std::int64_t minRepeatGap = 3;
        std::int64_t struggleWindow = 5;
        std::int64_t maxStrugglingInWindow = 2;
        std::int64_t easyWinAfterActiveRun = 2;
        double easyWinAccuracyThreshold = 0.8;
        std::int64_t questionsPerNewFact = 10;
        double answerDigitAllowance = 0.5;
        double minimumAverageAnswerTime = 1.5;
        double commutativeCreditScale = 0.5;
        std::int64_t ruleFactMaxFactor = 1;
        std::int64_t ruleFactMinAttempts = 3;
        double ruleFactMinScore = 0.45;

        // The one mastery rule of the game.
        [[nodiscard]] bool isMastered(const FactState& state) const;
        // 0 when mastered, else an estimate (at least 1) of the good answers still needed.
        [[nodiscard]] std::int64_t answersToMaster(const FactState& state) const;
    };

    // The persisted trainer state of one explorer.
    struct State {
        std::int64_t version = 0;
        FactMap introducedFacts;
        std::vector<FactID> lockedFacts;
        double averageAnswerTime = 0;
        std::int64_t answerTimeSamples = 0;
        std::vector<AnswerResult> recentFirstTryResults;

        // Version 1, nothing introduced or locked: what a store starts from.
        [[nodiscard]] static State empty();

        friend bool operator==(const State&, const State&) = default;
        [[nodiscard]] std::size_t hashValue() const;

        // Members in stored order; introducedFacts as alternating id/state pairs.
        // Throws JsonEncodeError for a non-finite number.
        [[nodiscard]] quorin::json::OrderedJson toJson() const;
        // Throws JsonError when the value is not a state (see the rules in the .cpp).
        [[nodiscard]] static State fromJson(const quorin::json::Json& json);
        // Compact JSON text; throws JsonEncodeError.
        [[nodiscard]] std::string encoded() const;
        // Parses (depth-limited) and reads; throws JsonError.
        [[nodiscard]] static State decode(std::string_view text);

        // Folds another state of the same explorer into this one.
        void merged(const State& other);
        // Raises every fact up to `through` to the mastery minimums (never
        // lowering a value), tops up the facts being learned and rebuilds the
        // locked list for the table size.
        void markComplete(std::int64_t through, std::int64_t maxFactor, const Config& config, quorin::Date now);
    };

    // One choice of the next-fact selection.
    struct PickRecord {
        FactID id;
        bool wasActive = false;
        bool wasStruggling = false;
        friend bool operator==(const PickRecord&, const PickRecord&) = default;
    };

    struct RecentPerformanceStatus {
        bool allowsAdvancement = false;
        std::optional<double> accuracy;
        std::string summary;
    };

    struct GateDecision {
        bool allowed = false;
        std::string reason;
    };

    // Largest factor any table of the game has; stored facts beyond it are refused.
    static constexpr std::int64_t kLargestFactor = 20;
    // The recent results a stored state keeps and the sample cap of its average.
    static constexpr std::size_t kStoredRecentResults = 20;
    static constexpr std::int64_t kStoredMaxSamples = 1000;

    // "3x4", or "none" without a fact.
    [[nodiscard]] static std::string logText(const std::optional<FactID>& fact);

    [[nodiscard]] static std::string_view rawText(AnswerResult result);
    [[nodiscard]] static std::optional<AnswerResult> answerResultFromRawText(std::string_view text);
    [[nodiscard]] static quorin::json::OrderedJson answerResultToJson(AnswerResult result);
    // Throws JsonError for anything but the three raw texts.
    [[nodiscard]] static AnswerResult answerResultFromJson(const quorin::json::Json& json);

    // ---- the live trainer of one mission -----------------------------------

    // The random source must outlive the trainer. Table sizes are kept to 0…20.
    FactTrainer(std::int64_t maxFactor, const std::optional<State>& existingState, Config config,
                std::optional<std::int64_t> missionSize, quorin::Date now,
                quorin::RandomSource& random = quorin::SystemRandomSource::shared());

    // Every fact of the table a × b with 0 ≤ a, b ≤ maxFactor (kept to 0…20), grouped
    // by the larger factor n: 0×n, 1×n … n×n, then n×0 … n×(n−1).
    [[nodiscard]] static std::vector<FactID> allFacts(std::int64_t maxFactor);

    // A fact with a factor outside 0…20 is refused with std::invalid_argument before
    // anything changes (here and in introduceFromLocked): it could not be saved.
    [[nodiscard]] AnswerResult recordAnswer(std::int64_t answer, FactID fact, double duration, bool isFirstTry,
                                            quorin::Date now);
    // The next fact to ask; none only when nothing is introduced or locked.
    [[nodiscard]] std::optional<FactID> nextFact(quorin::Date now);

    std::optional<FactID> introduceNextLockedFact(bool countsTowardMissionLimit);
    void introduceFromLocked(FactID factID);

    [[nodiscard]] std::int64_t masteredIntroducedCount() const;
    [[nodiscard]] std::int64_t activeFactCount() const;
    [[nodiscard]] RecentPerformanceStatus recentPerformanceStatus() const;
    [[nodiscard]] GateDecision newFactGate() const;

    [[nodiscard]] std::int64_t maxFactor() const { return maxFactor_; }
    [[nodiscard]] const Config& config() const { return config_; }
    // Introduced facts in fact list order (facts outside the table last).
    [[nodiscard]] std::vector<FactState> introducedStates() const;
    [[nodiscard]] FactMap introducedFacts() const;
    [[nodiscard]] const FactMap& dormantFacts() const { return dormantFacts_; }
    [[nodiscard]] const FactState* introducedState(const FactID& id) const;
    [[nodiscard]] std::size_t introducedFactCount() const { return introducedCount_; }
    [[nodiscard]] const std::vector<FactID>& lockedFacts() const { return lockedFacts_; }
    [[nodiscard]] double averageAnswerTime() const { return averageAnswerTime_; }
    [[nodiscard]] std::int64_t answerTimeSamples() const { return answerTimeSamples_; }
    [[nodiscard]] const std::vector<AnswerResult>& recentFirstTryResults() const { return recentFirstTryResults_; }
    [[nodiscard]] std::int64_t newFactsIntroducedThisMission() const { return newFactsIntroducedThisMission_; }
    [[nodiscard]] std::int64_t newFactCapThisMission() const { return newFactCapThisMission_; }
    [[nodiscard]] const std::deque<PickRecord>& recentPicks() const { return recentPicks_; }

    // What the mission saves: version 1, introduced and dormant facts, the locked
    // list, the average and the first-try window.
    [[nodiscard]] State savedState() const;

    // ---- derived values of one fact (public for the screens and tests) ----
    [[nodiscard]] bool isStruggling(const FactState& state) const;
    [[nodiscard]] double dueScore(const FactState& state, quorin::Date now) const;
    [[nodiscard]] double pickWeight(const FactState& state, double averageCorrect, quorin::Date now) const;

    // ---- summaries without a trainer ----
    [[nodiscard]] static std::int64_t masteredCount(std::int64_t maxFactor, const Config& config,
                                                    const FactMap& introducedFacts);
    [[nodiscard]] static std::int64_t introducedCount(std::int64_t maxFactor, const FactMap& introducedFacts);
    [[nodiscard]] static std::optional<std::int64_t> completedThrough(std::int64_t maxFactor, const Config& config,
                                                                      const FactMap& introducedFacts);
    // The table size every operation works with: negative gives 0, above 20 gives 20.
    [[nodiscard]] static std::int64_t tableSize(std::int64_t maxFactor);

    // True when a comes before b in the fact list order (grouped by the larger
    // factor; within a group n: 0×n … n×n, then n×0 … n×(n−1)).
    [[nodiscard]] static bool listOrderLess(const FactID& a, const FactID& b);

private:
    // Position of a fact of the table in allFacts, or -1 outside the table.
    static void requireStorable(const FactID& id);
    [[nodiscard]] std::ptrdiff_t slotOf(const FactID& id) const;
    [[nodiscard]] FactState* findState(const FactID& id);
    FactState& storeFresh(const FactID& id);
    template <class Fn>
    void forEachIntroduced(Fn&& fn) const;
    void updateReviewSchedule(FactState& state, AnswerResult scheduleResult, quorin::Date now,
                              std::optional<double> sinceLastSeen) const;
    void recordFirstTryResult(AnswerResult result);
    [[nodiscard]] double averageCorrect() const;
    // A state in a selection pool with its mastery worked out once.
    struct Candidate {
        const FactState* state = nullptr;
        bool mastered = false;
    };
    [[nodiscard]] double dueScore(const FactState& state, bool mastered, quorin::Date now) const;
    [[nodiscard]] double pickWeight(const Candidate& c, double averageCorrect, quorin::Date now) const;
    // Fills `weights` (one per candidate) so the log can reuse them.
    [[nodiscard]] std::optional<FactID> pickWeighted(const std::vector<Candidate>& candidates, double averageCorrect,
                                                     quorin::Date now, std::vector<double>& weights);
    [[nodiscard]] std::string topCandidatesSummary(const std::vector<Candidate>& candidates,
                                                   const std::vector<double>& weights, quorin::Date now,
                                                   std::size_t limit) const;

    std::int64_t maxFactor_;
    Config config_;
    quorin::RandomSource* random_;
    // Introduced facts of the table by their position in allFacts; facts outside
    // the table (answered without being offered) in introduction order.
    std::vector<FactID> allFacts_;
    std::vector<std::optional<FactState>> slots_;
    std::vector<FactState> outsideFacts_;
    std::size_t introducedCount_ = 0;
    FactMap dormantFacts_;
    std::vector<FactID> lockedFacts_;
    double averageAnswerTime_ = 0;
    std::int64_t answerTimeSamples_ = 0;
    std::vector<AnswerResult> recentFirstTryResults_;
    std::int64_t newFactsIntroducedThisMission_ = 0;
    std::int64_t newFactCapThisMission_ = 0;
    std::deque<PickRecord> recentPicks_;
};

}  // namespace vornabel

template <>
struct std::hash<vornabel::FactTrainer::FactID> {
    std::size_t operator()(const vornabel::FactTrainer::FactID& v) const noexcept { return v.hashValue(); }
};
template <>
struct std::hash<vornabel::FactTrainer::FactState> {
    std::size_t operator()(const vornabel::FactTrainer::FactState& v) const noexcept { return v.hashValue(); }
};
template <>
struct std::hash<vornabel::FactTrainer::State> {
    std::size_t operator()(const vornabel::FactTrainer::State& v) const noexcept { return v.hashValue(); }
};
