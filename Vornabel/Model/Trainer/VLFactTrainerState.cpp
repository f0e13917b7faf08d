// The trainer records: equality, hashing, their stored JSON form and the merge
// of two states of one explorer.
#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

namespace vornabel {
namespace {

using quorin::json::Json;
using quorin::json::JsonError;
using quorin::json::OrderedJson;

// Folds one 64-bit value into a running seed; each step feeds the previous result back in, so the
// order of calls changes the hash. Every hash in this file is built from chained calls, starting
// from a seed of 0.
std::size_t mix(std::size_t seed, std::uint64_t value) {
    // 64-bit variant of the usual hash_combine.
    std::uint64_t x = value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(seed ^ x);
}

// Any other value hashes by its exact bit pattern, so the hash agrees with the == comparison for
// the finite values the records hold.
std::uint64_t doubleBits(double v) {
    // -0 equals 0, so both must hash alike.
    return v == 0 ? 0 : std::bit_cast<std::uint64_t>(v);
}

// The presence flag is mixed in first, so an absent date and a date with value 0 hash differently.
std::size_t mixOptionalDate(std::size_t seed, const std::optional<quorin::Date>& d) {
    seed = mix(seed, d.has_value() ? 1 : 0);
    return d ? mix(seed, doubleBits(*d)) : seed;
}

// Sort key for the fact list order. With n the larger factor, a fact whose b is n ranks (n, 0, a)
// and any other ranks (n, 1, b). In group 3: 2×3 is (3,0,2), 3×3 is (3,0,3) and 3×2 is (3,1,2).
// Each fact gets a rank of its own, so sorting by it never ties.
std::tuple<std::int64_t, int, std::int64_t> listRank(const FactTrainer::FactID& id) {
    const std::int64_t n = std::max(id.a, id.b);
    if (id.b == n) return {n, 0, id.a};
    return {n, 1, id.b};
}

}  // namespace

// ---- FactID -------------------------------------------------------------

std::size_t FactTrainer::FactID::hashValue() const {
    // a goes in first, so 3×4 and 4×3, which are two facts, usually get different hashes.
    return mix(mix(0, static_cast<std::uint64_t>(a)), static_cast<std::uint64_t>(b));
}

std::string FactTrainer::FactID::logText() const { return std::to_string(a) + "x" + std::to_string(b); }

OrderedJson FactTrainer::FactID::toJson() const {
    OrderedJson j = OrderedJson::object();
    j["a"] = a;
    j["b"] = b;
    return j;
}

// Either factor missing or not an integer makes the read helpers throw before the range check
// below.
FactTrainer::FactID FactTrainer::FactID::fromJson(const Json& json) {
    quorin::json::requireObject(json);
    FactID id{quorin::json::reqInt64(json, "a"), quorin::json::reqInt64(json, "b")};
    // No table of the game goes beyond 20; a larger factor can only come from a
    // damaged or hostile file.
    if (id.a < 0 || id.b < 0 || id.a > kLargestFactor || id.b > kLargestFactor)
        throw JsonError("A fact has a factor outside 0…20.");
    return id;
}

// Compares the tuples lexicographically: first by larger factor, then by the column-before-row
// flag, then by the other factor.
bool FactTrainer::listOrderLess(const FactID& a, const FactID& b) { return listRank(a) < listRank(b); }

std::string FactTrainer::logText(const std::optional<FactID>& fact) { return fact ? fact->logText() : "none"; }

// ---- AnswerResult -------------------------------------------------------

std::string_view FactTrainer::rawText(AnswerResult result) {
    switch (result) {
        case AnswerResult::good: return "good";
        case AnswerResult::slow: return "slow";
        case AnswerResult::wrong: return "wrong";
    }
    // Reached only for a value outside the three enumerators; it gets the text of the last one.
    return "wrong";
}

// Matching is exact and case-sensitive; anything else, the empty text included, gives no result.
std::optional<FactTrainer::AnswerResult> FactTrainer::answerResultFromRawText(std::string_view text) {
    if (text == "good") return AnswerResult::good;
    if (text == "slow") return AnswerResult::slow;
    if (text == "wrong") return AnswerResult::wrong;
    return std::nullopt;
}

OrderedJson FactTrainer::answerResultToJson(AnswerResult result) { return std::string(rawText(result)); }

FactTrainer::AnswerResult FactTrainer::answerResultFromJson(const Json& json) {
    auto result = answerResultFromRawText(quorin::json::asString(json));
    if (!result) throw JsonError("Cannot initialize AnswerResult from invalid String value.");
    return *result;
}

// ---- FactState ----------------------------------------------------------

std::size_t FactTrainer::FactState::hashValue() const {
    // Mixes every member in declaration order, the same members the defaulted == compares.
    std::size_t h = id.hashValue();
    h = mix(h, static_cast<std::uint64_t>(attempts));
    h = mix(h, static_cast<std::uint64_t>(correct));
    h = mix(h, static_cast<std::uint64_t>(streak));
    h = mix(h, doubleBits(masteryScore));
    h = mixOptionalDate(h, lastSeen);
    h = mix(h, doubleBits(reviewInterval));
    h = mixOptionalDate(h, nextReviewAt);
    return mix(h, static_cast<std::uint64_t>(lapseCount));
}

OrderedJson FactTrainer::FactState::toJson() const {
    using quorin::json::finite;
    OrderedJson j = OrderedJson::object();
    j["id"] = id.toJson();
    j["attempts"] = attempts;
    j["correct"] = correct;
    j["streak"] = streak;
    j["masteryScore"] = finite(masteryScore);
    // An absent date is left out of the object rather than written as null, and fromJson reads a
    // missing member back as absent.
    if (lastSeen) j["lastSeen"] = finite(*lastSeen);
    j["reviewInterval"] = finite(reviewInterval);
    if (nextReviewAt) j["nextReviewAt"] = finite(*nextReviewAt);
    j["lapseCount"] = lapseCount;
    return j;
}

// id and the three counters plus masteryScore are required. A missing reviewInterval or lapseCount
// reads as 0, and a missing date stays absent.
FactTrainer::FactState FactTrainer::FactState::fromJson(const Json& json) {
    namespace qj = quorin::json;
    qj::requireObject(json);
    FactState s(FactID::fromJson(qj::required(json, "id")));
    s.attempts = qj::reqInt64(json, "attempts");
    s.correct = qj::reqInt64(json, "correct");
    s.streak = qj::reqInt64(json, "streak");
    s.masteryScore = qj::reqDouble(json, "masteryScore");
    s.lastSeen = qj::optDouble(json, "lastSeen");
    s.reviewInterval = qj::optDouble(json, "reviewInterval").value_or(0);
    s.nextReviewAt = qj::optDouble(json, "nextReviewAt");
    s.lapseCount = qj::optInt64(json, "lapseCount").value_or(0);
    return s;
}

// ---- State --------------------------------------------------------------

FactTrainer::State FactTrainer::State::empty() {
    // Only the version differs from a default-built State, whose version is 0.
    State s;
    s.version = 1;
    return s;
}

// The locked list and the recent results are order-sensitive, so each is mixed element by element
// after its size.
std::size_t FactTrainer::State::hashValue() const {
    std::size_t h = mix(0, static_cast<std::uint64_t>(version));
    // The map has no order: combine its entries with an order-free sum.
    std::uint64_t facts = 0;
    // Each entry becomes one value from its key and its state together, and the sum of those
    // values does not depend on the map's iteration order. Two equal maps therefore hash alike.
    for (const auto& [key, value] : introducedFacts) facts += mix(key.hashValue(), value.hashValue());
    h = mix(h, introducedFacts.size());
    h = mix(h, facts);
    h = mix(h, lockedFacts.size());
    for (const auto& id : lockedFacts) h = mix(h, id.hashValue());
    h = mix(h, doubleBits(averageAnswerTime));
    h = mix(h, static_cast<std::uint64_t>(answerTimeSamples));
    h = mix(h, recentFirstTryResults.size());
    for (auto r : recentFirstTryResults) h = mix(h, static_cast<std::uint64_t>(r));
    return h;
}

// Sorts pointers into the map rather than copying each entry.
OrderedJson FactTrainer::State::toJson() const {
    // Pairs in fact list order, so the same state always writes the same bytes.
    std::vector<const FactMap::value_type*> entries;
    entries.reserve(introducedFacts.size());
    for (const auto& entry : introducedFacts) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* l, const auto* r) { return listOrderLess(l->first, r->first); });

    // The flat array alternates key, state, key, state, so n facts give 2n elements, which is what
    // fromJson reads back.
    OrderedJson pairs = OrderedJson::array();
    for (const auto* entry : entries) {
        pairs.push_back(entry->first.toJson());
        pairs.push_back(entry->second.toJson());
    }
    OrderedJson locked = OrderedJson::array();
    for (const auto& id : lockedFacts) locked.push_back(id.toJson());
    OrderedJson recent = OrderedJson::array();
    for (auto r : recentFirstTryResults) recent.push_back(answerResultToJson(r));

    OrderedJson j = OrderedJson::object();
    j["version"] = version;
    j["introducedFacts"] = std::move(pairs);
    j["lockedFacts"] = std::move(locked);
    // Only this double goes through finite; the count and the arrays are written as they are.
    j["averageAnswerTime"] = quorin::json::finite(averageAnswerTime);
    j["answerTimeSamples"] = answerTimeSamples;
    j["recentFirstTryResults"] = std::move(recent);
    return j;
}

FactTrainer::State FactTrainer::State::fromJson(const Json& json) {
    namespace qj = quorin::json;
    qj::requireObject(json);
    State s;
    // A missing version reads as 0, not the 1 that empty() uses.
    s.version = qj::optInt64(json, "version").value_or(0);

    const Json& pairs = qj::requireArray(qj::required(json, "introducedFacts"));
    // An odd count would leave a key without its state.
    if (pairs.size() % 2 != 0) throw JsonError("Expected an even number of elements in introducedFacts.");
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        // The key alone decides the entry; a repeated key replaces the earlier pair.
        const FactID key = FactID::fromJson(pairs[i]);
        s.introducedFacts.insert_or_assign(key, FactState::fromJson(pairs[i + 1]));
    }

    const Json& locked = qj::requireArray(qj::required(json, "lockedFacts"));
    s.lockedFacts.reserve(locked.size());
    // Locked facts keep their stored order and duplicates; each is range-checked like any FactID.
    for (const auto& id : locked) s.lockedFacts.push_back(FactID::fromJson(id));

    // The sample count is capped at kStoredMaxSamples as well, so a stored value above the cap
    // reads back as 1000.
    s.averageAnswerTime = qj::optDouble(json, "averageAnswerTime").value_or(0);
    // A negative count would later divide the running average by zero.
    s.answerTimeSamples = std::clamp<std::int64_t>(qj::optInt64(json, "answerTimeSamples").value_or(0), 0,
                                                   kStoredMaxSamples);

    // A missing member leaves the window empty; a present one must be an array of the three raw
    // texts.
    if (const Json* recent = qj::member(json, "recentFirstTryResults")) {
        qj::requireArray(*recent);
        std::vector<AnswerResult> all;
        all.reserve(recent->size());
        for (const auto& r : *recent) all.push_back(answerResultFromJson(r));
        // Only the newest kStoredRecentResults are kept: 25 stored results drop the first 5, and
        // 12 drop none.
        const std::size_t drop = all.size() > kStoredRecentResults ? all.size() - kStoredRecentResults : 0;
        s.recentFirstTryResults.assign(all.begin() + static_cast<std::ptrdiff_t>(drop), all.end());
    }
    return s;
}

std::string FactTrainer::State::encoded() const { return quorin::json::dumpCompact(toJson()); }

FactTrainer::State FactTrainer::State::decode(std::string_view text) {
    return fromJson(quorin::json::parseDocument(text));
}

// For a fact in both states, the side with more attempts wins; on equal attempts the incoming one
// wins only when it was seen later. Facts only in other are added. Version is never changed here.
void FactTrainer::State::merged(const State& other) {
    for (const auto& [id, incoming] : other.introducedFacts) {
        auto it = introducedFacts.find(id);
        if (it == introducedFacts.end()) {
            introducedFacts.emplace(id, incoming);
            continue;
        }
        const FactState& existing = it->second;
        // An absent last-seen date counts as the earliest possible time.
        const bool later = incoming.lastSeen && (!existing.lastSeen || *incoming.lastSeen > *existing.lastSeen);
        if (incoming.attempts > existing.attempts || (incoming.attempts == existing.attempts && later))
            it->second = incoming;
    }
    // The average with more samples is taken whole; on a tie this state keeps its own.
    if (answerTimeSamples < other.answerTimeSamples) {
        averageAnswerTime = other.averageAnswerTime;
        answerTimeSamples = other.answerTimeSamples;
    }
    // The incoming window is used only when this one is empty; two non-empty windows are never
    // combined.
    if (recentFirstTryResults.empty()) recentFirstTryResults = other.recentFirstTryResults;
    // A fact that either state has introduced cannot stay locked. This runs after the merge, so it
    // also covers facts just added from other.
    std::erase_if(lockedFacts, [this](const FactID& id) { return introducedFacts.contains(id); });
}

}  // namespace vornabel

namespace vornabel {

// Every later step works on the clamped table size m, and through is clamped to 0…m, so a through
// of 25 on a table of 12 completes all of it.
void FactTrainer::State::markComplete(std::int64_t through, std::int64_t maxFactor, const Config& config,
                                      quorin::Date now) {
    const std::int64_t m = tableSize(maxFactor);
    const std::int64_t t = std::clamp<std::int64_t>(through, 0, m);
    // With the defaults, need is max(6, 3) = 6 and target is min(0.81, 1.0) = 0.81, so a fresh
    // fact becomes 6 of 6 correct, streak 3, score 0.81. That passes isMastered's 6, 3 and 0.8.
    const std::int64_t need = std::max(config.minAttemptsForMastery, config.minStreakForMastery);
    const double target = std::min(config.masteryScoreThreshold + 0.01, 1.0);
    const auto facts = allFacts(m);

    for (const auto& id : facts) {
        if (std::max(id.a, id.b) > t) continue;
        const auto it = introducedFacts.find(id);
        const FactState old = it != introducedFacts.end() ? it->second : FactState(id);
        FactState raised(id);
        // correct is at least the old streak and attempts at least correct, so the raised record
        // never has more good answers than tries, or a longer streak than good answers.
        raised.correct = std::max({need, old.correct, old.streak});
        raised.attempts = std::max({need, raised.correct, old.attempts});
        raised.streak = std::max(config.minStreakForMastery, old.streak);
        raised.masteryScore = std::max(old.masteryScore, target);
        // Overwritten even for a fact seen more recently than now.
        raised.lastSeen = now;
        raised.reviewInterval = std::max(old.reviewInterval, config.initialReviewInterval);
        // A review already scheduled stays, even one in the past.
        raised.nextReviewAt = old.nextReviewAt ? old.nextReviewAt : std::optional(now + raised.reviewInterval);
        raised.lapseCount = old.lapseCount;
        introducedFacts.insert_or_assign(id, raised);
    }

    // Counts the unmastered facts of the table, including facts beyond through and facts just read
    // back.
    std::int64_t active = 0;
    for (const auto& id : facts)
        if (auto it = introducedFacts.find(id); it != introducedFacts.end() && !config.isMastered(it->second)) ++active;
    // Fresh facts are added in list order until the target is reached: with a target of 4 and 1
    // active fact, the first 3 facts not yet introduced become introduced.
    std::int64_t k = config.activeLearningFactTarget - active;
    for (const auto& id : facts) {
        if (k <= 0) break;
        if (introducedFacts.contains(id)) continue;
        introducedFacts.emplace(id, FactState(id));
        --k;
    }

    // The locked list is rebuilt in list order from the table alone. Introduced facts outside the
    // table stay in the map but are never locked.
    lockedFacts.clear();
    for (const auto& id : facts)
        if (!introducedFacts.contains(id)) lockedFacts.push_back(id);
}

}  // namespace vornabel
