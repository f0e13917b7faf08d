/*
 * Checks how FactTrainer grades one answer and what recordAnswer changes. Each call takes the
 * given answer, the fact, the time taken, a first-try flag and the clock, and returns good, slow
 * or wrong. It then updates that fact's mastery score, streak, lapses and review schedule, plus
 * the mirror fact, the running answer-time average and the window of recent first-try results.
 * Trainers are built from hand-made states through stateWith and withAverage, then read back
 * through introducedState, the accessors and the lines caught by TrainerLogCapture. The expected
 * numbers follow from the blends the cases show; for example, a good first try moves the score a
 * fifth of the way toward 1.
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
// Fixed clock reading in seconds; tests offset answer times and review dates from it, so the
// expected schedules come out exact.
constexpr double kNow = 700000000.0;
// Default-built Config shared by every test here; the mastery rule, slow limit and interval bounds
// behind the expected numbers are its defaults.
const FactTrainer::Config kConfig;

// Overrides the stored running answer time and its sample count. Together they set the slow limit,
// and with ten or fewer samples nothing is graded slow. They are also where the average starts.
State withAverage(State s, double average, std::int64_t samples) {
    s.averageAnswerTime = average;
    s.answerTimeSamples = samples;
    return s;
}
}  // namespace

// Each good first try blends the score a fifth of the way toward 1, so from 0 the score after n
// answers is 1 − 0.8^n: 0.7902848 after seven and 0.83222784 after eight. Only the eighth makes
// the fact mastered, which starts its schedule 1200 s after that answer.
TEST(FactTrainerAnswer, EighthGoodFirstTryMastersAFreshFact) {
    FactTrainer t(9, stateWith({FactState(FactID{4, 7})}), kConfig, 30, kNow);
    double now = kNow;
    for (int i = 1; i <= 7; ++i) {
        now += 60;
        EXPECT_EQ(t.recordAnswer(28, {4, 7}, 2.0, true, now), AR::good);
    }
    // Copied out of the pointer, so the pre-eighth values survive the next update.
    const FactState seventh = *t.introducedState({4, 7});
    EXPECT_NEAR(seventh.masteryScore, 0.7902848, 1e-12);
    EXPECT_FALSE(kConfig.isMastered(seventh));
    // An unmastered fact gets no review date.
    EXPECT_FALSE(seventh.nextReviewAt);

    // Capture starts here so piece reads the eighth answer's line; the score appears with three
    // decimals as before->after.
    TrainerLogCapture log;
    now += 60;
    EXPECT_EQ(t.recordAnswer(28, {4, 7}, 2.0, true, now), AR::good);
    const FactState& s = *t.introducedState({4, 7});
    EXPECT_NEAR(s.masteryScore, 0.83222784, 1e-12);
    EXPECT_EQ(s.attempts, 8);
    EXPECT_EQ(s.streak, 8);
    EXPECT_EQ(s.lapseCount, 0);
    EXPECT_EQ(s.reviewInterval, 1200);
    EXPECT_EQ(s.nextReviewAt, now + 1200);
    EXPECT_EQ(log.piece("TRAINER answer", "mastered"), "true");
    EXPECT_EQ(log.piece("TRAINER answer", "reviewInterval"), "1200.00s");
    EXPECT_EQ(log.piece("TRAINER answer", "nextReview"), "+1200s");
    EXPECT_EQ(log.piece("TRAINER answer", "score"), "0.790->0.832");
}

// A wrong first try on a reviewed fact resets the streak and multiplies the score by 0.9 (0.9 →
// 0.81). It adds one lapse, cuts the interval to 120 s, clears the review date and gives the
// mirror 4x3 nothing.
TEST(FactTrainerAnswer, WrongFirstTryThenCorrectRetry) {
    FactState f = factState(3, 4, 9, 5, 0.9);
    f.lastSeen = kNow - 100;
    f.reviewInterval = 3000;
    f.nextReviewAt = kNow + 500;
    // Average 2.0 over 20 samples turns slow grading on, which the last retry relies on.
    FactTrainer t(5, withAverage(stateWith({f, factState(4, 3, 2, 1, 0.4)}), 2.0, 20), kConfig, 30, kNow);

    EXPECT_EQ(t.recordAnswer(13, {3, 4}, 1.0, true, kNow), AR::wrong);
    const FactState& w = *t.introducedState({3, 4});
    EXPECT_EQ(w.streak, 0);
    EXPECT_NEAR(w.masteryScore, 0.81, 1e-12);
    EXPECT_EQ(w.lapseCount, 1);
    EXPECT_EQ(w.reviewInterval, 120);
    EXPECT_FALSE(w.nextReviewAt);
    // Only first tries enter the recent window.
    EXPECT_EQ(t.recentFirstTryResults(), std::vector<AR>{AR::wrong});
    EXPECT_EQ(t.introducedState({4, 3})->masteryScore, 0.4);  // no mirror credit

    // A retry is scheduled as slow however fast it is; the window stays.
    EXPECT_EQ(t.recordAnswer(12, {3, 4}, 1.0, false, kNow + 5), AR::good);
    const FactState& r = *t.introducedState({3, 4});
    // The retry gets the slow blend, a tenth of the way toward 0.5, though graded good: 0.05 +
    // 0.729 = 0.779.
    EXPECT_NEAR(r.masteryScore, 0.5 * 0.1 + 0.9 * 0.81, 1e-12);
    EXPECT_EQ(r.streak, 0);
    // correct reaches 10 with the retry, while the streak stays at 0.
    EXPECT_EQ(r.correct, 10);
    EXPECT_EQ(r.reviewInterval, 120);  // 120 × 0.75 raised to the least interval
    EXPECT_EQ(t.recentFirstTryResults(), std::vector<AR>{AR::wrong});
    // Retries leave the running average and its sample count alone.
    EXPECT_EQ(t.averageAnswerTime(), 2.0);
    EXPECT_EQ(t.introducedState({4, 3})->masteryScore, 0.4);
    // Too slow a retry is graded slow.
    EXPECT_EQ(t.recordAnswer(12, {3, 4}, 9.0, false, kNow + 9), AR::slow);
}

// At average 2.0 a two-digit product (12) is allowed 4.5 s and a three-digit one (100) 5.0 s, so
// the limit grows 0.5 per extra digit. At average 1.0 the one-digit 9 is still allowed 3.0 s, and
// 0.01 s over any limit is slow. Slow grading starts only at eleven stored samples.
TEST(FactTrainerAnswer, SlowLimitFollowsTheAverageAndTheDigits) {
    struct Case {
        const char* name;
        double average;
        std::int64_t samples;
        FactID fact;
        double duration;
        AR grade;
    };
    const Case cases[] = {
        {"two digits at the limit", 2.0, 20, {3, 4}, 4.5, AR::good},
        {"two digits over the limit", 2.0, 20, {3, 4}, 4.51, AR::slow},
        {"floor of the average", 1.0, 20, {3, 3}, 3.0, AR::good},
        {"over the floored limit", 1.0, 20, {3, 3}, 3.01, AR::slow},
        {"three digits", 2.0, 20, {10, 10}, 5.0, AR::good},
        {"three digits over", 2.0, 20, {10, 10}, 5.01, AR::slow},
        {"ten samples never slow", 1.0, 10, {3, 3}, 60.0, AR::good},
        {"eleven samples", 1.0, 11, {3, 3}, 60.0, AR::slow},
    };
    // Each case gets its own trainer, so average, window and fact start fresh.
    for (const auto& c : cases) {
        FactTrainer t(10, withAverage(stateWith({factState(c.fact.a, c.fact.b, 3, 2, 0.5)}), c.average, c.samples),
                      kConfig, 30, kNow);
        EXPECT_EQ(t.recordAnswer(c.fact.a * c.fact.b, c.fact, c.duration, true, kNow), c.grade) << c.name;
        const FactState& s = *t.introducedState(c.fact);
        // A slow first try keeps the streak at 2 and leaves the average unchanged. It blends the
        // score a tenth toward 0.5, so 0.5 stays 0.5, and it still enters the window as slow.
        if (c.grade == AR::slow) {
            EXPECT_EQ(s.streak, 2) << c.name;
            EXPECT_EQ(t.averageAnswerTime(), c.average) << c.name;
            EXPECT_NEAR(s.masteryScore, 0.1 * 0.5 + 0.9 * 0.5, 1e-12) << c.name;
            EXPECT_EQ(t.recentFirstTryResults().back(), AR::slow) << c.name;
        } else {
            EXPECT_EQ(s.streak, 3) << c.name;
            EXPECT_EQ(t.answerTimeSamples(), c.samples + 1) << c.name;
        }
    }
}

// Below the 1000-sample cap the average is the plain mean: (3 + 5 + 10 + 1 + 30) / 5 = 9.8 over
// five samples.
TEST(FactTrainerAnswer, RunningAverageIsAMeanThenAMovingAverage) {
    FactTrainer t(5, stateWith({FactState(FactID{2, 2})}), kConfig, 30, kNow);
    const double durations[] = {3, 5, 10, 1, 30};
    for (double d : durations) EXPECT_EQ(t.recordAnswer(4, {2, 2}, d, true, kNow), AR::good);
    EXPECT_DOUBLE_EQ(t.averageAnswerTime(), 49.0 / 5);
    EXPECT_EQ(t.answerTimeSamples(), 5);

    // At the cap the count stays 1000 and a new time moves the average by (3 − 2) / 1000, giving
    // 2.001.
    FactTrainer full(5, withAverage(stateWith({FactState(FactID{2, 2})}), 2.0, 1000), kConfig, 30, kNow);
    (void)full.recordAnswer(4, {2, 2}, 3.0, true, kNow);
    EXPECT_DOUBLE_EQ(full.averageAnswerTime(), 2.0 + 1.0 / 1000);
    EXPECT_EQ(full.answerTimeSamples(), 1000);
}

TEST(FactTrainerAnswer, NegativeStoredSampleCountNeverDividesByZero) {
    // A stored count below 0 would make the first good answer divide by zero.
    const State s = State::decode(
        R"({"introducedFacts":[{"a":2,"b":2},{"id":{"a":2,"b":2},"attempts":0,"correct":0,"streak":0,"masteryScore":0}],)"
        R"("lockedFacts":[],"averageAnswerTime":4,"answerTimeSamples":-1})");
    // With the decoded count of −1, the first good answer restarts the mean: the stored 4 is
    // dropped and 2.5 stands alone as one sample.
    FactTrainer t(5, s, kConfig, 30, kNow);
    EXPECT_EQ(t.recordAnswer(4, {2, 2}, 2.5, true, kNow), AR::good);
    EXPECT_EQ(t.averageAnswerTime(), 2.5);
    EXPECT_EQ(t.answerTimeSamples(), 1);
    EXPECT_NO_THROW((void)t.savedState().encoded());

    // The same negative count set directly, with no decode step, must still leave a finite
    // average.
    State inMemory = s;
    inMemory.answerTimeSamples = -1;  // made in code, not read
    FactTrainer u(5, inMemory, kConfig, 30, kNow);
    (void)u.recordAnswer(4, {2, 2}, 2.5, true, kNow);
    EXPECT_TRUE(std::isfinite(u.averageAnswerTime()));
}

// A first try also credits the mirror fact. A good one blends it a tenth toward 1 (0.4 → 0.46), a
// slow one a twentieth toward 0.5 (0.405), and a later try gives nothing. The mirror's attempts
// and lastSeen stay untouched in every case.
TEST(FactTrainerAnswer, MirrorCredit) {
    struct Case {
        const char* name;
        FactID answered;
        std::optional<double> mirrorScore;  // none: the mirror is locked
        bool firstTry;
        double duration;
        double expected;
    };
    const Case cases[] = {
        {"good first try", {6, 7}, 0.4, true, 1.0, 0.46},
        {"slow first try", {6, 7}, 0.4, true, 50.0, 0.05 * 0.5 + 0.95 * 0.4},
        {"later try", {6, 7}, 0.4, false, 1.0, 0.4},
    };
    for (const auto& c : cases) {
        // Average 1.0 over 20 samples makes the 50 s answer slow and the 1 s answer good.
        State s = withAverage(stateWith({factState(6, 7, 3, 1, 0.5), factState(7, 6, 2, 1, *c.mirrorScore)}), 1.0, 20);
        FactTrainer t(8, s, kConfig, 30, kNow);
        TrainerLogCapture log;
        (void)t.recordAnswer(42, c.answered, c.duration, c.firstTry, kNow);
        const FactState& m = *t.introducedState({7, 6});
        EXPECT_NEAR(m.masteryScore, c.expected, 1e-12) << c.name;
        EXPECT_EQ(m.attempts, 2) << c.name;
        EXPECT_FALSE(m.lastSeen) << c.name;
        EXPECT_EQ(log.piece("TRAINER answer", "mirror"), c.firstTry ? "7x6" : "none") << c.name;
    }
    // Square facts have no mirror; a locked mirror is left alone.
    FactTrainer square(8, stateWith({factState(7, 7, 3, 1, 0.5)}), kConfig, 30, kNow);
    TrainerLogCapture log;
    (void)square.recordAnswer(49, {7, 7}, 1.0, true, kNow);
    EXPECT_EQ(log.piece("TRAINER answer", "mirror"), "none");
    // Without 7x6 in the state the mirror stays locked; crediting never introduces it.
    FactTrainer locked(8, stateWith({factState(6, 7, 3, 1, 0.5)}), kConfig, 30, kNow);
    (void)locked.recordAnswer(42, {6, 7}, 1.0, true, kNow);
    EXPECT_FALSE(locked.introducedState({7, 6}));
}

TEST(FactTrainerAnswer, ReviewScheduleOfMasteredFacts) {
    // Stays mastered after a long absence: the whole absence is the base.
    FactState f = factState(5, 6, 12, 4, 0.9);
    f.lastSeen = kNow - 3 * 3600;
    f.reviewInterval = 1200;
    f.nextReviewAt = kNow - 100;
    f.lapseCount = 2;
    FactTrainer t(6, withAverage(stateWith({f}), 2.0, 20), kConfig, 30, kNow);
    // The base is the 10800 s since lastSeen rather than the 1200 s interval, and the good review
    // grows it to 18000 s. It also takes lapseCount from 2 to 1.
    EXPECT_EQ(t.recordAnswer(30, {5, 6}, 1.0, true, kNow), AR::good);
    EXPECT_DOUBLE_EQ(t.introducedState({5, 6})->reviewInterval, 18000);
    EXPECT_EQ(t.introducedState({5, 6})->nextReviewAt, kNow + 18000);
    EXPECT_EQ(t.introducedState({5, 6})->lapseCount, 1);

    // Slow on a mastered fact: 86400 × 0.75 is capped at 600.
    FactState g = factState(5, 5, 12, 4, 0.95);
    g.reviewInterval = 86400;
    g.lastSeen = kNow - 10;
    FactTrainer u(6, withAverage(stateWith({g}), 1.0, 20), kConfig, 30, kNow);
    // Average 1.0 makes 20 s slow; the shortened interval is capped and counted from this answer.
    EXPECT_EQ(u.recordAnswer(25, {5, 5}, 20.0, true, kNow), AR::slow);
    EXPECT_EQ(u.introducedState({5, 5})->reviewInterval, 600);
    EXPECT_EQ(u.introducedState({5, 5})->nextReviewAt, kNow + 600);

    // Long intervals stop at 30 days.
    FactState h = factState(4, 4, 20, 9, 0.99);
    h.reviewInterval = 2000000;
    h.lastSeen = kNow - 10;
    FactTrainer v(6, withAverage(stateWith({h}), 2.0, 20), kConfig, 30, kNow);
    (void)v.recordAnswer(16, {4, 4}, 1.0, true, kNow);
    // 2000000 s grows past the cap and is cut to 2592000 s, thirty days of 86400 s.
    EXPECT_EQ(v.introducedState({4, 4})->reviewInterval, 2592000);
}

// Table 5 gives 36 facts, 9 active and 27 locked once 4x5 is introduced. Answering a locked fact
// logs its introduction before the answer line. newFactsIntroducedThisMission stays 0, so this
// introduction is not counted among the mission's new facts.
TEST(FactTrainerAnswer, AnswerForALockedFactIntroducesItFirst) {
    TrainerLogCapture log;
    FactTrainer t(5, std::nullopt, kConfig, 30, kNow);
    // Drops the construction log so only the two lines of recordAnswer remain.
    log.clear();
    EXPECT_EQ(t.recordAnswer(20, {4, 5}, 2.0, true, kNow), AR::good);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].message, "TRAINER introduceSpecificFact fact=4x5 active=9 locked=27");
    EXPECT_EQ(log.lines[1].message,
              "TRAINER answer fact=4x5 answer=20 expected=20 result=good firstTry=true duration=2.00s tooSlow=false "
              "score=0.000->0.200 attempts=0->1 correct=0->1 streak=0->1 mastered=false reviewInterval=none "
              "nextReview=none lapse=0 mirror=none recent=recent=n1<8 advancement=blocked:active=9/4 introduced=none "
              "active=9 locked=27");
    // The label identifies the answering call, apart from the message text.
    EXPECT_EQ(log.lines[1].label, "recordAnswer(_:for:duration:isFirstTry:now:)");
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 0);
}

// Ten stored good first tries plus this one give eleven results, accuracy 1.000 and slow rate
// 0.000 against thresholds 0.800/0.250. The gate opens and introduces one fact for this mission. A
// wrong answer or a later try skips the gate, and the log says which.
TEST(FactTrainerAnswer, GateAfterAGoodFirstTry) {
    State s = withAverage(stateWith({factState(2, 2, 9, 5, 0.95), factState(2, 3, 1, 1, 0.2)}), 2.0, 20);
    s.recentFirstTryResults.assign(10, AR::good);
    FactTrainer t(5, s, kConfig, 30, kNow);
    TrainerLogCapture log;
    (void)t.recordAnswer(6, {2, 3}, 1.0, true, kNow);
    EXPECT_EQ(log.piece("TRAINER answer", "advancement"), "allowed:recent=n11");
    EXPECT_NE(log.messages("TRAINER answer").back().find(
                  " advancement=allowed:recent=n11 accuracy=1.000 slowRate=0.000 thresholds=0.800/0.250 introduced=0x0 "),
              std::string::npos);
    EXPECT_EQ(t.newFactsIntroducedThisMission(), 1);
    EXPECT_EQ(log.messages("TRAINER introduceFact").size(), 1u);

    (void)t.recordAnswer(7, {2, 3}, 1.0, true, kNow);
    EXPECT_NE(log.messages("TRAINER answer").back().find(" advancement=answer=wrong firstTry=true introduced=none "),
              std::string::npos);
    (void)t.recordAnswer(6, {2, 3}, 1.0, false, kNow);
    EXPECT_NE(log.messages("TRAINER answer").back().find(" advancement=answer=good firstTry=false "), std::string::npos);
}

// The window holds 20, so the wrong answer (5 for 2x2) pushes out the oldest slow and lands at the
// back.
TEST(FactTrainerAnswer, FirstTryWindowKeepsTheLatestTwenty) {
    State s = stateWith({factState(2, 2, 1, 1, 0.2)});
    s.recentFirstTryResults.assign(20, AR::slow);
    FactTrainer t(5, s, kConfig, 30, kNow);
    (void)t.recordAnswer(5, {2, 2}, 1.0, true, kNow);
    ASSERT_EQ(t.recentFirstTryResults().size(), 20u);
    EXPECT_EQ(t.recentFirstTryResults().back(), AR::wrong);
    EXPECT_EQ(t.recentFirstTryResults().front(), AR::slow);
}

// Factors above 20 or below 0 are rejected by both recordAnswer and introduceFromLocked, and no
// state is created for them. 20x20 is accepted although this trainer's table is 10.
TEST(FactTrainerAnswer, AFactOutsideTheGamesTablesIsRefusedSoTheStateAlwaysReadsBack) {
    State handed = stateWith({FactState(FactID{2, 3})});
    handed.introducedFacts.insert_or_assign(FactID{25, 1}, FactState(FactID{25, 1}));  // built in memory only
    FactTrainer t(10, handed, kConfig, 30, kNow);
    const std::vector<FactID> outside = {{21, 3}, {3, 21}, {-1, 2}, {2, -1}, {1000000, 1000000}};
    for (const auto& fact : outside) {
        SCOPED_TRACE(fact.logText());
        EXPECT_THROW((void)t.recordAnswer(0, fact, 2.0, true, kNow), std::invalid_argument);
        EXPECT_THROW(t.introduceFromLocked(fact), std::invalid_argument);
        EXPECT_EQ(t.introducedState(fact), nullptr);
    }
    // Facts of the largest table, also beyond this explorer's own, are kept.
    EXPECT_EQ(t.recordAnswer(400, {20, 20}, 2.0, true, kNow), AR::good);

    // Whatever the trainer saves must decode with the same fact count, including 20x20 and 2x3.
    const State saved = t.savedState();
    State read;
    ASSERT_NO_THROW(read = State::decode(saved.encoded()));
    EXPECT_EQ(read.introducedFacts.size(), saved.introducedFacts.size());
    EXPECT_TRUE(read.introducedFacts.count(FactID{20, 20}));
    EXPECT_TRUE(read.introducedFacts.count(FactID{2, 3}));
}

// Numbers are formatted with every integer digit, never as an exponent or inf.
TEST(FactTrainerAnswer, HugeNumbersAreLoggedWithEveryDigit) {
    FactTrainer t(9, withAverage(stateWith({FactState(FactID{4, 7})}), 1e300, 3), kConfig, 30, kNow);
    TrainerLogCapture log;
    (void)t.recordAnswer(28, {4, 7}, 1e70, true, kNow + 60);
    const std::string duration = log.piece("TRAINER answer", "duration");
    // 1e70 is the double 10000000000000000159…(71 digits); two fraction digits, then the unit.
    EXPECT_EQ(duration.size(), 71u + 4u) << duration;
    EXPECT_EQ(duration.rfind("1000000000000000", 0), 0u) << duration;
    EXPECT_EQ(duration.substr(duration.size() - 4), ".00s");
    EXPECT_EQ(duration.find("inf"), std::string::npos);

    // Built after the capture began, so its init line is the one read: sign, 301 digits and .00s
    // make 306 characters.
    FactTrainer again(9, withAverage(stateWith({FactState(FactID{4, 7})}), -1e300, 3), kConfig, 30, kNow);
    (void)again;
    const std::string average = log.piece("TRAINER init", "avgTime");
    EXPECT_EQ(average.size(), 1u + 301u + 4u) << average;
    EXPECT_EQ(average.rfind("-1000000000000000", 0), 0u) << average;
}
