// The live trainer of one mission: construction and introductions, answer
// scoring with the review schedule, and the choice of the next fact. Every
// decision is logged as one "TRAINER …" debug line.
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <source_location>
#include <stdexcept>

#include "QuorinCore/Values/NumberText.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace vornabel {
namespace {

// Returns the one logger tagged "trainer", created on the first call and shared by every later
// trace.
const quorin::QuorinLogger& trainerLog() {
    static const quorin::QuorinLogger log("trainer");
    return log;
}

// Sends one debug message to the trainer logger; the default argument captures the caller's file
// and line at the call site, and the label names the operation being traced.
void trace(std::string_view label, const std::string& message,
           std::source_location loc = std::source_location::current()) {
    trainerLog().log(quorin::QuorinLogger::Level::debug, message, loc.file_name(), label,
                     static_cast<int>(loc.line()));
}

// printf("%.Nf") without the locale.
void appendFixed(std::string& out, double value, int precision) { quorin::appendFixedText(out, value, precision); }

// Returns the value as a fresh string with `precision` decimals, built through appendFixed.
std::string fixed(double value, int precision) {
    std::string s;
    appendFixed(s, value, precision);
    return s;
}

// printf("%+.0f")
void appendSigned(std::string& out, double value) {
    // Formats with no decimals, then prefixes '+' unless the text already starts with '-' or 'n',
    // so 12 prints as "+12" and -5 stays "-5".
    std::string digits = fixed(value, 0);
    if (digits.empty() || (digits[0] != '-' && digits[0] != 'n')) out += '+';
    out += digits;
}

// 24 bytes always suffice: the widest int64 text is 19 digits plus a minus sign, so to_chars
// cannot fail here.
void appendInt(std::string& out, std::int64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Writes a fact as "AxB", for example {3, 7} becomes "3x7".
void appendFact(std::string& out, const FactTrainer::FactID& id) {
    appendInt(out, id.a);
    out += 'x';
    appendInt(out, id.b);
}

const char* boolText(bool v) { return v ? "true" : "false"; }

// Counts decimal digits of the magnitude, with 0 counting as one digit (0 → 1, 42 → 2, -100 → 3);
// negating in unsigned arithmetic keeps the lowest int64 value from overflowing.
std::int64_t digitCount(std::int64_t value) {
    std::int64_t digits = 1;
    for (std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
         v >= 10; v /= 10)
        ++digits;
    return digits;
}

// Adds one but stays at the int64 maximum instead of overflowing; every counter in a fact state is
// raised through this.
std::int64_t saturatingIncrement(std::int64_t v) {
    return v == std::numeric_limits<std::int64_t>::max() ? v : v + 1;
}

// Appends the interval in seconds with two decimals and the next review relative to now, so a
// review due 30 seconds ago reads "nextReview=-30s"; a non-positive interval or missing date
// prints "none".
void appendInterval(std::string& out, const FactTrainer::FactState& s, quorin::Date now) {
    out += " reviewInterval=";
    if (s.reviewInterval > 0) {
        appendFixed(out, s.reviewInterval, 2);
        out += 's';
    } else {
        out += "none";
    }
    out += " nextReview=";
    if (s.nextReviewAt) {
        appendSigned(out, *s.nextReviewAt - now);
        out += 's';
    } else {
        out += "none";
    }
}

// Stands in for a missing lastSeen when sorting, so facts never seen sort before every seen one.
constexpr double kFactTrainerDistantPast = -std::numeric_limits<double>::infinity();

}  // namespace

// ---- construction and introductions -------------------------------------

std::int64_t FactTrainer::tableSize(std::int64_t maxFactor) { return std::clamp<std::int64_t>(maxFactor, 0, kLargestFactor); }

// Lists the table in shells by the larger factor n: first (0,n)…(n,n), then (n,0)…(n,n-1), so
// shell n holds 2n+1 facts and the whole list (m+1)² facts. For m = 1 this gives (0,0), (0,1),
// (1,1), (1,0). slotOf inverts exactly this order, and locked facts are introduced in it.
std::vector<FactTrainer::FactID> FactTrainer::allFacts(std::int64_t maxFactor) {
    const std::int64_t m = tableSize(maxFactor);
    std::vector<FactID> facts;
    facts.reserve(static_cast<std::size_t>((m + 1) * (m + 1)));
    for (std::int64_t n = 0; n <= m; ++n) {
        for (std::int64_t k = 0; k <= n; ++k) facts.push_back({k, n});
        for (std::int64_t k = 0; k < n; ++k) facts.push_back({n, k});
    }
    return facts;
}

// Restores a saved learner into per-slot states, sets the mission's new-fact cap and the timing
// and recent-result history, and seeds the first facts when nothing in the table is introduced
// yet.
FactTrainer::FactTrainer(std::int64_t maxFactor, const std::optional<State>& existingState, Config config,
                         std::optional<std::int64_t> missionSize, quorin::Date now, quorin::RandomSource& random)
    : maxFactor_(tableSize(maxFactor)), config_(config), random_(&random) {
    // An empty State stands in when nothing was saved, so the rest of the constructor reads one
    // source either way.
    static const State kNone;
    const State& saved = existingState ? *existingState : kNone;

    // slots_ holds one optional state per table fact, indexed by slotOf; it is never resized
    // afterwards, so pointers into it stay valid.
    allFacts_ = allFacts(maxFactor_);
    slots_.resize(allFacts_.size());
    for (const auto& [id, state] : saved.introducedFacts) {
        // Only a state built in memory can hold such a fact; it could not be written back.
        if (id.a < 0 || id.b < 0 || id.a > kLargestFactor || id.b > kLargestFactor) continue;
        // A fact within 0…kLargestFactor but above this table's maxFactor_ gets slot -1.
        const auto slot = slotOf(id);
        if (slot < 0) {
            // Kept untouched so a smaller table loses no learning state.
            dormantFacts_.insert_or_assign(id, state);
            continue;
        }
        // A mastered fact must be schedulable: a missing interval becomes initialReviewInterval,
        // and a missing next review is set one interval after lastSeen, or after now if it was
        // never seen.
        FactState repaired = state;
        if (config_.isMastered(repaired)) {
            if (repaired.reviewInterval <= 0) repaired.reviewInterval = config_.initialReviewInterval;
            if (!repaired.nextReviewAt)
                repaired.nextReviewAt = repaired.lastSeen.value_or(now) + repaired.reviewInterval;
        }
        // The count grows only when the slot was empty, so a slot written twice still counts as
        // one fact.
        if (!slots_[static_cast<std::size_t>(slot)]) ++introducedCount_;
        slots_[static_cast<std::size_t>(slot)] = std::move(repaired);
    }
    // Every table fact without a state is locked, kept in allFacts order, so later introductions
    // proceed shell by shell from the small factors up.
    lockedFacts_.reserve(allFacts_.size() - introducedCount_);
    for (std::size_t i = 0; i < allFacts_.size(); ++i)
        if (!slots_[i]) lockedFacts_.push_back(allFacts_[i]);

    // Without a mission size the cap is maxNewFactsPerMission, never below 0. With a size, one new
    // fact per questionsPerNewFact questions but at least maxNewFactsPerMission, for example 40
    // questions at 8 per fact with a minimum of 3 gives max(5, 3) = 5; if questionsPerNewFact is
    // below 1 the mission size itself is the cap.
    const std::int64_t leastCap = std::max<std::int64_t>(config_.maxNewFactsPerMission, 0);
    if (!missionSize) newFactCapThisMission_ = leastCap;
    else if (config_.questionsPerNewFact >= 1)
        newFactCapThisMission_ = std::max(*missionSize / config_.questionsPerNewFact, config_.maxNewFactsPerMission);
    else newFactCapThisMission_ = std::max(*missionSize, config_.maxNewFactsPerMission);

    averageAnswerTime_ = saved.averageAnswerTime;
    // A negative count would divide the running average by zero.
    answerTimeSamples_ = std::max<std::int64_t>(saved.answerTimeSamples, 0);
    // Only the newest `window` saved first-try results are kept: with a window of 20 and 25 saved,
    // the first 5 are skipped.
    const auto window = static_cast<std::size_t>(std::max<std::int64_t>(config_.recentFirstTryWindow, 0));
    const auto& results = saved.recentFirstTryResults;
    const std::size_t skip = results.size() > window ? results.size() - window : 0;
    recentFirstTryResults_.assign(results.begin() + static_cast<std::ptrdiff_t>(skip), results.end());

    // A learner with no introduced fact inside this table receives initialIntroducedFactCount
    // facts from the front of the locked list, not counted against the mission cap.
    if (introducedCount_ == 0)
        for (std::int64_t i = 0; i < config_.initialIntroducedFactCount; ++i) introduceNextLockedFact(false);

    // Logs one "TRAINER init" line with the restored counts, the cap, recent performance and the
    // average answer time.
    std::string line = "TRAINER init maxFactor=";
    appendInt(line, maxFactor_);
    line += " introduced=";
    appendInt(line, static_cast<std::int64_t>(introducedCount_));
    line += " dormant=";
    appendInt(line, static_cast<std::int64_t>(dormantFacts_.size()));
    line += " mastered=";
    appendInt(line, masteredIntroducedCount());
    line += " active=";
    appendInt(line, activeFactCount());
    line += " locked=";
    appendInt(line, static_cast<std::int64_t>(lockedFacts_.size()));
    line += " newFactCap=";
    appendInt(line, newFactCapThisMission_);
    line += " recent=";
    line += recentPerformanceStatus().summary;
    line += " avgTime=";
    appendFixed(line, averageAnswerTime_, 2);
    line += 's';
    trace("init(maxFactor:existingState:config:missionSize:)", line);
}

// Maps a fact to its index in allFacts order: shell n = max(a, b) starts at n²; a fact with b == n
// sits at offset a, otherwise at n + 1 + b. For (2,3): 9 + 2 = 11; for (3,1): 9 + 4 + 1 = 14.
// Facts outside 0…maxFactor_ give -1.
std::ptrdiff_t FactTrainer::slotOf(const FactID& id) const {
    if (id.a < 0 || id.b < 0 || id.a > maxFactor_ || id.b > maxFactor_) return -1;
    const std::int64_t n = std::max(id.a, id.b);
    return static_cast<std::ptrdiff_t>(n * n + (id.b == n ? id.a : n + 1 + id.b));
}

// Table facts are looked up by slot; facts outside the table are searched linearly in
// outsideFacts_. Returns null for a fact that is not introduced; pointers into outsideFacts_ can
// move when a fact is appended there.
FactTrainer::FactState* FactTrainer::findState(const FactID& id) {
    if (const auto slot = slotOf(id); slot >= 0) {
        auto& s = slots_[static_cast<std::size_t>(slot)];
        return s ? &*s : nullptr;
    }
    for (auto& s : outsideFacts_)
        if (s.id == id) return &s;
    return nullptr;
}

// Read-only view of findState, which changes nothing itself.
const FactTrainer::FactState* FactTrainer::introducedState(const FactID& id) const {
    return const_cast<FactTrainer*>(this)->findState(id);
}

// Replaces any existing state with a fresh FactState(id), raising introducedCount_ only when the
// fact had no state before; a fact outside the table is appended to outsideFacts_ if it is not
// already there.
FactTrainer::FactState& FactTrainer::storeFresh(const FactID& id) {
    if (const auto slot = slotOf(id); slot >= 0) {
        auto& s = slots_[static_cast<std::size_t>(slot)];
        if (!s) ++introducedCount_;
        s = FactState(id);
        return *s;
    }
    for (auto& s : outsideFacts_)
        if (s.id == id) return s = FactState(id);
    ++introducedCount_;
    return outsideFacts_.emplace_back(id);
}

// Visits table facts in slot order, then outside facts in the order they were added; nextFact
// builds its candidate lists in this order, so it also orders ties.
template <class Fn>
void FactTrainer::forEachIntroduced(Fn&& fn) const {
    for (const auto& s : slots_)
        if (s) fn(*s);
    for (const auto& s : outsideFacts_) fn(s);
}

// Introduces the front of the locked list, the smallest remaining fact in shell order; returns
// nullopt when nothing is locked. Only calls with countsTowardMissionLimit raise the mission
// counter that newFactGate checks against the cap.
std::optional<FactTrainer::FactID> FactTrainer::introduceNextLockedFact(bool countsTowardMissionLimit) {
    if (lockedFacts_.empty()) return std::nullopt;
    const FactID id = lockedFacts_.front();
    lockedFacts_.erase(lockedFacts_.begin());
    storeFresh(id);
    if (countsTowardMissionLimit) ++newFactsIntroducedThisMission_;

    std::string line = "TRAINER introduceFact fact=";
    appendFact(line, id);
    line += " countsTowardMissionLimit=";
    line += boolText(countsTowardMissionLimit);
    line += " introducedThisMission=";
    appendInt(line, newFactsIntroducedThisMission_);
    line += '/';
    appendInt(line, newFactCapThisMission_);
    line += " active=";
    appendInt(line, activeFactCount());
    line += " locked=";
    appendInt(line, static_cast<std::int64_t>(lockedFacts_.size()));
    trace("introduceNextLockedFact(countsTowardMissionLimit:)", line);
    return id;
}

// Accepts only factors in 0…kLargestFactor and throws std::invalid_argument otherwise, before any
// state changes.
void FactTrainer::requireStorable(const FactID& id) {
    // A saved state with such a fact no longer reads back, so it never gets in.
    if (id.a < 0 || id.b < 0 || id.a > kLargestFactor || id.b > kLargestFactor)
        throw std::invalid_argument("A fact has a factor outside 0…20.");
}

// Introduces one given fact outside the shell order: it is removed from the locked list if present
// (a fact outside the table never is), gets a fresh state, and does not count toward the mission
// cap.
void FactTrainer::introduceFromLocked(FactID factID) {
    requireStorable(factID);
    if (auto it = std::find(lockedFacts_.begin(), lockedFacts_.end(), factID); it != lockedFacts_.end())
        lockedFacts_.erase(it);
    storeFresh(factID);

    std::string line = "TRAINER introduceSpecificFact fact=";
    appendFact(line, factID);
    line += " active=";
    appendInt(line, activeFactCount());
    line += " locked=";
    appendInt(line, static_cast<std::int64_t>(lockedFacts_.size()));
    trace("introduceFromLocked(factID:)", line);
}

// Recounts mastered facts through config_.isMastered on every call, visiting each introduced fact.
std::int64_t FactTrainer::masteredIntroducedCount() const {
    std::int64_t n = 0;
    forEachIntroduced([&](const FactState& s) { n += config_.isMastered(s) ? 1 : 0; });
    return n;
}

// Active means introduced but not yet mastered.
std::int64_t FactTrainer::activeFactCount() const {
    return static_cast<std::int64_t>(introducedCount_) - masteredIntroducedCount();
}

// Judges the last min(window, stored) first-try results. With fewer than
// minRecentFirstTryResultsForAdvancement it sets only the summary, leaving accuracy and
// allowsAdvancement at their defaults. Otherwise slow answers count as correct: 7 good, 2 slow and
// 1 wrong give accuracy 0.9 and slowRate 0.2, and advancement needs accuracy at or above its
// minimum and slowRate at or below its maximum.
FactTrainer::RecentPerformanceStatus FactTrainer::recentPerformanceStatus() const {
    const auto window = static_cast<std::size_t>(std::max<std::int64_t>(config_.recentFirstTryWindow, 0));
    const std::size_t n = std::min(window, recentFirstTryResults_.size());
    RecentPerformanceStatus status;
    if (static_cast<std::int64_t>(n) < config_.minRecentFirstTryResultsForAdvancement) {
        status.summary = "recent=n" + std::to_string(n) + "<" +
                         std::to_string(config_.minRecentFirstTryResultsForAdvancement);
        return status;
    }
    std::size_t good = 0, slow = 0;
    for (auto it = recentFirstTryResults_.end() - static_cast<std::ptrdiff_t>(n); it != recentFirstTryResults_.end();
         ++it) {
        good += *it == AnswerResult::good ? 1 : 0;
        slow += *it == AnswerResult::slow ? 1 : 0;
    }
    // n ≥ 1 here unless the minimum is 0 or less; an empty window then counts as 0.
    const double count = static_cast<double>(n);
    const double accuracy = n ? static_cast<double>(good + slow) / count : 0;
    const double slowRate = n ? static_cast<double>(slow) / count : 0;
    status.accuracy = accuracy;
    status.allowsAdvancement = accuracy >= config_.minRecentFirstTryAccuracyForAdvancement &&
                               slowRate <= config_.maxRecentFirstTrySlowRateForAdvancement;
    status.summary = "recent=n" + std::to_string(n) + " accuracy=" + fixed(accuracy, 3) + " slowRate=" +
                     fixed(slowRate, 3) + " thresholds=" + fixed(config_.minRecentFirstTryAccuracyForAdvancement, 3) +
                     "/" + fixed(config_.maxRecentFirstTrySlowRateForAdvancement, 3);
    return status;
}

// Checks in order: locked facts left, mission cap, active count below activeLearningFactTarget,
// then recent performance; the first check that fails gives the logged reason.
FactTrainer::GateDecision FactTrainer::newFactGate() const {
    if (lockedFacts_.empty()) return {false, "blocked:noLockedFacts"};
    if (newFactsIntroducedThisMission_ >= newFactCapThisMission_)
        return {false, "blocked:missionNewFactCap=" + std::to_string(newFactsIntroducedThisMission_) + "/" +
                           std::to_string(newFactCapThisMission_)};
    if (const auto active = activeFactCount(); active >= config_.activeLearningFactTarget)
        return {false, "blocked:active=" + std::to_string(active) + "/" +
                           std::to_string(config_.activeLearningFactTarget)};
    auto status = recentPerformanceStatus();
    if (status.allowsAdvancement) return {true, "allowed:" + status.summary};
    return {false, "blocked:" + status.summary};
}

// Copies every introduced state, table facts first and then outside facts.
std::vector<FactTrainer::FactState> FactTrainer::introducedStates() const {
    std::vector<FactState> out;
    out.reserve(introducedCount_);
    forEachIntroduced([&](const FactState& s) { out.push_back(s); });
    return out;
}

// Same states keyed by fact id.
FactTrainer::FactMap FactTrainer::introducedFacts() const {
    FactMap map;
    map.reserve(introducedCount_);
    forEachIntroduced([&](const FactState& s) { map.insert_or_assign(s.id, s); });
    return map;
}

// Builds version 1 of the saved form: dormant facts first, then every introduced fact, plus the
// locked list, timing average and recent first-try results.
FactTrainer::State FactTrainer::savedState() const {
    State s;
    s.version = 1;
    s.introducedFacts = dormantFacts_;
    // A fact answered while dormant has an introduced state too; that one is newer.
    forEachIntroduced([&](const FactState& f) { s.introducedFacts.insert_or_assign(f.id, f); });
    s.lockedFacts = lockedFacts_;
    s.averageAnswerTime = averageAnswerTime_;
    s.answerTimeSamples = answerTimeSamples_;
    s.recentFirstTryResults = recentFirstTryResults_;
    return s;
}

// ---- answers ----------------------------------------------------------------

FactTrainer::AnswerResult FactTrainer::recordAnswer(std::int64_t answer, FactID fact, double duration,
                                                    bool isFirstTry, quorin::Date now) {
    // Throws before anything changes if a factor is outside 0…kLargestFactor.
    requireStorable(fact);
    // An answer for a fact not yet introduced (locked or outside the table) introduces it on the
    // spot, outside the mission cap; the second lookup follows because that introduction may have
    // appended to outsideFacts_.
    if (!findState(fact)) introduceFromLocked(fact);
    FactState& state = *findState(fact);
    const FactState before = state;

    std::int64_t product = 0;
    // Correct only if a·b does not overflow and equals the answer; the computed product is also
    // logged as "expected".
    const bool isCorrect = !__builtin_mul_overflow(fact.a, fact.b, &product) && answer == product;
    double alpha = config_.masteryAlpha;
    double target = 0;
    bool tooSlow = false;

    if (isCorrect) {
        // The sample count used is capped at avgAnswerTimeMaxSamples.
        const std::int64_t samples = std::min(answerTimeSamples_, config_.avgAnswerTimeMaxSamples);
        // Slow limit = answerDigitAllowance per digit beyond the first, plus slowAnswerMultiplier
        // times the average time floored at minimumAverageAnswerTime. With allowance 1, multiplier
        // 2.5 and average 2 s, answering 56 allows 1 + 5 = 6 s.
        const double slowLimit =
            config_.answerDigitAllowance * static_cast<double>(std::max<std::int64_t>(digitCount(answer) - 1, 0)) +
            config_.slowAnswerMultiplier * std::max(averageAnswerTime_, config_.minimumAverageAnswerTime);
        // No answer counts as too slow until more than 10 timing samples exist.
        tooSlow = duration > slowLimit && samples > 10;
        // Only fast first tries update the average: n = samples + 1, capped and at least 1, gives
        // a plain mean until the cap and a moving average after it; average 3.0 s, n = 4 and 5 s
        // make 3.5 s. Such answers also extend the streak and aim the score at 1.
        if (isFirstTry && !tooSlow) {
            const std::int64_t n = std::max<std::int64_t>(std::min(samples + 1, config_.avgAnswerTimeMaxSamples), 1);
            averageAnswerTime_ += (duration - averageAnswerTime_) / static_cast<double>(n);
            answerTimeSamples_ = n;
            state.streak = saturatingIncrement(state.streak);
            target = 1;
        } else {
            target = config_.slowAnswerMasteryScale;
            alpha = config_.masteryAlpha * config_.slowAnswerAlphaMultiplier;
        }
        state.correct = saturatingIncrement(state.correct);
    } else {
        // A wrong answer aims at 0 with half of masteryAlpha and breaks the streak; correct is not
        // raised.
        alpha = config_.masteryAlpha * 0.5;
        state.streak = 0;
    }
    // Moves the score toward its target by alpha: with alpha 0.3, score 0.5 and target 1 the score
    // becomes 0.65; a wrong answer (alpha 0.15) takes 0.5 to 0.425.
    state.masteryScore = target * alpha + (1 - alpha) * state.masteryScore;
    state.attempts = saturatingIncrement(state.attempts);
    state.lastSeen = now;

    const AnswerResult grade = !isCorrect ? AnswerResult::wrong : tooSlow ? AnswerResult::slow : AnswerResult::good;
    // A retry can never schedule as good: a correct retry schedules as slow and a wrong one as
    // wrong.
    const AnswerResult scheduleResult =
        isFirstTry ? grade : (isCorrect ? AnswerResult::slow : AnswerResult::wrong);
    std::optional<double> sinceLastSeen;
    // Taken from the state saved before lastSeen was overwritten, so it measures the gap since the
    // previous answer.
    if (before.lastSeen) sinceLastSeen = now - *before.lastSeen;
    updateReviewSchedule(state, scheduleResult, now, sinceLastSeen);
    // Only first tries feed the recent window that gates advancement.
    if (isFirstTry) recordFirstTryResult(grade);
    const FactState after = state;  // `state` may move once another fact is introduced

    std::optional<FactID> mirror;
    // A correct first try on a×b also moves an already-introduced b×a toward the same target with
    // alpha scaled by commutativeCreditScale; the mirror's attempts, streak and schedule stay as
    // they were, and a square has no mirror.
    if (isCorrect && isFirstTry && fact.a != fact.b) {
        if (FactState* m = findState(FactID{fact.b, fact.a})) {
            const double mirrorAlpha = alpha * config_.commutativeCreditScale;
            m->masteryScore = target * mirrorAlpha + (1 - mirrorAlpha) * m->masteryScore;
            mirror = m->id;
        }
    }

    std::string advancement;
    std::optional<FactID> introduced;
    // Only a good first try asks the gate, so one answer introduces at most one new fact; any
    // other answer records its grade as the reason instead.
    if (grade == AnswerResult::good && isFirstTry) {
        auto gate = newFactGate();
        if (gate.allowed) introduced = introduceNextLockedFact(true);
        advancement = std::move(gate.reason);
    } else {
        advancement = "answer=" + std::string(rawText(grade)) + " firstTry=" + boolText(isFirstTry);
    }

    // One "TRAINER answer" line shows the result and each changed field as before->after, using
    // the copies taken around the update.
    std::string line;
    line.reserve(512);
    line += "TRAINER answer fact=";
    appendFact(line, fact);
    line += " answer=";
    appendInt(line, answer);
    line += " expected=";
    appendInt(line, product);
    line += " result=";
    line += rawText(grade);
    line += " firstTry=";
    line += boolText(isFirstTry);
    line += " duration=";
    appendFixed(line, duration, 2);
    line += "s tooSlow=";
    line += boolText(tooSlow);
    line += " score=";
    appendFixed(line, before.masteryScore, 3);
    line += "->";
    appendFixed(line, after.masteryScore, 3);
    line += " attempts=";
    appendInt(line, before.attempts);
    line += "->";
    appendInt(line, after.attempts);
    line += " correct=";
    appendInt(line, before.correct);
    line += "->";
    appendInt(line, after.correct);
    line += " streak=";
    appendInt(line, before.streak);
    line += "->";
    appendInt(line, after.streak);
    line += " mastered=";
    line += boolText(config_.isMastered(after));
    appendInterval(line, after, now);
    line += " lapse=";
    appendInt(line, after.lapseCount);
    line += " mirror=";
    line += logText(mirror);
    line += " recent=";
    line += recentPerformanceStatus().summary;
    line += " advancement=";
    line += advancement;
    line += " introduced=";
    line += logText(introduced);
    line += " active=";
    appendInt(line, activeFactCount());
    line += " locked=";
    appendInt(line, static_cast<std::int64_t>(lockedFacts_.size()));
    trace("recordAnswer(_:for:duration:isFirstTry:now:)", line);
    return grade;
}

// Adjusts interval, next review and lapse count from the schedule result; state.attempts has
// already been raised by recordAnswer when this runs.
void FactTrainer::updateReviewSchedule(FactState& state, AnswerResult scheduleResult, quorin::Date now,
                                       std::optional<double> sinceLastSeen) const {
    switch (scheduleResult) {
        // A miss drops the interval to minReviewInterval, takes the fact off the review schedule
        // and counts a lapse.
        case AnswerResult::wrong:
            state.reviewInterval = config_.minReviewInterval;
            state.nextReviewAt.reset();
            state.lapseCount = saturatingIncrement(state.lapseCount);
            return;
        case AnswerResult::slow: {
            // A slow answer shrinks the interval by slowReviewIntervalMultiplier and clamps it
            // between minReviewInterval and initialReviewInterval: 600 s × 0.5 = 300 s becomes 120
            // s with an initial interval of 120 s. Only mastered facts get a next review date.
            double r = (state.reviewInterval > 0 ? state.reviewInterval : config_.initialReviewInterval) *
                       config_.slowReviewIntervalMultiplier;
            r = std::max(std::min(r, config_.initialReviewInterval), config_.minReviewInterval);
            state.reviewInterval = r;
            if (config_.isMastered(state)) state.nextReviewAt = now + r;
            else state.nextReviewAt.reset();
            return;
        }
        case AnswerResult::good: {
            // A good answer on an unmastered fact leaves it unscheduled.
            if (!config_.isMastered(state)) {
                state.nextReviewAt.reset();
                return;
            }
            double base = state.reviewInterval > 0 ? state.reviewInterval : config_.initialReviewInterval;
            // A fact remembered after a long absence earns the whole absence.
            if (sinceLastSeen) base = std::max(base, *sinceLastSeen);
            // After more than minAttemptsForMastery + 2 attempts the larger growth multiplier
            // applies; earlier ones use initialReviewIntervalMultiplier.
            const double multiplier = state.attempts > config_.minAttemptsForMastery + 2
                                          ? config_.goodReviewIntervalMultiplier
                                          : config_.initialReviewIntervalMultiplier;
            // Each lapse, up to 3, slows growth by a quarter: base 100 s, multiplier 2.5 and 2
            // lapses give 250 / 1.5 ≈ 166.7 s before clamping to
            // minReviewInterval…maxReviewInterval. Each good review then removes one lapse.
            const double lapses = static_cast<double>(std::min<std::int64_t>(state.lapseCount, 3));
            double interval = base * multiplier / (1 + 0.25 * lapses);
            interval = std::min(std::max(interval, config_.minReviewInterval), config_.maxReviewInterval);
            state.reviewInterval = interval;
            state.nextReviewAt = now + interval;
            if (state.lapseCount > 0) --state.lapseCount;
            return;
        }
    }
}

// Appends a first-try result and, if the list already held `window` or more, trims it to the
// newest `window`: with a window of 3 and 3 stored, the oldest is dropped; a window of 0 leaves
// the list empty.
void FactTrainer::recordFirstTryResult(AnswerResult result) {
    const std::size_t before = recentFirstTryResults_.size();
    recentFirstTryResults_.push_back(result);
    const auto window = static_cast<std::size_t>(std::max<std::int64_t>(config_.recentFirstTryWindow, 0));
    if (before >= window)
        recentFirstTryResults_.erase(recentFirstTryResults_.begin(),
                                     recentFirstTryResults_.end() - static_cast<std::ptrdiff_t>(window));
}

// ---- the next fact ----------------------------------------------------------

bool FactTrainer::isStruggling(const FactState& state) const {
    // Struggling means not mastered despite more than minAttemptsForMastery attempts; nextFact and
    // pickWeight apply the same test inline.
    return !config_.isMastered(state) && state.attempts > config_.minAttemptsForMastery;
}

double FactTrainer::dueScore(const FactState& state, quorin::Date now) const {
    return dueScore(state, config_.isMastered(state), now);
}

// Review urgency from 0 to 3: unmastered or not yet due scores 0, mastered without a date scores
// 1, and an overdue fact scores 1 plus its overdue time in intervals, capped at 2. An interval of
// 100 s overdue by 150 s scores 2.5; the interval is floored at minReviewInterval before dividing.
double FactTrainer::dueScore(const FactState& state, bool mastered, quorin::Date now) const {
    if (!mastered) return 0;
    if (!state.nextReviewAt) return 1;
    if (*state.nextReviewAt > now) return 0;
    const double overdue = now - *state.nextReviewAt;
    return 1 + std::min(overdue / std::max(state.reviewInterval, config_.minReviewInterval), 2.0);
}

double FactTrainer::pickWeight(const FactState& state, double averageCorrect, quorin::Date now) const {
    return pickWeight(Candidate{&state, config_.isMastered(state)}, averageCorrect, now);
}

// Weight = boost × (baseWeight + weighted difficulty, recency, due score and struggle). Recency is
// the time since last seen over recencyTimeScale, clamped to 0…1, and 1 for a fact never seen.
double FactTrainer::pickWeight(const Candidate& c, double averageCorrect, quorin::Date now) const {
    const FactState& state = *c.state;
    const double recency =
        state.lastSeen ? std::clamp((now - *state.lastSeen) / config_.recencyTimeScale, 0.0, 1.0) : 1.0;
    const double correct = static_cast<double>(state.correct);
    // Facts answered correctly fewer times than the average get up to newFactBoostMax: with
    // average 4, correct 1 and a maximum of 3, boost = 1 + 0.75 × 2 = 2.5.
    const double boost = averageCorrect > 0 && correct < averageCorrect
                             ? 1 + (1 - correct / averageCorrect) * (config_.newFactBoostMax - 1)
                             : 1.0;
    const double difficulty = std::clamp(1 - state.masteryScore, 0.0, 1.0);
    const bool struggling = !c.mastered && state.attempts > config_.minAttemptsForMastery;
    // Lapse term: 0 lapses give 0, one gives 0.5, any other count gives 1.
    const double lapses =
        (state.lapseCount == 0 || state.lapseCount == 1) ? static_cast<double>(state.lapseCount) / 2 : 1.0;
    // Struggle adds 1 for a struggling fact, the lapse term, and 0.5 when the streak is broken
    // after at least one attempt.
    const double struggle = (struggling ? 1.0 : 0.0) + lapses + (state.streak == 0 && state.attempts >= 1 ? 0.5 : 0.0);
    return boost * (config_.baseWeight + config_.difficultyWeight * difficulty + config_.recencyWeight * recency +
                    config_.dueReviewWeight * dueScore(state, c.mastered, now) + config_.struggleWeight * struggle);
}

// Mean correct count over introduced facts, or 0 when there are none; pickWeight then gives no
// boost.
double FactTrainer::averageCorrect() const {
    if (introducedCount_ == 0) return 0;
    double sum = 0;
    forEachIntroduced([&](const FactState& s) { sum += static_cast<double>(s.correct); });
    return sum / static_cast<double>(introducedCount_);
}

// Roulette selection with weights parallel to candidates and returned for logging: r falls between
// 0 and the total, and the first candidate whose running sum passes r wins. Weights 1 and 3 with r
// = 2.5 pick the second. A total that is not positive, zero or NaN included, falls back to a
// uniform pick; nullopt only for no candidates.
std::optional<FactTrainer::FactID> FactTrainer::pickWeighted(const std::vector<Candidate>& candidates,
                                                             double averageCorrect, quorin::Date now,
                                                             std::vector<double>& weights) {
    weights.clear();
    if (candidates.empty()) return std::nullopt;
    weights.reserve(candidates.size());
    double total = 0;
    for (const auto& c : candidates) {
        weights.push_back(pickWeight(c, averageCorrect, now));
        total += weights.back();
    }
    if (!(total > 0)) return candidates[random_->nextBounded(candidates.size())].state->id;
    const double r = random_->doubleInRange(0, total);
    double running = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        running += weights[i];
        if (r < running) return candidates[i].state->id;
    }
    // Reached only if r is not below the final running sum.
    return candidates.back().state->id;
}

// Lists the `limit` heaviest candidates as "AxB:weight:kind", ordered by weight descending with
// ties by a then b; kind is active, masteredDue or masteredFuture.
std::string FactTrainer::topCandidatesSummary(const std::vector<Candidate>& candidates,
                                              const std::vector<double>& weights, quorin::Date now,
                                              std::size_t limit) const {
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t shown = std::min(limit, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](std::size_t l, std::size_t r) {
                          if (weights[l] != weights[r]) return weights[l] > weights[r];
                          const FactID& a = candidates[l].state->id;
                          const FactID& b = candidates[r].state->id;
                          return a.a != b.a ? a.a < b.a : a.b < b.b;
                      });
    std::string out;
    for (std::size_t i = 0; i < shown; ++i) {
        const Candidate& c = candidates[order[i]];
        if (i) out += ',';
        appendFact(out, c.state->id);
        out += ':';
        appendFixed(out, weights[order[i]], 3);
        out += ':';
        if (!c.mastered) out += "active";
        else if (!c.state->nextReviewAt || *c.state->nextReviewAt <= now) out += "masteredDue";
        else out += "masteredFuture";
    }
    return out;
}

// Chooses the next question. If nothing is introduced it first introduces one fact, counted
// against the cap but without asking the gate; nullopt only if nothing is locked either.
std::optional<FactTrainer::FactID> FactTrainer::nextFact(quorin::Date now) {
    if (introducedCount_ == 0) {
        introduceNextLockedFact(true);
        if (introducedCount_ == 0) return std::nullopt;
    }

    using Pool = std::vector<Candidate>;
    // Splits introduced facts into unmastered (active) and mastered, the latter into due (no date
    // or date reached) and future. Candidates hold pointers into the states, which stay valid
    // because nothing is introduced for the rest of the call.
    Pool states, active, mastered, due, future;
    states.reserve(introducedCount_);
    forEachIntroduced([&](const FactState& s) {
        const Candidate c{&s, config_.isMastered(s)};
        states.push_back(c);
        if (!c.mastered) active.push_back(c);
        else {
            mastered.push_back(c);
            if (!s.nextReviewAt || *s.nextReviewAt <= now) due.push_back(c);
            else future.push_back(c);
        }
    });
    auto struggling = [this](const Candidate& c) {
        return !c.mastered && c.state->attempts > config_.minAttemptsForMastery;
    };

    // Most due first; at equal urgency the one seen longest ago.
    std::vector<std::pair<double, Candidate>> dueScored;
    dueScored.reserve(due.size());
    for (const auto& c : due) dueScored.emplace_back(dueScore(*c.state, true, now), c);
    std::stable_sort(dueScored.begin(), dueScored.end(), [](const auto& l, const auto& r) {
        if (l.first != r.first) return l.first > r.first;
        return l.second.state->lastSeen.value_or(kFactTrainerDistantPast) < r.second.state->lastSeen.value_or(kFactTrainerDistantPast);
    });
    Pool dueTop;
    // Only the maxDueReviewCandidates most urgent due facts compete.
    const auto dueLimit = static_cast<std::size_t>(std::max<std::int64_t>(config_.maxDueReviewCandidates, 0));
    for (std::size_t i = 0; i < dueScored.size() && i < dueLimit; ++i) dueTop.push_back(dueScored[i].second);

    Pool pool = active;
    pool.insert(pool.end(), dueTop.begin(), dueTop.end());
    const bool usedFallback = pool.empty();
    const FactState* randomReview = nullptr;
    // With no active or due fact every introduced fact competes; otherwise, with chance
    // randomMasteredReviewChance, one random future fact joins the pool.
    if (pool.empty()) {
        pool = states;
    } else if (!future.empty()) {
        if (random_->unitDouble() < config_.randomMasteredReviewChance) {
            const Candidate& review = future[random_->nextBounded(future.size())];
            randomReview = review.state;
            pool.push_back(review);
        }
    }

    // Yields the range of the last `count` picks, fewer if the history is shorter.
    auto lastRecords = [this](std::int64_t count) {
        const std::size_t n =
            std::min(recentPicks_.size(), static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
        return std::pair{recentPicks_.end() - static_cast<std::ptrdiff_t>(n), recentPicks_.end()};
    };

    const char* rule = "weighted";
    Pool candidates;
    bool easyWin = false;
    // Easy win: when a mastered fact exists, recent accuracy is known and below
    // easyWinAccuracyThreshold, and the last easyWinAfterActiveRun picks were all active facts,
    // only due reviews compete, or all mastered facts if none is due.
    if (!mastered.empty()) {
        const auto status = recentPerformanceStatus();
        if (status.accuracy && *status.accuracy < config_.easyWinAccuracyThreshold &&
            static_cast<std::int64_t>(recentPicks_.size()) >= config_.easyWinAfterActiveRun) {
            auto [from, to] = lastRecords(config_.easyWinAfterActiveRun);
            easyWin = std::all_of(from, to, [](const PickRecord& r) { return r.wasActive; });
        }
    }
    if (easyWin) {
        rule = "easyWin";
        candidates = dueTop.empty() ? mastered : dueTop;
    } else {
        // Once struggling picks in the last struggleWindow reach maxStrugglingInWindow, struggling
        // facts are dropped, unless that would leave nothing.
        auto [from, to] = lastRecords(config_.struggleWindow);
        const auto strugglingPicks = std::count_if(from, to, [](const PickRecord& r) { return r.wasStruggling; });
        if (strugglingPicks < config_.maxStrugglingInWindow) {
            candidates = std::move(pool);
        } else {
            Pool calm;
            for (const auto& c : pool)
                if (!struggling(c)) calm.push_back(c);
            if (!calm.empty()) {
                rule = "struggleCap";
                candidates = std::move(calm);
            } else {
                candidates = std::move(pool);
            }
        }
    }

    // Facts among the last minRepeatGap picks are skipped.
    auto [recentFrom, recentTo] = lastRecords(config_.minRepeatGap);
    auto isRecent = [&](const Candidate& c) {
        return std::any_of(recentFrom, recentTo, [&](const PickRecord& r) { return r.id == c.state->id; });
    };
    Pool spaced;
    spaced.reserve(candidates.size());
    for (const auto& c : candidates)
        if (!isRecent(c)) spaced.push_back(c);
    // If spacing removed everything, up to minRepeatGap mastered facts not picked recently compete
    // instead, the longest unseen first.
    if (spaced.empty()) {
        Pool filler;
        for (const auto& c : mastered)
            if (!isRecent(c)) filler.push_back(c);
        std::stable_sort(filler.begin(), filler.end(), [](const Candidate& l, const Candidate& r) {
            return l.state->lastSeen.value_or(kFactTrainerDistantPast) < r.state->lastSeen.value_or(kFactTrainerDistantPast);
        });
        const auto gap = static_cast<std::size_t>(std::max<std::int64_t>(config_.minRepeatGap, 0));
        if (filler.size() > gap) filler.resize(gap);
        if (!filler.empty()) {
            rule = "spacingFiller";
            spaced = std::move(filler);
        }
    }
    // Still nothing: with at least two candidates and a history, only the immediately previous
    // pick is excluded; otherwise every candidate stays.
    if (spaced.empty()) {
        if (recentPicks_.empty() || candidates.size() < 2) {
            spaced = candidates;
        } else {
            const FactID last = recentPicks_.back().id;
            for (const auto& c : candidates)
                if (c.state->id != last) spaced.push_back(c);
        }
    }

    const double avg = averageCorrect();
    std::vector<double> weights;
    const auto pick = pickWeighted(spaced, avg, now, weights);
    if (!pick) return std::nullopt;
    // Finds the position of the picked id in `spaced` so its weight and flags can be logged.
    std::size_t chosenAt = 0;
    while (spaced[chosenAt].state->id != *pick) ++chosenAt;
    const Candidate chosen = spaced[chosenAt];
    const FactState& state = *chosen.state;

    // History keeps twice the longest of the three windows: windows of 3, 5 and 4 keep 10 picks,
    // dropping the oldest once full.
    const std::size_t keep = static_cast<std::size_t>(
        2 * std::max({config_.minRepeatGap, config_.struggleWindow, config_.easyWinAfterActiveRun, std::int64_t{0}}));
    const std::size_t before = recentPicks_.size();
    recentPicks_.push_back(PickRecord{*pick, !chosen.mastered, struggling(chosen)});
    if (before >= keep) recentPicks_.pop_front();

    auto contains = [&](const Pool& p) {
        return std::any_of(p.begin(), p.end(), [&](const Candidate& c) { return c.state == chosen.state; });
    };
    // Labels where the chosen fact came from, checked in this order; a mastered fact in none of
    // these pools is labelled "unknown".
    const char* source = !chosen.mastered               ? "active"
                         : contains(dueTop)             ? "dueReview"
                         : randomReview == chosen.state ? "randomMasteredReview"
                         : usedFallback                 ? "fallback"
                                                        : "unknown";

    // One "TRAINER nextFact" line records the choice, its rule and weight, the pool sizes and the
    // six heaviest candidates.
    std::string line;
    line.reserve(640);
    line += "TRAINER nextFact chosen=";
    appendFact(line, state.id);
    line += " source=";
    line += source;
    line += " rule=";
    line += rule;
    line += " weight=";
    appendFixed(line, weights[chosenAt], 3);
    line += " mastered=";
    line += boolText(chosen.mastered);
    line += " score=";
    appendFixed(line, state.masteryScore, 3);
    line += " attempts=";
    appendInt(line, state.attempts);
    line += " correct=";
    appendInt(line, state.correct);
    line += " streak=";
    appendInt(line, state.streak);
    appendInterval(line, state, now);
    line += " candidateCount=";
    appendInt(line, static_cast<std::int64_t>(spaced.size()));
    line += " active=";
    appendInt(line, static_cast<std::int64_t>(active.size()));
    line += " dueReview=";
    appendInt(line, static_cast<std::int64_t>(dueTop.size()));
    line += " futureReview=";
    appendInt(line, static_cast<std::int64_t>(future.size()));
    line += " totalIntroduced=";
    appendInt(line, static_cast<std::int64_t>(introducedCount_));
    line += " locked=";
    appendInt(line, static_cast<std::int64_t>(lockedFacts_.size()));
    line += " fallback=";
    line += boolText(usedFallback);
    line += " recent=";
    line += recentPerformanceStatus().summary;
    line += " topCandidates=";
    line += topCandidatesSummary(spaced, weights, now, 6);
    trace("logFactSelection(_:source:rule:candidateStates:activeCount:dueReviewCount:futureReviewCount:"
          "totalIntroducedCount:usedFallback:now:)",
          line);
    return pick;
}

}  // namespace vornabel
