// Flies many missions of a scripted child and checks what must hold after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

using vornabel::FactTrainer;
using vornabel::Journey;
using vornabel::SplitMix64;
using FactID = FactTrainer::FactID;
using State = FactTrainer::State;
using AR = FactTrainer::AnswerResult;

namespace {

// Adapts SplitMix64 to RandomSource, so a fixed seed repeats the same selection draws on every
// run.
class SeededSource final : public quorin::RandomSource {
public:
    explicit SeededSource(std::uint64_t seed) : g_(seed) {}
    std::uint64_t next() override { return g_.next(); }

private:
    SplitMix64 g_;
};

// The child has its own generator, so its answers never shift the trainer's draws.
struct FactTrainerSimulationChild {
    SplitMix64 g;
    // Small tables come easily; larger factors are missed more often.
    bool knows(const FactID& f) {
        // Chance of a right answer: 0.97 − 0.035 × the larger factor, so 0.865 for 3 and 0.27 for
        // 20.
        const double p = 0.97 - 0.035 * static_cast<double>(std::max(f.a, f.b));
        return g.nextDouble(0, 1) < p;
    }
    // Seconds per answer, between 0.8 and 9.0.
    double duration() { return g.nextDouble(0.8, 9.0); }
};

// Runs after every answer. Counters and windows stay within their caps: 0 to 1000 samples, 20
// first tries and 10 picks. Introduced and locked facts split the table, locked facts stay sorted,
// and the saved state round-trips and loads into a Journey.
void checkInvariants(const FactTrainer& t, std::int64_t table, const State& saved) {
    const auto all = FactTrainer::allFacts(table);
    const std::size_t inPlay = all.size();
    ASSERT_LE(t.masteredIntroducedCount(), static_cast<std::int64_t>(inPlay));
    ASSERT_LE(t.newFactsIntroducedThisMission(), t.newFactCapThisMission());
    ASSERT_GE(t.answerTimeSamples(), 0);
    ASSERT_LE(t.answerTimeSamples(), 1000);
    ASSERT_LE(t.recentFirstTryResults().size(), 20u);
    ASSERT_LE(t.recentPicks().size(), 10u);

    // Every fact in play is introduced or locked, exactly once; locked follow list order.
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    for (const auto& s : t.introducedStates()) ASSERT_TRUE(seen.insert({s.id.a, s.id.b}).second);
    for (const auto& id : t.lockedFacts()) ASSERT_TRUE(seen.insert({id.a, id.b}).second);
    // Introduced and locked together hold as many distinct facts as allFacts(table).
    ASSERT_EQ(seen.size(), inPlay);
    ASSERT_TRUE(std::is_sorted(t.lockedFacts().begin(), t.lockedFacts().end(), FactTrainer::listOrderLess));

    // The saved state reads back equal.
    ASSERT_EQ(State::decode(saved.encoded()), saved);
    const Journey j(saved, table, t.config(), true);
    ASSERT_LE(j.masteredCount, j.totalFacts);
}

}  // namespace

// Sixty missions over ten tables, six each, with sizes cycling 10, 20, 30 and 50. Each mission
// loads the previous saved state, and a day passes between missions.
TEST(FactTrainerSimulation, ManyMissionsKeepEveryInvariant) {
    const std::int64_t tables[] = {3, 5, 5, 7, 4, 6, 8, 8, 10, 20};
    const std::int64_t sizes[] = {10, 20, 30, 50};
    SeededSource random(2024);
    FactTrainerSimulationChild child{SplitMix64(77)};
    std::optional<State> saved;
    double now = 700000000.0;
    std::int64_t missions = 0, answers = 0, introducedByGate = 0;

    for (std::int64_t table : tables) {
        for (int round = 0; round < 6; ++round, ++missions) {
            const std::int64_t size = sizes[static_cast<std::size_t>(missions) % std::size(sizes)];
            FactTrainer t(table, saved, FactTrainer::Config{}, size, now, random);
            ASSERT_EQ(t.newFactsIntroducedThisMission(), 0);
            for (std::int64_t q = 0; q < size; ++q) {
                const auto fact = t.nextFact(now);
                ASSERT_TRUE(fact);
                ASSERT_GE(fact->a, 0);
                ASSERT_GE(fact->b, 0);
                ASSERT_LE(fact->a, table);
                ASSERT_LE(fact->b, table);
                // A wrong answer keeps the question until it is answered right.
                bool firstTry = true;
                for (;;) {
                    const bool right = child.knows(*fact);
                    // The clock step and the reported duration are separate draws, so they differ.
                    now += child.duration();
                    // A wrong answer is the product plus one.
                    const auto answer = right ? fact->a * fact->b : fact->a * fact->b + 1;
                    const auto grade = t.recordAnswer(answer, *fact, child.duration(), firstTry, now);
                    ++answers;
                    // Only a wrong answer is graded wrong; slow and good both count as right.
                    ASSERT_EQ(grade == AR::wrong, !right);
                    checkInvariants(t, table, t.savedState());
                    if (right) break;
                    firstTry = false;
                }
                now += 3;
            }
            introducedByGate += t.newFactsIntroducedThisMission();
            saved = t.savedState();
            now += 86400;
        }
    }
    EXPECT_EQ(missions, 60);
    EXPECT_GT(answers, 1500);
    EXPECT_GT(introducedByGate, 0);  // the child advanced
    const Journey j(*saved, 20, FactTrainer::Config{}, true);
    EXPECT_GT(j.masteredCount, 0);
    // Shrinking the table keeps the learning of the larger one.
    FactTrainer small(3, saved, FactTrainer::Config{}, 10, now, random);
    EXPECT_EQ(small.savedState().introducedFacts, saved->introducedFacts);
}
