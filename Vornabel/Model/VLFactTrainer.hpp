// The fact trainer: what it remembers about one explorer (the records and their
// stored JSON form) and the live spaced-repetition engine of one mission.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QuorinCore/JsonSupport.hpp"
#include "QuorinCore/ReferenceDate.hpp"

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

    // True when a comes before b in the fact list order (grouped by the larger
    // factor; within a group n: 0×n … n×n, then n×0 … n×(n−1)).
    [[nodiscard]] static bool listOrderLess(const FactID& a, const FactID& b);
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
