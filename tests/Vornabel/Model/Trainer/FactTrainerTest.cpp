/*
 * Tests the fact trainer's rules and its life cycle. This covers the config's mastery rule and its
 * estimate of answers still needed, plus the ordering and clamping of allFacts. Construction is
 * tested for the starting introductions, exact log lines, the per-mission new-fact cap, dormant
 * facts, schedule repair and hostile table sizes. Introduction is tested through the new-fact
 * gate, which reports why it allows or blocks a new fact, and through the recent performance
 * summary. TrainerLogCapture collects each log line with its message, a label naming the logging
 * method and the full text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TrainerTestSupport.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

using vornabel::FactTrainer;
using vornabel::test::factState;
using vornabel::test::stateWith;
using vornabel::test::TrainerLogCapture;
using FactID = FactTrainer::FactID;
using FactState = FactTrainer::FactState;
using State = FactTrainer::State;
using AR = FactTrainer::AnswerResult;

namespace {
// A fixed "now", so schedule values can be checked exactly.
constexpr double kFactTrainerNow = 700000000.0;
const FactTrainer::Config kFactTrainerConfig;
}  // namespace

// ---- mastery rule -----------------------------------------------------------

TEST(FactTrainerConfig, MasteryRuleAndAnswersStillNeeded) {
    struct Case {
        const char* name;
        FactState state;
        bool mastered;
        std::int64_t needed;
    };
    // A normal fact needs at least 6 attempts, a streak of 3 and a score of 0.8; each threshold
    // met exactly passes, and any one short needs one more answer. The facts with a factor of 0 or
    // 1 here start at 3 answers needed instead of 8, and 3 good answers with score 0.488 master
    // 1x6. The 0x5 case has 6 attempts, streak 3 and score 0.44 but is still not mastered. A NaN
    // score is never mastered and needs 1.
    const Case cases[] = {
        {"fresh 4x7", factState(4, 7, 0, 0, 0), false, 8},
        {"fresh rule fact 0x9", factState(0, 9, 0, 0, 0), false, 3},
        {"fresh rule fact 1x6", factState(1, 6, 0, 0, 0), false, 3},
        {"1x6 after three good answers", factState(1, 6, 3, 3, 0.488), true, 0},
        {"1x1 low score", factState(1, 1, 10, 3, 0.3), false, 2},
        {"4x7 at the thresholds", factState(4, 7, 6, 3, 0.8), true, 0},
        {"4x7 streak 2", factState(4, 7, 6, 2, 0.8), false, 1},
        {"4x7 five attempts", factState(4, 7, 5, 3, 0.9), false, 1},
        {"rule fact passes the normal rule", factState(0, 5, 6, 3, 0.44), false, 1},
        {"NaN score", factState(4, 7, 9, 9, std::nan("")), false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kFactTrainerConfig.isMastered(c.state), c.mastered) << c.name;
        EXPECT_EQ(kFactTrainerConfig.answersToMaster(c.state), c.needed) << c.name;
    }
    FactTrainer::Config unreachable;
    unreachable.masteryScoreThreshold = 1.5;
    // A threshold the score can never reach yields 50, so the estimate stays bounded.
    EXPECT_EQ(unreachable.answersToMaster(factState(4, 7, 0, 0, 0)), 50);
}

// ---- fact list --------------------------------------------------------------

TEST(FactTrainerFacts, AllFactsComeGroupedByTheLargerFactor) {
    // Each group k lists 0xk to kxk, then kx0 to kx(k-1), and the groups run in increasing k.
    EXPECT_EQ(FactTrainer::allFacts(2), (std::vector<FactID>{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 2},
                                                              {2, 0}, {2, 1}}));
    // Table 20 has 21 times 21 facts.
    EXPECT_EQ(FactTrainer::allFacts(20).size(), 441u);
    const auto list = FactTrainer::allFacts(20);
    // listOrderLess must agree strictly with the order allFacts produces, pair by pair.
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(FactTrainer::listOrderLess(list[i - 1], list[i]));
    // Out-of-range table sizes are kept to the game's tables.
    EXPECT_EQ(FactTrainer::allFacts(-4), (std::vector<FactID>{{0, 0}}));
    EXPECT_EQ(FactTrainer::allFacts(1'000'000'000).size(), 441u);
}

// ---- construction -----------------------------------------------------------

TEST(FactTrainerConstruction, NewExplorerGetsEightFactsAndExactLogLines) {
    TrainerLogCapture log;
    // A new explorer on table 5 with a 30-question mission and no saved state.
    FactTrainer t(5, std::nullopt, kFactTrainerConfig, 30, kFactTrainerNow);
    std::vector<FactID> introduced;
    for (const auto& s : t.introducedStates()) introduced.push_back(s.id);
    // The first eight facts in list order are introduced at once, leaving 28 of 36 locked,
    // starting at 2x1.
    EXPECT_EQ(introduced, (std::vector<FactID>{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 2}, {2, 0}}));
    EXPECT_EQ(t.lockedFacts().size(), 28u);
    EXPECT_EQ(t.lockedFacts().front(), (FactID{2, 1}));
    EXPECT_EQ(t.newFactCapThisMission(), 3);
    // Starting introductions are logged with countsTowardMissionLimit=false and leave the mission
    // count at 0.
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 0);

    // Eight introduce lines, one per fact, followed by one init summary line.
    ASSERT_EQ(log.lines.size(), 9u);
    // locked=35 is counted after 0x0 leaves the locked list.
    EXPECT_EQ(log.lines[0].message,
              "TRAINER introduceFact fact=0x0 countsTowardMissionLimit=false introducedThisMission=0/3 active=1 locked=35");
    EXPECT_EQ(log.lines[0].label, "introduceNextLockedFact(countsTowardMissionLimit:)");
    EXPECT_EQ(log.lines[0].full.rfind("[VLFactTrainer.cpp:", 0), 0u);
    EXPECT_EQ(log.lines[7].message,
              "TRAINER introduceFact fact=2x0 countsTowardMissionLimit=false introducedThisMission=0/3 active=8 locked=28");
    EXPECT_EQ(log.lines[8].message,
              "TRAINER init maxFactor=5 introduced=8 dormant=0 mastered=0 active=8 locked=28 newFactCap=3 "
              "recent=recent=n0<8 avgTime=0.00s");
    EXPECT_EQ(log.lines[8].label, "init(maxFactor:existingState:config:missionSize:)");
}

TEST(FactTrainerConstruction, MissionCapGrowsWithMissionSize) {
    struct Case {
        std::optional<std::int64_t> size;
        std::int64_t cap;
    };
    // The cap follows mission size, 50 giving 5 and 100 giving 10, but never goes below 3 for the
    // sizes here; no mission size also gives 3.
    for (const Case& c : {Case{20, 3}, Case{30, 3}, Case{50, 5}, Case{std::nullopt, 3}, Case{100, 10}, Case{1, 3}}) {
        FactTrainer t(5, std::nullopt, kFactTrainerConfig, c.size, kFactTrainerNow);
        EXPECT_EQ(t.newFactCapThisMission(), c.cap) << c.size.value_or(-1);
    }
    FactTrainer::Config noRate;
    noRate.questionsPerNewFact = 0;
    // With questionsPerNewFact at 0, a 7-question mission gets a cap of 7.
    EXPECT_EQ(FactTrainer(5, std::nullopt, noRate, 7, kFactTrainerNow).newFactCapThisMission(), 7);
    noRate.maxNewFactsPerMission = -2;
    // A negative maxNewFactsPerMission with no mission size gives a cap of 0, never a negative
    // one.
    EXPECT_EQ(FactTrainer(5, std::nullopt, noRate, std::nullopt, kFactTrainerNow).newFactCapThisMission(), 0);
}

TEST(FactTrainerConstruction, FactsBeyondTheTableGoDormantAndComeBackOnSave) {
    State saved = stateWith({factState(7, 2, 3, 1, 0.4), factState(3, 3, 2, 1, 0.3), factState(6, 6, 9, 4, 0.9)});
    saved.lockedFacts = {{5, 5}, {0, 0}};  // the saved list is ignored
    saved.recentFirstTryResults.assign(25, AR::good);
    saved.recentFirstTryResults.front() = AR::wrong;
    // 7x2 and 6x6 lie outside table 5 and go dormant, and 3x3 is the only fact in play, so nothing
    // is introduced. The saved locked list is replaced by allFacts minus 3x3, and the 25 recent
    // results are trimmed to 20.
    FactTrainer t(5, saved, kFactTrainerConfig, 30, kFactTrainerNow);

    EXPECT_EQ(t.introducedFactCount(), 1u);
    EXPECT_EQ(t.dormantFacts().size(), 2u);
    const auto expectedLocked = [] {
        auto all = FactTrainer::allFacts(5);
        std::erase(all, FactID{3, 3});
        return all;
    }();
    EXPECT_EQ(t.lockedFacts(), expectedLocked);
    EXPECT_EQ(t.recentFirstTryResults().size(), 20u);

    // Saving puts the dormant facts back unchanged next to the active one and writes version 1.
    const State back = t.savedState();
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.introducedFacts.size(), 3u);
    EXPECT_EQ(back.introducedFacts.at({7, 2}), saved.introducedFacts.at({7, 2}));
    EXPECT_EQ(back.lockedFacts, expectedLocked);
}

TEST(FactTrainerConstruction, StateWithOnlyOutsideFactsStartsLikeANewExplorer) {
    const State saved = stateWith({factState(9, 9, 3, 1, 0.4)});
    FactTrainer t(3, saved, kFactTrainerConfig, 30, kFactTrainerNow);
    // No saved fact lies inside table 3, so the eight starting facts are introduced as for a new
    // explorer, and 9x9 goes dormant.
    EXPECT_EQ(t.introducedFactCount(), 8u);
    EXPECT_EQ(t.dormantFacts().size(), 1u);

    // One fact in play, even mastered: nothing is introduced.
    const State mastered = stateWith({factState(2, 3, 10, 5, 0.95)});
    EXPECT_EQ(FactTrainer(3, mastered, kFactTrainerConfig, 30, kFactTrainerNow).introducedFactCount(), 1u);
}

// A mastered fact with no next review gets interval 600 and a next review 600 after its lastSeen
// (1000 + 600 = 1600), or after now when it was never seen. A mastered fact that already has a
// schedule is kept exactly, and an unmastered fact is left alone even with a negative interval.
TEST(FactTrainerConstruction, RepairsTheScheduleOfMasteredFacts) {
    FactState seen = factState(2, 3, 8, 4, 0.9);
    seen.lastSeen = 1000.0;
    FactState never = factState(3, 2, 8, 4, 0.9);
    FactState scheduled = factState(3, 3, 8, 4, 0.9);
    scheduled.reviewInterval = 50;
    scheduled.nextReviewAt = 77.0;
    FactState learning = factState(2, 2, 2, 1, 0.3);
    learning.reviewInterval = -5;
    FactTrainer t(5, stateWith({seen, never, scheduled, learning}), kFactTrainerConfig, 30, kFactTrainerNow);

    EXPECT_EQ(t.introducedState({2, 3})->reviewInterval, 600);
    EXPECT_EQ(t.introducedState({2, 3})->nextReviewAt, 1600.0);
    EXPECT_EQ(t.introducedState({3, 2})->nextReviewAt, kFactTrainerNow + 600);
    EXPECT_EQ(*t.introducedState({3, 3}), scheduled);
    EXPECT_EQ(*t.introducedState({2, 2}), learning);
}

TEST(FactTrainerConstruction, HostileTableSizesAreKeptToTheGamesTables) {
    // A table size of five billion is clamped to 20, and the introduced and locked facts together
    // cover all 441 facts.
    FactTrainer big(5'000'000'000LL, std::nullopt, kFactTrainerConfig, 30, kFactTrainerNow);
    EXPECT_EQ(big.maxFactor(), 20);
    EXPECT_EQ(big.lockedFacts().size() + big.introducedFactCount(), 441u);
    FactTrainer negative(-7, std::nullopt, kFactTrainerConfig, 30, kFactTrainerNow);
    EXPECT_EQ(negative.maxFactor(), 0);
    // A table size of -7 becomes 0, whose only fact, 0x0, is introduced.
    EXPECT_EQ(negative.introducedFactCount(), 1u);
}

// ---- introductions and the gate ---------------------------------------------

TEST(FactTrainerIntroduction, SpecificAndNextLockedFacts) {
    TrainerLogCapture log;
    // Table 2 holds 9 facts. Because 0x0 is already in play, nothing is introduced at start, and
    // log.clear() drops the init lines.
    FactTrainer t(2, stateWith({factState(0, 0, 1, 1, 0.2)}), kFactTrainerConfig, 30, kFactTrainerNow);
    log.clear();
    t.introduceFromLocked({2, 1});
    // Introducing 2x1 directly leaves 7 locked and does not count toward the mission cap.
    EXPECT_EQ(log.messages().back(), "TRAINER introduceSpecificFact fact=2x1 active=2 locked=7");
    EXPECT_EQ(log.lines.back().label, "introduceFromLocked(factID:)");
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 0);

    // A fact outside the table is introduced the same way and saved.
    t.introduceFromLocked({9, 4});
    // 9x4 was never locked, so the locked count stays 7 while active rises to 3.
    EXPECT_EQ(log.messages().back(), "TRAINER introduceSpecificFact fact=9x4 active=3 locked=7");
    EXPECT_TRUE(t.savedState().introducedFacts.contains({9, 4}));

    // The next locked fact in list order is 0x1, and passing true counts it against the mission.
    EXPECT_EQ(t.introduceNextLockedFact(true), (FactID{0, 1}));
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 1);
    // Six more introductions empty the locked list.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(t.introduceNextLockedFact(false));
    log.clear();
    // With nothing locked, the call returns an empty optional and logs nothing, and the gate names
    // the empty list as its reason.
    EXPECT_FALSE(t.introduceNextLockedFact(true));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(t.newFactGate().reason, "blocked:noLockedFacts");
}

TEST(FactTrainerIntroduction, GateReasons) {
    auto withRecent = [](std::vector<AR> recent, std::initializer_list<FactState> facts) {
        State s = stateWith(facts);
        s.recentFirstTryResults = std::move(recent);
        return s;
    };
    const auto m = [](std::int64_t a, std::int64_t b) { return factState(a, b, 8, 4, 0.9); };
    const auto l = [](std::int64_t a, std::int64_t b) { return factState(a, b, 1, 1, 0.2); };

    std::vector<AR> good20(20, AR::good);
    // 20 results with 6 slow and 2 wrong: slow counts as accurate, so accuracy is 18/20 = 0.900
    // and the slow rate is 6/20 = 0.300, above the 0.250 limit.
    std::vector<AR> mixed(20, AR::good);
    for (int i = 0; i < 6; ++i) mixed[i] = AR::slow;
    mixed[10] = mixed[11] = AR::wrong;

    struct Case {
        const char* name;
        State state;
        bool allowed;
        std::string reason;
    };
    // Four unmastered facts in play block before the results are considered. Fewer than 8 results
    // block with their count shown. The slow-rate case fails only on slow rate, and 20 good
    // answers with one learning fact are allowed.
    const Case cases[] = {
        {"four active", withRecent(good20, {l(2, 2), l(2, 3), l(3, 2), l(3, 3)}), false, "blocked:active=4/4"},
        {"few results", withRecent(std::vector<AR>(5, AR::good), {m(2, 2), l(2, 3)}), false, "blocked:recent=n5<8"},
        {"slow rate", withRecent(mixed, {m(2, 2), l(2, 3)}), false,
         "blocked:recent=n20 accuracy=0.900 slowRate=0.300 thresholds=0.800/0.250"},
        {"allowed", withRecent(good20, {m(2, 2), l(2, 3)}), true,
         "allowed:recent=n20 accuracy=1.000 slowRate=0.000 thresholds=0.800/0.250"},
    };
    for (const auto& c : cases) {
        FactTrainer t(5, c.state, kFactTrainerConfig, 30, kFactTrainerNow);
        const auto gate = t.newFactGate();
        EXPECT_EQ(gate.allowed, c.allowed) << c.name;
        EXPECT_EQ(gate.reason, c.reason) << c.name;
    }

    // Three counted introductions reach the cap of 3 for a 30-question mission, which then blocks
    // on its own.
    FactTrainer capped(5, withRecent(good20, {m(2, 2)}), kFactTrainerConfig, 30, kFactTrainerNow);
    for (int i = 0; i < 3; ++i) capped.introduceNextLockedFact(true);
    EXPECT_EQ(capped.newFactGate().reason, "blocked:missionNewFactCap=3/3");
}

TEST(FactTrainerIntroduction, RecentStatusCountsSlowAsAccurate) {
    // 8 results with one wrong give accuracy 7/8 = 0.875 and two slow give a slow rate of 2/8 =
    // 0.25.
    State s = stateWith({factState(2, 2, 1, 1, 0.2)});
    s.recentFirstTryResults = {AR::good, AR::slow, AR::good, AR::wrong, AR::good, AR::good, AR::good, AR::slow};
    FactTrainer t(5, s, kFactTrainerConfig, 30, kFactTrainerNow);
    const auto status = t.recentPerformanceStatus();
    ASSERT_TRUE(status.accuracy);
    EXPECT_DOUBLE_EQ(*status.accuracy, 0.875);
    // A slow rate equal to the 0.25 threshold still allows advancement, so that limit is
    // inclusive.
    EXPECT_TRUE(status.allowsAdvancement);  // slow rate exactly 0.25
    EXPECT_EQ(status.summary, "recent=n8 accuracy=0.875 slowRate=0.250 thresholds=0.800/0.250");
}
