/*
 * Checks how nextFact picks the next question. Active facts and due reviews form a candidate pool,
 * each weighed by pickWeight from mastery, time since last seen and a due or lapse boost, and a
 * draw from the scripted source chooses by weight. Other rules can change the pool or the pick:
 * spacing leaves out the fact just asked, a chance draw may add a mastered review, an easy win
 * follows hard questions when first-try accuracy is low, a struggle cap holds back struggling
 * facts, and a spacing filler falls back on mastered facts. Every pick is logged with its rule,
 * source and top candidates and kept in recentPicks.
 */
#include <gtest/gtest.h>

#include "TrainerTestSupport.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"

using vornabel::FactTrainer;
using vornabel::test::factState;
using vornabel::test::indexDraw;
using vornabel::test::stateWith;
using vornabel::test::TrainerLogCapture;
using vornabel::test::unitDraw;
using FactID = FactTrainer::FactID;
using FactState = FactTrainer::FactState;
using State = FactTrainer::State;
using AR = FactTrainer::AnswerResult;
using quorin::ScriptedRandomSource;

namespace {
// Fixed clock in seconds for every trainer and helper in this file.
constexpr double kFactTrainerSelectionNow = 700000000.0;
const FactTrainer::Config kFactTrainerSelectionConfig;

// Score 0.9, interval 1200 s, seen lastSeenAgo seconds ago and due nextReviewIn seconds from now;
// a negative offset means overdue.
FactState masteredFact(std::int64_t a, std::int64_t b, double nextReviewIn, double lastSeenAgo = 600) {
    FactState s = factState(a, b, 10, 4, 0.9);
    s.reviewInterval = 1200;
    s.lastSeen = kFactTrainerSelectionNow - lastSeenAgo;
    s.nextReviewAt = kFactTrainerSelectionNow + nextReviewIn;
    return s;
}

// Score 0.3, streak 0 and correct set to 3: the shape the struggle cap holds back.
FactState struggling(std::int64_t a, std::int64_t b) {
    FactState s = factState(a, b, 7, 0, 0.3);
    s.correct = 3;
    return s;
}
}  // namespace

// With no saved state, table 5 starts with 8 active facts, each fresh weight 1.2 (0.2 + 0.7 × 1 +
// 0.3 × 1), 9.6 in all. Nothing is mastered, so only the weighted draw is taken.
TEST(FactTrainerSelection, FirstQuestionOfANewExplorerIsAUniformDraw) {
    ScriptedRandomSource random({unitDraw(0.3)});
    FactTrainer t(5, std::nullopt, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    TrainerLogCapture log;
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{1, 1}));  // 0.3 × 9.6 falls in the third weight of 1.2
    EXPECT_EQ(random.drawn(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message,
              "TRAINER nextFact chosen=1x1 source=active rule=weighted weight=1.200 mastered=false score=0.000 "
              "attempts=0 correct=0 streak=0 reviewInterval=none nextReview=none candidateCount=8 active=8 "
              "dueReview=0 futureReview=0 totalIntroduced=8 locked=28 fallback=false recent=recent=n0<8 "
              "topCandidates=0x0:1.200:active,0x1:1.200:active,0x2:1.200:active,1x0:1.200:active,"
              "1x1:1.200:active,1x2:1.200:active");
    EXPECT_EQ(log.lines[0].label,
              "logFactSelection(_:source:rule:candidateStates:activeCount:dueReviewCount:futureReviewCount:"
              "totalIntroducedCount:usedFallback:now:)");
    // The record's third flag is false for this fresh fact and true for the struggling 2x3 in the
    // struggle-cap test.
    EXPECT_EQ(t.recentPicks().back(), (FactTrainer::PickRecord{{1, 1}, true, false}));
}

TEST(FactTrainerSelection, WeightsOfSingleFacts) {
    FactTrainer t(5, stateWith({factState(2, 2, 1, 1, 0.2)}), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow);
    FactState due = factState(4, 4, 10, 4, 0.85);
    due.lastSeen = kFactTrainerSelectionNow - 86400;
    due.nextReviewAt = kFactTrainerSelectionNow - 3600;
    due.reviewInterval = 1200;
    // The due score is 1 + lateness / interval but no more than 3: 3600 s late on 1200 s gives 3,
    // the same as 2400 s.
    EXPECT_DOUBLE_EQ(t.dueScore(due, kFactTrainerSelectionNow), 3);
    // Weight = 0.2 + 0.7 × (1 − score) + 0.3 × min(1, seconds unseen / 180) + 1.4 × due score.
    // Here that is 0.2 + 0.105 + 0.3 + 4.2 = 4.805, with a day unseen counting as the full 0.3.
    EXPECT_NEAR(t.pickWeight(due, 10, kFactTrainerSelectionNow), 4.805, 1e-12);

    const FactState fresh(FactID{3, 3});
    EXPECT_NEAR(t.pickWeight(fresh, 0, kFactTrainerSelectionNow), 1.2, 1e-12);
    EXPECT_NEAR(t.pickWeight(fresh, 4, kFactTrainerSelectionNow), 2.4, 1e-12);  // never right while others are: double weight

    FactState lapsed = struggling(3, 4);
    lapsed.lapseCount = 1;
    lapsed.lastSeen = kFactTrainerSelectionNow - 90;
    // boost 1; 0.2 + 0.7 × 0.7 + 0.3 × 0.5 + 1.5 × (1 + 0.5 + 0.5)
    EXPECT_NEAR(t.pickWeight(lapsed, 3, kFactTrainerSelectionNow), 0.2 + 0.49 + 0.15 + 3.0, 1e-12);

    FactState justDue = masteredFact(4, 5, 0);
    EXPECT_DOUBLE_EQ(t.dueScore(justDue, kFactTrainerSelectionNow), 1);
    EXPECT_DOUBLE_EQ(t.dueScore(masteredFact(4, 5, 10), kFactTrainerSelectionNow), 0);
    EXPECT_DOUBLE_EQ(t.dueScore(masteredFact(4, 5, -600), kFactTrainerSelectionNow), 1.5);
}

// A lone fact is asked every time, since spacing cannot leave out the only candidate.
TEST(FactTrainerSelection, SpacingWithOneAndTwoFacts) {
    ScriptedRandomSource random({unitDraw(0.5)});
    FactTrainer one(2, stateWith({factState(2, 2, 1, 1, 0.2)}), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    EXPECT_EQ(one.nextFact(kFactTrainerSelectionNow), (FactID{2, 2}));
    EXPECT_EQ(one.nextFact(kFactTrainerSelectionNow), (FactID{2, 2}));

    FactTrainer two(2, stateWith({factState(2, 2, 1, 1, 0.2), factState(2, 1, 1, 1, 0.2)}), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow,
                    random);
    const auto first = *two.nextFact(kFactTrainerSelectionNow);
    const auto second = *two.nextFact(kFactTrainerSelectionNow);
    EXPECT_NE(first, second);
    // Both within the last three picks: the one asked last is left out.
    EXPECT_EQ(two.nextFact(kFactTrainerSelectionNow), first);
    EXPECT_EQ(two.nextFact(kFactTrainerSelectionNow), second);
}

// Nine facts are due but the pool holds eight. The pool is ordered most due first, then longest
// unseen, so 5x5 leads, 4x7 down to 4x1 follow and 4x0 is dropped.
TEST(FactTrainerSelection, MostDueReviewsFirstAndOnlyEight) {
    std::vector<FactState> facts;
    FactState overdue = masteredFact(5, 5, -2400, 100);  // twice its interval late: due score 3
    facts.push_back(overdue);
    for (int i = 0; i < 8; ++i) facts.push_back(masteredFact(4, i, 0, 1000.0 * (i + 1)));  // due now; 4x7 seen longest ago
    State s = State::empty();
    for (const auto& f : facts) s.introducedFacts.emplace(f.id, f);

    // Draw 0.0 falls in the first candidate's weight, 0.9999999 in the last.
    ScriptedRandomSource first({unitDraw(0.0)});
    FactTrainer a(8, s, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, first);
    TrainerLogCapture log;
    EXPECT_EQ(a.nextFact(kFactTrainerSelectionNow), (FactID{5, 5}));
    EXPECT_EQ(log.piece("TRAINER nextFact", "dueReview"), "8");
    EXPECT_EQ(log.piece("TRAINER nextFact", "candidateCount"), "8");
    EXPECT_EQ(log.piece("TRAINER nextFact", "source"), "dueReview");
    EXPECT_EQ(log.piece("TRAINER nextFact", "nextReview"), "-2400s");
    EXPECT_EQ(log.piece("TRAINER nextFact", "reviewInterval"), "1200.00s");
    EXPECT_EQ(log.piece("TRAINER nextFact", "weight"), "4.637");  // 0.2 + 0.07 + 0.3 × 100/180 + 1.4 × 3

    // The last of the eight is 4x1; 4x0, seen most recently, is not a candidate.
    ScriptedRandomSource last({unitDraw(0.9999999)});
    FactTrainer b(8, s, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, last);
    EXPECT_EQ(b.nextFact(kFactTrainerSelectionNow), (FactID{4, 1}));
}

// Both mastered facts are due only later and none is active, so the pool falls back to every
// introduced fact.
TEST(FactTrainerSelection, AllReviewsInTheFutureFallBackToEveryFact) {
    ScriptedRandomSource random({unitDraw(0.5)});
    FactTrainer t(5, stateWith({masteredFact(2, 2, 500), masteredFact(3, 3, 900)}), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    TrainerLogCapture log;
    ASSERT_TRUE(t.nextFact(kFactTrainerSelectionNow));
    EXPECT_EQ(random.drawn(), 1u);  // no review chance is drawn
    EXPECT_EQ(log.piece("TRAINER nextFact", "fallback"), "true");
    EXPECT_EQ(log.piece("TRAINER nextFact", "source"), "fallback");
    EXPECT_EQ(log.piece("TRAINER nextFact", "futureReview"), "2");
}

TEST(FactTrainerSelection, RandomMasteredReviewJoinsThePool) {
    const State s = stateWith({factState(2, 2, 1, 1, 0.2), masteredFact(3, 3, 900), masteredFact(4, 4, 900)});
    // Draw 0.1 takes the mastered-review branch and 0.16 below does not, so the review chance lies
    // between them. indexDraw(1, 2) then picks the second mastered fact, 4x4, and the last draw
    // lands on it.
    ScriptedRandomSource random({unitDraw(0.1), indexDraw(1, 2), unitDraw(0.9999999)});
    FactTrainer t(5, s, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    TrainerLogCapture log;
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{4, 4}));
    EXPECT_EQ(log.piece("TRAINER nextFact", "source"), "randomMasteredReview");
    EXPECT_EQ(log.piece("TRAINER nextFact", "candidateCount"), "2");
    EXPECT_EQ(log.piece("TRAINER nextFact", "nextReview"), "+900s");

    // Without the review branch, 2x2 is the only candidate.
    ScriptedRandomSource noReview({unitDraw(0.16), unitDraw(0.9999999)});
    FactTrainer u(5, s, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, noReview);
    EXPECT_EQ(u.nextFact(kFactTrainerSelectionNow), (FactID{2, 2}));
}

// Each pick draws twice: 0.9 declines the mastered review and 0.0 takes the first weighted
// candidate. After two non-mastered picks, the third becomes an easy win on the mastered 4x4, but
// only while first-try accuracy is below 0.8.
TEST(FactTrainerSelection, EasyWinAfterTwoHardQuestions) {
    auto build = [](int wrong) {
        State s = stateWith({factState(2, 2, 1, 1, 0.2), factState(2, 3, 1, 1, 0.2), factState(3, 2, 1, 1, 0.2),
                             masteredFact(4, 4, 900)});
        s.recentFirstTryResults.assign(10, AR::good);
        for (int i = 0; i < wrong; ++i) s.recentFirstTryResults[i] = AR::wrong;
        return s;
    };
    struct Case {
        int wrong;
        const char* rule;
    };
    for (const Case c : {Case{3, "easyWin"}, Case{2, "weighted"}}) {  // accuracy 0.7, then exactly 0.8
        ScriptedRandomSource random({unitDraw(0.9), unitDraw(0.0), unitDraw(0.9), unitDraw(0.0), unitDraw(0.9),
                                     unitDraw(0.0)});
        FactTrainer t(5, build(c.wrong), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
        TrainerLogCapture log;
        ASSERT_TRUE(t.recentPicks().empty());
        (void)t.nextFact(kFactTrainerSelectionNow);
        (void)t.nextFact(kFactTrainerSelectionNow);
        EXPECT_EQ(log.piece("TRAINER nextFact", "rule"), "weighted");
        const auto third = t.nextFact(kFactTrainerSelectionNow);
        EXPECT_EQ(log.piece("TRAINER nextFact", "rule"), c.rule) << c.wrong;
        if (std::string(c.rule) == "easyWin") EXPECT_EQ(third, (FactID{4, 4}));
    }
}

// Table 3 with four facts: after two struggling picks in a row, the third pool holds only the two
// non-struggling facts, and draw 0.0 takes 3x3.
TEST(FactTrainerSelection, StruggleCapHoldsStrugglingFactsBack) {
    ScriptedRandomSource random({unitDraw(0.0), unitDraw(0.0), unitDraw(0.0)});
    FactTrainer t(3, stateWith({struggling(2, 2), struggling(2, 3), factState(3, 3, 1, 1, 0.2), factState(3, 2, 1, 1, 0.2)}),
                  kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    TrainerLogCapture log;
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{2, 2}));
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{2, 3}));
    EXPECT_EQ(t.recentPicks().back(), (FactTrainer::PickRecord{{2, 3}, true, true}));
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{3, 3}));
    EXPECT_EQ(log.piece("TRAINER nextFact", "rule"), "struggleCap");
    EXPECT_EQ(log.piece("TRAINER nextFact", "candidateCount"), "2");

    // Every candidate struggling: the cap gives way.
    ScriptedRandomSource r2({unitDraw(0.0), unitDraw(0.0), unitDraw(0.0)});
    // With only struggling facts, the cap yields and the rule stays weighted.
    FactTrainer all(3, stateWith({struggling(2, 2), struggling(2, 3), struggling(3, 3)}), kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, r2);
    (void)all.nextFact(kFactTrainerSelectionNow);
    (void)all.nextFact(kFactTrainerSelectionNow);
    EXPECT_EQ(all.nextFact(kFactTrainerSelectionNow), (FactID{3, 3}));
    EXPECT_EQ(log.piece("TRAINER nextFact", "rule"), "weighted");
}

// 2x2 was just asked, so spacing leaves no active candidate and the mastered facts fill in,
// longest unseen first. Their weights are 0.27 + 0.3 × min(1, unseen / 180): 0.570 for 5000 s,
// 0.387 for 70 s and 0.353 for 50 s.
TEST(FactTrainerSelection, SpacingFillerUsesTheLongestUnseenMasteredFacts) {
    const State s = stateWith({factState(2, 2, 1, 1, 0.2), masteredFact(3, 3, 900, 50), masteredFact(4, 3, 900, 5000),
                               masteredFact(4, 4, 900, 70)});
    ScriptedRandomSource random({unitDraw(0.9), unitDraw(0.0), unitDraw(0.9), unitDraw(0.0)});
    FactTrainer t(5, s, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    TrainerLogCapture log;
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{2, 2}));
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{4, 3}));  // first of the filler: seen longest ago
    EXPECT_EQ(log.piece("TRAINER nextFact", "rule"), "spacingFiller");
    EXPECT_EQ(log.piece("TRAINER nextFact", "candidateCount"), "3");
    EXPECT_EQ(log.piece("TRAINER nextFact", "source"), "unknown");
    EXPECT_EQ(log.piece("TRAINER nextFact", "topCandidates"),
              "4x3:0.570:masteredFuture,4x4:0.387:masteredFuture,3x3:0.353:masteredFuture");
}

// Eleven picks keep only the latest ten records.
TEST(FactTrainerSelection, PickHistoryKeepsTenRecords) {
    ScriptedRandomSource random({unitDraw(0.42)});
    FactTrainer t(5, std::nullopt, kFactTrainerSelectionConfig, 30, kFactTrainerSelectionNow, random);
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(t.nextFact(kFactTrainerSelectionNow + i));
    EXPECT_EQ(t.recentPicks().size(), 10u);
}

TEST(FactTrainerSelection, IntroducesAFactWhenNoneIsIntroduced) {
    // Every saved fact lies outside the table only after construction filled it,
    // so empty the trainer the only way a mission can: a table of one fact.
    State s = State::empty();
    // Zero initial facts leaves a table-1 trainer with none introduced, so nextFact must introduce
    // 0x0 and count it for this mission.
    FactTrainer::Config none;
    none.initialIntroducedFactCount = 0;
    FactTrainer t(1, s, none, 30, kFactTrainerSelectionNow);
    EXPECT_EQ(t.introducedFactCount(), 0u);
    EXPECT_EQ(t.nextFact(kFactTrainerSelectionNow), (FactID{0, 0}));
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 1);

    FactTrainer::Config tiny = none;
    // Table 0 has only 0x0, which is returned on every call.
    FactTrainer empty(0, s, tiny, 30, kFactTrainerSelectionNow);
    EXPECT_EQ(empty.nextFact(kFactTrainerSelectionNow), (FactID{0, 0}));
    EXPECT_EQ(empty.nextFact(kFactTrainerSelectionNow), (FactID{0, 0}));
}
