/*
 * Tests the fact trainer's saved state as a value: JSON writing, strict JSON reading, equality and
 * hashing, and merging one state into another. The writer stores introducedFacts as one flat array
 * in which each fact's id is followed by its record, sorted by the trainer's list order. The
 * reader fills in absent or null optional members with defaults, clamps or trims some counts, and
 * throws JsonError on any malformed input. The helpers in the anonymous namespace build small
 * states, and several tests copy the worked example and change one field at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

using vornabel::FactTrainer;
using FactID = FactTrainer::FactID;
using FactState = FactTrainer::FactState;
using State = FactTrainer::State;
using AR = FactTrainer::AnswerResult;
using quorin::json::JsonEncodeError;
using quorin::json::JsonError;

namespace {

// Serves as the worked example's lastSeen and appears in the expected JSON written with a trailing
// ".0", so the writer keeps whole doubles visibly floating-point.
constexpr double kJan2025 = 757382400.0;  // 2025-01-01T00:00:00Z

// Later tests spoil this state through begin()->second, lockedFacts[0] and [1] and
// recentFirstTryResults.back(), so it must keep exactly one introduced fact, at least two locked
// ids and a non-empty result list.
State workedExample() {
    State s;
    s.version = 1;
    FactState f(FactID{3, 4});
    f.attempts = 1;
    f.correct = 1;
    f.streak = 1;
    f.masteryScore = 0.2;
    f.lastSeen = kJan2025;
    s.introducedFacts.emplace(f.id, f);
    s.lockedFacts = {{4, 0}, {4, 1}};
    s.averageAnswerTime = 2.5;
    s.answerTimeSamples = 2;
    s.recentFirstTryResults = {AR::good, AR::good};
    return s;
}

// Sets correct equal to attempts, so the merge cases differ only in attempts, lastSeen and score;
// leaving lastSeen empty models a fact that was never dated.
FactState factTrainerStateFact(std::int64_t a, std::int64_t b, std::int64_t attempts, std::optional<double> lastSeen = {},
               double score = 0.5) {
    FactState f(FactID{a, b});
    f.attempts = attempts;
    f.correct = attempts;
    f.masteryScore = score;
    f.lastSeen = lastSeen;
    return f;
}

// insert_or_assign means a later fact with the same id replaces an earlier one rather than being
// dropped.
State withFacts(std::initializer_list<FactState> facts) {
    State s = State::empty();
    for (const auto& f : facts) s.introducedFacts.insert_or_assign(f.id, f);
    return s;
}

}  // namespace

// ---- writing --------------------------------------------------------------

TEST(FactTrainerStateCoding, WritesTheWorkedExampleInMemberOrder) {
    // Members come out in declaration order. reviewInterval and lapseCount are written even at
    // zero, while the absent nextReviewAt is left out entirely. Each fact contributes two array
    // entries: its key, then its full record including a repeated id.
    EXPECT_EQ(workedExample().encoded(),
              R"({"version":1,"introducedFacts":[{"a":3,"b":4},{"id":{"a":3,"b":4},"attempts":1,"correct":1,)"
              R"("streak":1,"masteryScore":0.2,"lastSeen":757382400.0,"reviewInterval":0.0,"lapseCount":0}],)"
              R"("lockedFacts":[{"a":4,"b":0},{"a":4,"b":1}],"averageAnswerTime":2.5,"answerTimeSamples":2,)"
              R"("recentFirstTryResults":["good","good"]})");
}

TEST(FactTrainerStateCoding, WritesDatesOnlyWhenPresentAndPairsInListOrder) {
    State s = State::empty();
    // The four ids are inserted out of list order, so the expected output order can only come from
    // sorting by list order and not from insertion or map order.
    for (FactID id : {FactID{2, 1}, FactID{0, 2}, FactID{1, 0}, FactID{0, 0}}) s.introducedFacts.emplace(id, FactState(id));
    s.introducedFacts.at({2, 1}).nextReviewAt = 12.5;
    const auto j = s.toJson();
    const auto& pairs = j["introducedFacts"];
    // Four facts give eight entries: keys at even indexes, records at odd ones.
    ASSERT_EQ(pairs.size(), 8u);
    // Expected key order 0x0, 1x0, 0x2, 2x1 follows allFacts: grouped by the larger factor, and
    // inside a group the column before the row.
    EXPECT_EQ(pairs[0].dump(), R"({"a":0,"b":0})");
    EXPECT_EQ(pairs[2].dump(), R"({"a":1,"b":0})");
    EXPECT_EQ(pairs[4].dump(), R"({"a":0,"b":2})");
    EXPECT_EQ(pairs[6].dump(), R"({"a":2,"b":1})");
    // pairs[1] is the record of 0x0, whose optional dates are empty; they are omitted rather than
    // written as null.
    EXPECT_FALSE(pairs[1].contains("lastSeen"));
    EXPECT_FALSE(pairs[1].contains("nextReviewAt"));
    // pairs[7] is the record of 2x1, the only fact given a review date.
    EXPECT_EQ(pairs[7]["nextReviewAt"].get<double>(), 12.5);
}

// JSON cannot represent NaN or infinity, so encoding must throw JsonEncodeError instead of
// producing unreadable text. Every optional and non-optional double member is covered.
TEST(FactTrainerStateCoding, WriterRefusesNonFiniteNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // A captureless lambda converts to this function pointer, so the table can be a plain
        // const array.
        void (*spoil)(State&, double);
        double value;
    };
    const Case cases[] = {
        {"score NaN", [](State& s, double v) { s.introducedFacts.begin()->second.masteryScore = v; }, nan},
        {"interval Inf", [](State& s, double v) { s.introducedFacts.begin()->second.reviewInterval = v; }, inf},
        {"lastSeen -Inf", [](State& s, double v) { s.introducedFacts.begin()->second.lastSeen = v; }, -inf},
        {"nextReview NaN", [](State& s, double v) { s.introducedFacts.begin()->second.nextReviewAt = v; }, nan},
        {"average Inf", [](State& s, double v) { s.averageAnswerTime = v; }, inf},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one spoiled value from leaking into the next; begin()
        // is the single fact 3x4.
        State s = workedExample();
        c.spoil(s, c.value);
        EXPECT_THROW((void)s.encoded(), JsonEncodeError) << c.name;
    }
}

// ---- reading --------------------------------------------------------------

TEST(FactTrainerStateCoding, RoundTripsToAnEqualState) {
    State s = workedExample();
    // A second fact with every optional member set and non-default numbers, so the round trip
    // exercises fields the worked example leaves at their defaults.
    FactState g = factTrainerStateFact(7, 8, 12, 100.25, 0.875);
    g.reviewInterval = 1234.5;
    g.nextReviewAt = 99999.125;
    g.lapseCount = 3;
    g.streak = 4;
    s.introducedFacts.emplace(g.id, g);
    s.recentFirstTryResults = {AR::good, AR::slow, AR::wrong};
    // 1000 is the upper bound the reader clamps to, so it survives the round trip unchanged.
    s.answerTimeSamples = 1000;
    // Decoding the encoded text must reproduce every field exactly, including the slow and wrong
    // results and both optional dates.
    const State back = State::decode(s.encoded());
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.hashValue(), s.hashValue());
    // Re-encoding must give identical bytes, so the writer's output depends only on the state's
    // contents and not on the container's iteration order.
    EXPECT_EQ(back.encoded(), s.encoded());
}

TEST(FactTrainerStateCoding, ReadsOptionalMembersWithTheirDefaults) {
    // Only introducedFacts and lockedFacts are required; every other top-level member falls back
    // to zero or empty.
    const State s = State::decode(R"({"introducedFacts":[],"lockedFacts":[{"a":0,"b":0}]})");
    EXPECT_EQ(s.version, 0);
    EXPECT_TRUE(s.introducedFacts.empty());
    EXPECT_EQ(s.lockedFacts, (std::vector<FactID>{{0, 0}}));
    EXPECT_EQ(s.averageAnswerTime, 0);
    EXPECT_EQ(s.answerTimeSamples, 0);
    EXPECT_TRUE(s.recentFirstTryResults.empty());

    // Null reads like an absent member; unknown members are ignored.
    const State n = State::decode(
        R"({"version":null,"introducedFacts":[{"a":1,"b":2},{"id":{"a":1,"b":2},"attempts":2,"correct":1,)"
        R"("streak":0,"masteryScore":1,"lastSeen":null,"reviewInterval":null}],"lockedFacts":[],)"
        R"("averageAnswerTime":null,"recentFirstTryResults":null,"extra":[1,2]})");
    // A null version reads as the default 0, not as an error.
    EXPECT_EQ(n.version, 0);
    const FactState& f = n.introducedFacts.at({1, 2});
    // The integer 1 in the JSON is accepted for a double member.
    EXPECT_EQ(f.masteryScore, 1.0);
    // reviewInterval was null and lapseCount absent; both end up as 0, while the null lastSeen and
    // absent nextReviewAt become empty optionals.
    EXPECT_EQ(f.reviewInterval, 0);
    EXPECT_EQ(f.lapseCount, 0);
    EXPECT_FALSE(f.lastSeen);
    EXPECT_FALSE(f.nextReviewAt);
}

TEST(FactTrainerStateCoding, ClampsSampleCountAndTrimsRecentResults) {
    struct Case {
        std::string samples;
        std::int64_t expected;
    };
    // A negative count would make a later good answer divide by zero.
    for (const Case& c : {Case{"1500", 1000}, Case{"1000", 1000}, Case{"999", 999}, Case{"-3", 0}, Case{"0", 0}}) {
        const State s = State::decode(R"({"introducedFacts":[],"lockedFacts":[],"averageAnswerTime":3.5,)"
                                      R"("answerTimeSamples":)" + c.samples + "}");
        // answerTimeSamples is clamped into 0..1000: 1500 becomes 1000 and -3 becomes 0, while
        // values in range are kept.
        EXPECT_EQ(s.answerTimeSamples, c.expected) << c.samples;
        // Clamping the count does not rescale or reset the stored average.
        EXPECT_EQ(s.averageAnswerTime, 3.5);
    }

    // Builds an array of count results where each index divisible by 5 is "wrong", every other odd
    // index is "good" and every other even index is "slow".
    auto recent = [](int count) {
        std::string arr;
        for (int i = 0; i < count; ++i) arr += std::string(i ? "," : "") + (i % 5 == 0 ? "\"wrong\"" : i % 2 ? "\"good\"" : "\"slow\"");
        return State::decode(R"({"introducedFacts":[],"lockedFacts":[],"recentFirstTryResults":[)" + arr + "]}")
            .recentFirstTryResults;
    };
    const auto all25 = recent(25);
    // Only the newest 20 results are kept, so 25 entries lose indexes 0 to 4 and keep 5 to 24:
    // index 5 is wrong, 6 is slow and 24 is slow.
    ASSERT_EQ(all25.size(), 20u);
    EXPECT_EQ(all25.front(), AR::wrong);  // element 5 of 25
    EXPECT_EQ(all25[1], AR::slow);        // element 6
    EXPECT_EQ(all25.back(), AR::slow);    // element 24
    EXPECT_EQ(recent(20).size(), 20u);
    // Three entries are below the limit and keep their order: index 0 wrong, 1 good, 2 slow.
    EXPECT_EQ(recent(3), (std::vector<AR>{AR::wrong, AR::good, AR::slow}));
}

TEST(FactTrainerStateCoding, PairsReadFirstToLastAndTheKeyDecides) {
    // The key 2x3 appears twice, so the second pair, whose record carries id 9x9, replaces the
    // first.
    const State s = State::decode(
        R"({"introducedFacts":[{"a":2,"b":3},{"id":{"a":2,"b":3},"attempts":1,"correct":1,"streak":1,"masteryScore":0.2},)"
        R"({"a":2,"b":3},{"id":{"a":9,"b":9},"attempts":5,"correct":4,"streak":2,"masteryScore":0.6}],"lockedFacts":[]})");
    ASSERT_EQ(s.introducedFacts.size(), 1u);
    const FactState& f = s.introducedFacts.at({2, 3});
    // Five attempts come from the second record, which shows that reading is last-wins.
    EXPECT_EQ(f.attempts, 5);
    EXPECT_EQ(f.id, (FactID{9, 9}));  // carried as read; only the key places it
}

// Every case must throw JsonError. This covers bad syntax, wrong top-level types, missing required
// members, an unpaired key, non-exact result texts, fractional or textual numbers, integers beyond
// the 64-bit range, incomplete ids and factors outside 0..20.
TEST(FactTrainerStateCoding, RejectsMalformedStates) {
    const std::string goodFact = R"({"id":{"a":1,"b":1},"attempts":1,"correct":1,"streak":1,"masteryScore":0.2})";
    auto withFact = [&](const std::string& f) {
        // Wraps a candidate record after the key 1x1, so each fact-level case differs from
        // goodFact in exactly one member.
        return R"({"introducedFacts":[{"a":1,"b":1},)" + f + R"(],"lockedFacts":[]})";
    };
    struct Case {
        const char* name;
        std::string json;
    };
    const Case cases[] = {
        {"not an object", "[]"},
        {"not JSON", "{"},
        {"empty bytes", ""},
        {"no introducedFacts", R"({"lockedFacts":[]})"},
        {"null introducedFacts", R"({"introducedFacts":null,"lockedFacts":[]})"},
        {"no lockedFacts", R"({"introducedFacts":[]})"},
        {"odd pair array", R"({"introducedFacts":[{"a":1,"b":1},)" + goodFact + R"(,{"a":2,"b":2}],"lockedFacts":[]})"},
        {"introducedFacts object", R"({"introducedFacts":{},"lockedFacts":[]})"},
        {"capitalised result", R"({"introducedFacts":[],"lockedFacts":[],"recentFirstTryResults":["Good"]})"},
        {"padded result", R"({"introducedFacts":[],"lockedFacts":[],"recentFirstTryResults":["good "]})"},
        {"fractional attempts", withFact(R"({"id":{"a":1,"b":1},"attempts":1.5,"correct":1,"streak":1,"masteryScore":0.2})")},
        {"text score", withFact(R"({"id":{"a":1,"b":1},"attempts":1,"correct":1,"streak":1,"masteryScore":"0.2"})")},
        {"missing streak", withFact(R"({"id":{"a":1,"b":1},"attempts":1,"correct":1,"masteryScore":0.2})")},
        {"missing id", withFact(R"({"attempts":1,"correct":1,"streak":1,"masteryScore":0.2})")},
        {"fractional lapses", withFact(R"({"id":{"a":1,"b":1},"attempts":1,"correct":1,"streak":1,"masteryScore":0.2,"lapseCount":0.5})")},
        {"text version", R"({"version":"1","introducedFacts":[],"lockedFacts":[]})"},
        {"fractional samples", R"({"introducedFacts":[],"lockedFacts":[],"answerTimeSamples":2.5})"},
        {"integer out of range", R"({"introducedFacts":[],"lockedFacts":[],"answerTimeSamples":1e19})"},
        {"locked id missing b", R"({"introducedFacts":[],"lockedFacts":[{"a":1}]})"},
        // No table goes beyond 20: a larger or negative factor is a damaged or hostile file.
        {"factor above 20", R"({"introducedFacts":[],"lockedFacts":[{"a":21,"b":0}]})"},
        {"negative factor", R"({"introducedFacts":[{"a":-1,"b":0},)" + goodFact + R"(],"lockedFacts":[]})"},
        {"huge factor in id", withFact(R"({"id":{"a":1000000,"b":1},"attempts":1,"correct":1,"streak":1,"masteryScore":0.2})")},
    };
    for (const auto& c : cases) EXPECT_THROW((void)State::decode(c.json), JsonError) << c.name;
    // The unspoiled record must decode, which shows that each failure above comes from its one
    // changed member.
    EXPECT_NO_THROW((void)State::decode(withFact(goodFact)));
    // A factor of exactly 20 is accepted, so the 0..20 bound is inclusive.
    EXPECT_NO_THROW((void)State::decode(R"({"introducedFacts":[],"lockedFacts":[{"a":20,"b":0}]})"));
}

// ---- equality and hashing -------------------------------------------------

TEST(FactTrainerStateValues, EqualityAndHashingCoverEveryField) {
    const State base = workedExample();
    State reordered;  // same entries inserted in another order
    // reordered starts as a full copy of base and then has its facts replaced, so only the fact
    // map differs from base.
    reordered = base;
    reordered.introducedFacts.clear();
    // Thirty fresh facts with a in 0..5 and b in 0..4, inserted in ascending i; forward gets the
    // same facts in descending i, so equality and hashing must not depend on insertion order.
    for (int i = 0; i < 30; ++i) reordered.introducedFacts.emplace(FactID{i % 6, i / 6}, FactState(FactID{i % 6, i / 6}));
    State forward = reordered;
    forward.introducedFacts.clear();
    for (int i = 29; i >= 0; --i) forward.introducedFacts.emplace(FactID{i % 6, i / 6}, FactState(FactID{i % 6, i / 6}));
    EXPECT_EQ(forward, reordered);
    EXPECT_EQ(forward.hashValue(), reordered.hashValue());

    using Spoil = void (*)(State&);
    // Each spoil changes exactly one field of a copy of base, one per kind of field.
    const Spoil spoils[] = {
        [](State& s) { s.version = 2; },
        [](State& s) { s.introducedFacts.begin()->second.attempts += 1; },
        [](State& s) { s.introducedFacts.begin()->second.lastSeen.reset(); },
        [](State& s) { s.introducedFacts.begin()->second.nextReviewAt = 0.0; },
        [](State& s) { s.introducedFacts.begin()->second.lapseCount = 1; },
        [](State& s) { std::swap(s.lockedFacts[0], s.lockedFacts[1]); },
        [](State& s) { s.averageAnswerTime = 2.6; },
        [](State& s) { s.answerTimeSamples = 3; },
        [](State& s) { s.recentFirstTryResults.back() = AR::slow; },
    };
    // The set deduplicates by equality, so the final size shows that base and all nine spoiled
    // states are pairwise unequal.
    std::unordered_set<State> seen{base};
    for (auto spoil : spoils) {
        State s = base;
        spoil(s);
        EXPECT_NE(s, base);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), std::size(spoils) + 1);

    FactState zero(FactID{1, 1}), negZero(FactID{1, 1});
    // A default fact and one with a score of -0.0 must be equal and hash alike, so the hash has to
    // treat both zeros as the same value.
    negZero.masteryScore = -0.0;
    EXPECT_EQ(zero, negZero);
    EXPECT_EQ(zero.hashValue(), negZero.hashValue());
    // A fact id is an ordered pair: 3x4 and 4x3 are different facts.
    EXPECT_NE((FactID{3, 4}), (FactID{4, 3}));
}

TEST(FactTrainerStateValues, AnswerResultTextsAndFactLogText) {
    // The texts produced by rawText must read back as the same result.
    for (AR r : {AR::good, AR::slow, AR::wrong}) EXPECT_EQ(FactTrainer::answerResultFromRawText(FactTrainer::rawText(r)), r);
    // Parsing is exact: case changes, padding, a trailing newline or an empty string all give an
    // empty optional.
    for (const char* bad : {"Good", " good", "", "WRONG", "slow\n"})
        EXPECT_FALSE(FactTrainer::answerResultFromRawText(bad)) << bad;
    // logText writes an id as its two factors joined by "x", and a missing id as "none".
    EXPECT_EQ(FactTrainer::logText(FactID{12, 7}), "12x7");
    EXPECT_EQ(FactTrainer::logText(std::nullopt), "none");
}

// ---- merging --------------------------------------------------------------

TEST(FactTrainerStateMerge, PicksEachFactWholeFromOneSide) {
    // For a fact present on both sides, the merge keeps one side's whole record and never mixes
    // fields. More attempts win first. On equal attempts a later lastSeen wins, and any date beats
    // no date, even -1e9. Every remaining tie keeps mine.
    struct Case {
        const char* name;
        FactState mine;
        FactState theirs;
        bool takesTheirs;
    };
    const Case cases[] = {
        {"more attempts wins even with a lower score", factTrainerStateFact(2, 3, 5, 10, 0.9), factTrainerStateFact(2, 3, 7, 5, 0.1), true},
        {"fewer attempts loses", factTrainerStateFact(2, 3, 7, 5), factTrainerStateFact(2, 3, 5, 10), false},
        {"equal attempts, later lastSeen wins", factTrainerStateFact(2, 3, 4, 10), factTrainerStateFact(2, 3, 4, 11), true},
        {"equal attempts, equal lastSeen keeps mine", factTrainerStateFact(2, 3, 4, 10, 0.3), factTrainerStateFact(2, 3, 4, 10, 0.7), false},
        {"equal attempts, earlier lastSeen keeps mine", factTrainerStateFact(2, 3, 4, 10), factTrainerStateFact(2, 3, 4, 9), false},
        {"mine without lastSeen loses to a date", factTrainerStateFact(2, 3, 4), factTrainerStateFact(2, 3, 4, -1e9), true},
        {"theirs without lastSeen loses", factTrainerStateFact(2, 3, 4, 10), factTrainerStateFact(2, 3, 4), false},
        {"both without lastSeen keeps mine", factTrainerStateFact(2, 3, 4, {}, 0.1), factTrainerStateFact(2, 3, 4, {}, 0.2), false},
    };
    for (const auto& c : cases) {
        State mine = withFacts({c.mine});
        mine.merged(withFacts({c.theirs}));
        // The whole FactState is compared, so a score or date taken from the losing side would
        // fail the case.
        EXPECT_EQ(mine.introducedFacts.at({2, 3}), c.takesTheirs ? c.theirs : c.mine) << c.name;
    }
}

// Covers the state-level merge rules. New facts are added as they are and shared facts follow the
// attempts rule. The locked list is mine with the other side's introduced facts removed. Average
// time and count are taken from whichever side has more samples, and recent results are taken only
// when mine are empty.
TEST(FactTrainerStateMerge, AddsNewFactsAveragesRecentsAndLockedList) {
    State mine = withFacts({factTrainerStateFact(1, 1, 3)});
    mine.version = 7;
    mine.lockedFacts = {{0, 2}, {1, 2}, {2, 2}};
    mine.averageAnswerTime = 3;
    mine.answerTimeSamples = 10;
    mine.recentFirstTryResults = {AR::slow};

    State other = withFacts({factTrainerStateFact(1, 2, 2, 4.5), factTrainerStateFact(1, 1, 1)});
    other.version = 1;
    other.lockedFacts = {{2, 0}};
    other.averageAnswerTime = 5;
    other.answerTimeSamples = 10;
    other.recentFirstTryResults = {AR::good, AR::good, AR::wrong, AR::good, AR::good};

    State merged = mine;
    merged.merged(other);
    EXPECT_EQ(merged.introducedFacts.at({1, 2}), factTrainerStateFact(1, 2, 2, 4.5));  // added unchanged
    // Mine has 3 attempts and theirs 1, so mine is kept.
    EXPECT_EQ(merged.introducedFacts.at({1, 1}), factTrainerStateFact(1, 1, 3));
    // 1x2 leaves mine's locked list because the other side introduced it; the other side's own
    // locked list 2x0 is not added.
    EXPECT_EQ(merged.lockedFacts, (std::vector<FactID>{{0, 2}, {2, 2}}));  // other's locked list unused
    EXPECT_EQ(merged.averageAnswerTime, 3);                                // equal counts keep mine
    EXPECT_EQ(merged.recentFirstTryResults, std::vector<AR>{AR::slow});
    // The other side's lower version 1 leaves mine at 7.
    EXPECT_EQ(merged.version, 7);

    // With 11 samples against 10, the other side's average 5 and its count replace mine.
    other.answerTimeSamples = 11;
    mine.recentFirstTryResults.clear();
    mine.merged(other);
    EXPECT_EQ(mine.averageAnswerTime, 5);
    EXPECT_EQ(mine.answerTimeSamples, 11);
    // mine's results were cleared, so the other side's five results are taken.
    EXPECT_EQ(mine.recentFirstTryResults.size(), 5u);

    State untouched = workedExample();
    State before = untouched;
    // Merging an empty state must change nothing.
    untouched.merged(State::empty());
    EXPECT_EQ(untouched, before);
}
