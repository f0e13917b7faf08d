/*
 * Tests markComplete, which treats every fact up to a factor as already mastered, and the summary
 * views built from introducedFacts: mastered and introduced counts, completedThrough, and Journey
 * with its texts. mastered and learning build facts on either side of the default mastery rule,
 * and masteredThrough fills a whole table with mastered facts. Facts with a factor beyond the
 * table size must never change a count or a text, and out-of-range table sizes are clamped to
 * 0..20.
 */
#include <gtest/gtest.h>

#include "TrainerTestSupport.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"

using vornabel::FactTrainer;
using vornabel::Journey;
using vornabel::test::factState;
using vornabel::test::stateWith;
using FactID = FactTrainer::FactID;
using FactState = FactTrainer::FactState;
using State = FactTrainer::State;

namespace {
// A fixed "now", so lastSeen and nextReviewAt can be checked exactly.
constexpr double kFactTrainerSummaryNow = 700000000.0;
// A default-constructed config; every test here relies on its default mastery rule.
const FactTrainer::Config kFactTrainerSummaryConfig;

FactState mastered(std::int64_t a, std::int64_t b) { return factState(a, b, 8, 4, 0.9); }
FactState learning(std::int64_t a, std::int64_t b) { return factState(a, b, 2, 1, 0.3); }

// Fills every fact of table n, (n+1) squared of them, with a mastered record.
State masteredThrough(std::int64_t n) {
    State s = State::empty();
    for (const auto& id : FactTrainer::allFacts(n)) s.introducedFacts.emplace(id, mastered(id.a, id.b));
    return s;
}
}  // namespace

// ---- mark complete ----------------------------------------------------------

TEST(FactTrainerMarkComplete, ThroughThreeOnTableFiveFromEmpty) {
    State s = State::empty();
    // From empty, the 16 facts with both factors up to 3 are raised to the minimum mastered
    // record. Four more facts are introduced fresh, giving 20 and leaving 16 of the 36 locked.
    s.markComplete(3, 5, kFactTrainerSummaryConfig, kFactTrainerSummaryNow);
    ASSERT_EQ(s.introducedFacts.size(), 20u);
    for (const auto& id : FactTrainer::allFacts(3)) {
        const FactState& f = s.introducedFacts.at(id);
        EXPECT_EQ(f.attempts, 6);
        EXPECT_EQ(f.correct, 6);
        EXPECT_EQ(f.streak, 3);
        // Raised facts get 6 attempts and 6 correct, streak 3, score 0.81, lastSeen now and a
        // first review 600 after now, which passes isMastered.
        EXPECT_DOUBLE_EQ(f.masteryScore, 0.81);
        EXPECT_EQ(f.lastSeen, kFactTrainerSummaryNow);
        EXPECT_EQ(f.reviewInterval, 600);
        EXPECT_EQ(f.nextReviewAt, kFactTrainerSummaryNow + 600);
        EXPECT_EQ(f.lapseCount, 0);
        EXPECT_TRUE(kFactTrainerSummaryConfig.isMastered(f));
    }
    // The top-up takes the next four locked facts in list order, 0x4 to 3x4, and leaves them as
    // fresh records.
    for (FactID id : {FactID{0, 4}, FactID{1, 4}, FactID{2, 4}, FactID{3, 4}})
        EXPECT_EQ(s.introducedFacts.at(id), FactState(id));
    ASSERT_EQ(s.lockedFacts.size(), 16u);
    // The locked list keeps list order: after 3x4 the group of 4 continues with 4x4 and then the
    // row 4x0, and the last fact of table 5 is 5x4.
    EXPECT_EQ(s.lockedFacts[0], (FactID{4, 4}));
    EXPECT_EQ(s.lockedFacts[1], (FactID{4, 0}));
    EXPECT_EQ(s.lockedFacts.back(), (FactID{5, 4}));
    EXPECT_EQ(FactTrainer::completedThrough(5, kFactTrainerSummaryConfig, s.introducedFacts), 3);
}

// Raising only lifts values. A fact already past the mastered record keeps everything except
// lastSeen, which becomes now.
TEST(FactTrainerMarkComplete, NeverLowersAValue) {
    FactState strong = factState(2, 2, 10, 5, 0.95);
    strong.correct = 9;
    strong.reviewInterval = 86400;
    strong.nextReviewAt = kFactTrainerSummaryNow + 86400;
    strong.lastSeen = kFactTrainerSummaryNow - 50;
    strong.lapseCount = 2;
    FactState weak = factState(1, 2, 2, 0, 0.3);
    weak.correct = 1;
    weak.nextReviewAt = kFactTrainerSummaryNow - 86400;
    State s = stateWith({strong, weak});
    s.averageAnswerTime = 3;
    s.answerTimeSamples = 40;
    s.markComplete(2, 5, kFactTrainerSummaryConfig, kFactTrainerSummaryNow);

    FactState expectStrong = strong;
    expectStrong.lastSeen = kFactTrainerSummaryNow;
    EXPECT_EQ(s.introducedFacts.at({2, 2}), expectStrong);
    const FactState& w = s.introducedFacts.at({1, 2});
    // The weak fact's score, attempts and correct rise to the mastered values 0.81, 6 and 6.
    EXPECT_DOUBLE_EQ(w.masteryScore, 0.81);
    EXPECT_EQ(w.attempts, 6);
    EXPECT_EQ(w.correct, 6);
    // A review date already in the past is not pushed later, so the fact comes up for review at
    // once.
    EXPECT_EQ(w.nextReviewAt, kFactTrainerSummaryNow - 86400);  // due at once
    // The timing statistics are left untouched.
    EXPECT_EQ(s.averageAnswerTime, 3);
    EXPECT_EQ(s.answerTimeSamples, 40);
}

TEST(FactTrainerMarkComplete, ThroughLimitsAndTopUp) {
    struct Case {
        const char* name;
        std::int64_t through;
        std::int64_t maxFactor;
        std::size_t raised;
        std::size_t introduced;
    };
    // Through values below 0 act like 0 and raise only 0x0; a through above the table raises the
    // whole table, 9 facts for table 2; a table size of one million is clamped to 20, so 16 facts
    // are raised, 4 topped up and 441 facts exist in all.
    const Case cases[] = {
        {"through 0", 0, 5, 1, 1 + 4},
        {"negative through", -3, 5, 1, 1 + 4},
        {"through above the table", 9, 2, 9, 9},
        {"hostile table size", 3, 1'000'000, 16, 16 + 4},
    };
    for (const auto& c : cases) {
        State s = State::empty();
        s.markComplete(c.through, c.maxFactor, kFactTrainerSummaryConfig, kFactTrainerSummaryNow);
        std::size_t raised = 0;
        // Fresh facts have no lastSeen, so lastSeen equal to now marks exactly the raised facts.
        for (const auto& [id, f] : s.introducedFacts) raised += f.lastSeen == kFactTrainerSummaryNow ? 1 : 0;
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(s.introducedFacts.size(), c.introduced) << c.name;
        // With no facts outside the table, every fact of the table ends up either introduced or
        // locked.
        EXPECT_EQ(s.introducedFacts.size() + s.lockedFacts.size(),
                  FactTrainer::allFacts(c.maxFactor).size()) << c.name;
    }

    // Four facts already being learned: nothing new. Facts beyond the table stay and are never locked.
    State busy = stateWith({learning(4, 4), learning(4, 5), learning(5, 4), learning(5, 5), learning(9, 9)});
    // Through 1 raises the four facts of table 1. The four learning facts already in the table
    // mean the top-up adds nothing, and 9x9, outside table 5, stays unchanged.
    busy.markComplete(1, 5, kFactTrainerSummaryConfig, kFactTrainerSummaryNow);
    EXPECT_EQ(busy.introducedFacts.size(), 5u + 4u);
    EXPECT_EQ(busy.introducedFacts.at({9, 9}), learning(9, 9));
    EXPECT_EQ(std::count(busy.lockedFacts.begin(), busy.lockedFacts.end(), FactID{9, 9}), 0);
}

// ---- counts and journey -----------------------------------------------------

TEST(FactTrainerSummary, EmptyStateOnTableFive) {
    // Table 5 holds 36 facts. With nothing introduced there is no working factor and no completed
    // factor.
    const State s = State::empty();
    EXPECT_EQ(FactTrainer::masteredCount(5, kFactTrainerSummaryConfig, s.introducedFacts), 0);
    EXPECT_EQ(FactTrainer::introducedCount(5, s.introducedFacts), 0);
    // completedThrough returns an empty optional here, which differs from the 0 returned when only
    // 0x0 is complete.
    EXPECT_FALSE(FactTrainer::completedThrough(5, kFactTrainerSummaryConfig, s.introducedFacts));
    const Journey j(s, 5, kFactTrainerSummaryConfig, false);
    EXPECT_EQ(j.totalFacts, 36);
    EXPECT_FALSE(j.workingOnFactor);
    EXPECT_TRUE(j.completedFactors.empty());
    EXPECT_TRUE(j.masteredFacts.empty());
    EXPECT_EQ(j.shortTitle(), "Ready for launch");
    EXPECT_EQ(j.headline(), "Ready for launch!");
    EXPECT_EQ(j.starsLine(), "0 of 36 stars");
}

TEST(FactTrainerSummary, EverythingCollected) {
    // The last constructor argument reads back as hasFlown.
    const Journey j(masteredThrough(5), 5, kFactTrainerSummaryConfig, true);
    EXPECT_EQ(j.shortTitle(), "All 5 \u00D7 5 stars");
    EXPECT_EQ(j.headline(), "All the stars up to 5 \u00D7 5!");
    EXPECT_EQ(j.starsLine(), "36 of 36 stars \u00B7 all collected");
    // All six factors 0..5 count as completed once every fact is mastered.
    EXPECT_EQ(j.completedFactors, (std::set<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(FactTrainer::completedThrough(5, kFactTrainerSummaryConfig, masteredThrough(5).introducedFacts), 5);
    EXPECT_TRUE(j.hasFlown);
}

TEST(FactTrainerSummary, WorkingOnTheLargestUnmasteredFactor) {
    // Replacing 2x3 with a learning record leaves 15 of the 16 facts mastered, and 4x1 adds a
    // learning fact in the group of 4.
    State s = masteredThrough(3);
    s.introducedFacts.insert_or_assign({2, 3}, learning(2, 3));
    s.introducedFacts.emplace(FactID{4, 1}, learning(4, 1));
    // Beyond the table: changes nothing.
    for (const auto& id : FactTrainer::allFacts(10))
        if (std::max(id.a, id.b) > 5) s.introducedFacts.emplace(id, std::max(id.a, id.b) % 2 ? learning(id.a, id.b) : mastered(id.a, id.b));
    const Journey j(s, 5, kFactTrainerSummaryConfig, true);
    // Both 2x3 and 4x1 are unmastered, and the working factor is 4, the larger one.
    EXPECT_EQ(j.workingOnFactor, 4);
    EXPECT_EQ(j.masteredCount, 15);
    EXPECT_EQ(j.shortTitle(), "Working on the 4s");
    EXPECT_EQ(j.headline(), "Working on the 4s!");
    EXPECT_EQ(j.starsLine(), "15 of 36 stars \u00B7 the 4s are next");
    // 17 is the 16 facts up to 3 plus 4x1, with every fact beyond the table left out.
    EXPECT_EQ(FactTrainer::introducedCount(5, s.introducedFacts), 17);
    // 2x3 is not mastered, so completion stops at 2.
    EXPECT_EQ(FactTrainer::completedThrough(5, kFactTrainerSummaryConfig, s.introducedFacts), 2);
}

TEST(FactTrainerSummary, CompletedThroughAndFactorsNeedWholeRows) {
    State s = masteredThrough(2);
    s.introducedFacts.emplace(FactID{4, 4}, mastered(4, 4));
    s.introducedFacts.emplace(FactID{5, 5}, mastered(5, 5));
    s.introducedFacts.emplace(FactID{3, 1}, learning(3, 1));
    // Mastered 4x4 and 5x5 do not help because 3x1 is unmastered; completedThrough needs every
    // fact with both factors up to n.
    EXPECT_EQ(FactTrainer::completedThrough(5, kFactTrainerSummaryConfig, s.introducedFacts), 2);

    // Factor 3 needs its row and its column.
    State rows = State::empty();
    // Masters the whole row 3xk and column kx3 for k in 0..5, and nothing else, so only factor 3
    // can be complete.
    for (std::int64_t k = 0; k <= 5; ++k) {
        rows.introducedFacts.insert_or_assign({3, k}, mastered(3, k));
        rows.introducedFacts.insert_or_assign({k, 3}, mastered(k, 3));
    }
    EXPECT_EQ(Journey(rows, 5, kFactTrainerSummaryConfig, true).completedFactors, std::set<std::int64_t>{3});
    rows.introducedFacts.insert_or_assign({5, 3}, learning(5, 3));
    // One unmastered fact in the column, 5x3, removes factor 3.
    EXPECT_TRUE(Journey(rows, 5, kFactTrainerSummaryConfig, true).completedFactors.empty());

    // Rule facts mastered by their own rule count everywhere.
    const State rule = stateWith({factState(0, 0, 3, 3, 0.488)});
    EXPECT_EQ(FactTrainer::completedThrough(0, kFactTrainerSummaryConfig, rule.introducedFacts), 0);
    EXPECT_EQ(Journey(rule, 0, kFactTrainerSummaryConfig, true).shortTitle(), "All 0 \u00D7 0 stars");
}

TEST(FactTrainerSummary, NegativeTableSizeMeansOnlyZeroTimesZero) {
    const State s = stateWith({learning(0, 0), mastered(1, 1)});
    // A table size of -3 is clamped to 0, so only 0x0 counts. The mastered 1x1 lies outside and is
    // ignored, and the learning 0x0 makes the 0s the working factor.
    const Journey j(s, -3, kFactTrainerSummaryConfig, false);
    EXPECT_EQ(j.maxFactor, 0);
    EXPECT_EQ(j.totalFacts, 1);
    EXPECT_EQ(j.workingOnFactor, 0);
    EXPECT_EQ(j.starsLine(), "0 of 1 stars \u00B7 the 0s are next");
    EXPECT_EQ(FactTrainer::introducedCount(-3, s.introducedFacts), 1);
    EXPECT_EQ(FactTrainer::masteredCount(-3, kFactTrainerSummaryConfig, s.introducedFacts), 0);
}
