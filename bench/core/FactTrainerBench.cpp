// One answer and one next-fact choice on a full 20 × 20 table with a long history.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"

namespace {

using vornabel::FactTrainer;

// Adapts SplitMix64 to the trainer's RandomSource, so the trainer's choices repeat exactly from
// the seed on every run.
class SeededSource final : public quorin::RandomSource {
public:
    explicit SeededSource(std::uint64_t seed) : g_(seed) {}
    std::uint64_t next() override { return g_.next(); }

private:
    vornabel::SplitMix64 g_;
};

// A fixed timestamp in seconds; every time in the history is placed relative to it.
constexpr double kNow = 700000000.0;

// Every fact introduced; a mix of mastered (due and future), learning and struggling facts.
FactTrainer::State fullHistory() {
    // Seed 11 makes the history identical on each run; correct is three quarters of attempts
    // rounded down, so 45 attempts give 33 correct, and nextReviewAt lands up to a day either side
    // of kNow, leaving some facts due and some not.
    FactTrainer::State s = FactTrainer::State::empty();
    vornabel::SplitMix64 g(11);
    for (const auto& id : FactTrainer::allFacts(20)) {
        FactTrainer::FactState f(id);
        f.attempts = static_cast<std::int64_t>(g.next(60));
        f.correct = f.attempts * 3 / 4;
        f.streak = static_cast<std::int64_t>(g.next(8));
        f.masteryScore = g.nextDouble(0, 1);
        f.lastSeen = kNow - g.nextDouble(0, 30 * 86400.0);
        f.reviewInterval = g.nextDouble(0, 86400.0);
        f.nextReviewAt = kNow + g.nextDouble(-86400.0, 86400.0);
        f.lapseCount = static_cast<std::int64_t>(g.next(4));
        s.introducedFacts.emplace(id, f);
    }
    s.averageAnswerTime = 3.2;
    s.answerTimeSamples = 1000;
    // Twenty recent first tries, where i = 0, 5, 10 and 15 are slow and the other 16 good.
    for (int i = 0; i < 20; ++i) s.recentFirstTryResults.push_back(i % 5 ? FactTrainer::AnswerResult::good
                                                                          : FactTrainer::AnswerResult::slow);
    return s;
}

// While alive, logging is marked quiet and sent to a sink that drops every line; the destructor
// hands an empty sink back to the logger.
struct DiscardingSink {
    DiscardingSink() {
        setenv("VORNABEL_LOG_QUIET", "1", 1);
        quorin::QuorinLogger::setSink([](quorin::QuorinLogger::Level, const std::string&, const std::string&) {});
    }
    ~DiscardingSink() { quorin::QuorinLogger::setSink({}); }
};

void BM_RecordAnswerFullTable(benchmark::State& state) {
    DiscardingSink sink;
    SeededSource random(5);
    FactTrainer t(20, fullHistory(), FactTrainer::Config{}, 30, kNow, random);
    const auto facts = FactTrainer::allFacts(20);
    std::size_t i = 0;
    double now = kNow;
    for (auto _ : state) {
        // i is incremented here, so below it counts from 1.
        const auto& f = facts[i++ % facts.size()];
        // Each answer comes four seconds after the last.
        now += 4;
        // Every third answer wrong, so wrong, good and gate paths all run.
        const auto answer = i % 3 ? f.a * f.b : f.a * f.b + 1;
        benchmark::DoNotOptimize(t.recordAnswer(answer, f, 2.5, true, now));
    }
}
BENCHMARK(BM_RecordAnswerFullTable)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NextFactFullTable(benchmark::State& state) {
    DiscardingSink sink;
    SeededSource random(6);
    FactTrainer t(20, fullHistory(), FactTrainer::Config{}, 30, kNow, random);
    double now = kNow;
    for (auto _ : state) {
        now += 4;
        benchmark::DoNotOptimize(t.nextFact(now));
    }
}
BENCHMARK(BM_NextFactFullTable)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
