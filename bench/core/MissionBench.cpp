// The mission's two costs a child could feel: from Return to the next question
// (runner, trainer and log lines, no drawing), and banking a finished mission
// on a store whose explorer already has 3,000 wallet entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "QuorinCore/Platform/Calendar.hpp"
#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"
#include "Vornabel/Model/Looks/VLSplitMix64.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace {

using namespace vornabel;

// Adapts SplitMix64 to RandomSource so the runner's random choices repeat from the seed on every
// run.
class SeededSource final : public quorin::RandomSource {
public:
    explicit SeededSource(std::uint64_t seed) : g_(seed) {}
    std::uint64_t next() override { return g_.next(); }

private:
    SplitMix64 g_;
};

constexpr double kNow = 700000000.0;

// Uses seed 11 like the trainer benchmark's copy but draws no lapse count, so after the first fact
// the two histories differ, and no recent results are filled in.
FactTrainer::State fullHistory() {
    FactTrainer::State s = FactTrainer::State::empty();
    SplitMix64 g(11);
    for (const auto& id : FactTrainer::allFacts(20)) {
        FactTrainer::FactState f(id);
        f.attempts = static_cast<std::int64_t>(g.next(60));
        f.correct = f.attempts * 3 / 4;
        f.streak = static_cast<std::int64_t>(g.next(8));
        f.masteryScore = g.nextDouble(0, 1);
        f.lastSeen = kNow - g.nextDouble(0, 30 * 86400.0);
        f.reviewInterval = g.nextDouble(0, 86400.0);
        f.nextReviewAt = kNow + g.nextDouble(-86400.0, 86400.0);
        s.introducedFacts.emplace(id, f);
    }
    s.averageAnswerTime = 3.2;
    s.answerTimeSamples = 1000;
    return s;
}

struct DiscardingSink {
    DiscardingSink() {
        setenv("VORNABEL_LOG_QUIET", "1", 1);
        quorin::QuorinLogger::setSink([](quorin::QuorinLogger::Level, const std::string&, const std::string&) {});
    }
    ~DiscardingSink() { quorin::QuorinLogger::setSink({}); }
};

// Manual clock and executor, seeded random and fixed calendars; services() hands out pointers into
// this Rig, so it must outlive every MissionRunner given them.
struct Rig {
    quorin::ManualClock clock{kNow};
    quorin::ManualExecutor executor;
    SeededSource random{5};
    quorin::RandomUuidSource uuids;
    quorin::FixedCalendar calendar;
    quorin::FixedCalendar iso = quorin::FixedCalendar::iso8601();
    AppRouter router;

    MissionServices services() {
        MissionServices s;
        s.clock = &clock;
        s.executor = &executor;
        s.random = &random;
        s.uuids = &uuids;
        s.calendar = &calendar;
        s.trophyCalendar = &iso;
        return s;
    }
};

// A fixed id and name keep the stored profile the same on every run.
Profile benchProfile(std::int64_t setSize) {
    Profile p;
    p.id = *quorin::Uuid::parse("11111111-2222-4333-8444-555555555555");
    p.name = "Mia";
    p.avatarSymbolName = "rocket";
    p.setSize = setSize;
    p.maxFactor = 20;
    return p;
}

// One Return: the answer is scored, the coins booked, the feedback timers set
// and the next question chosen. Every fifth answer is wrong.
void BM_ReturnToNextQuestion(benchmark::State& state) {
    DiscardingSink sink;
    // A fixed directory, cleared before and after, so no store from an earlier run is reopened.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vornabel-bench-answer";
    std::filesystem::remove_all(dir);
    Rig rig;
    ModelContainer container(dir / "default.store", StoreOptions{&rig.clock, &rig.uuids});
    const Profile profile = benchProfile(1'000'000'000);
    Progress progress;
    progress.profileId = profile.id;
    progress.trainerState = fullHistory();
    MissionRunner runner(profile, progress, rig.router, {"fun.shield"}, [](Sound) {}, rig.services());
    std::int64_t i = 0;
    for (auto _ : state) {
        // Clock and executor move together, two seconds per answer.
        rig.clock.advance(2);
        rig.executor.advance(2);
        const auto fact = *runner.factID();
        // The prefix increment makes i = 5, 10, 15… the wrong answers, each the product plus one.
        runner.setAnswerText(std::to_string(++i % 5 == 0 ? fact.a * fact.b + 1 : fact.a * fact.b));
        runner.submitAnswer(container.mainContext());
        benchmark::DoNotOptimize(runner.factText());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReturnToNextQuestion)->Repetitions(5)->ReportAggregatesOnly(true);

// Finishing: reads, coins, trophies, and the one transaction that stores it all.
void BM_BankMissionWith3000Entries(benchmark::State& state) {
    DiscardingSink sink;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vornabel-bench-bank";
    std::filesystem::remove_all(dir);
    Rig rig;
    ModelContainer container(dir / "default.store", StoreOptions{&rig.clock, &rig.uuids});
    auto& ctx = container.mainContext();
    const Profile profile = benchProfile(30);
    // The profile is saved first so the progress, missions and entries below belong to a stored
    // explorer.
    profile.save(ctx);
    Progress progress;
    progress.id = quorin::Uuid::random();
    progress.profileId = profile.id;
    progress.trainerState = fullHistory();
    progress.problems = 3000;
    progress.missions = 100;
    progress.save(ctx);
    SplitMix64 g(3);
    // Entries are an hour apart: i = 0 lies 3,000 hours before kNow and i = 2999 one hour before.
    for (int i = 0; i < 3000; ++i) {
        WalletEntry e;
        e.id = quorin::Uuid::random();
        e.profileId = profile.id;
        e.timestamp = kNow - 3000.0 * 3600 + i * 3600.0;
        // By i mod 3 the entries split evenly: 0 earns coins with its own mission (1,000 missions
        // in all), 1 buys the shield for 100 coins, 2 uses one for none.
        if (i % 3 == 0) {
            Mission m{quorin::Uuid::random(), profile.id, "*", e.timestamp, 30, 100, 50, 240, 0.8};
            m.insert(ctx);
            e.kind = WalletEntry::Kind::earned;
            e.missionId = m.id;
            e.coins = 150 + static_cast<std::int64_t>(g.next(200));
            e.detail.lines = {{CoinRules::Line::Kind::firstTry, 24, 240, {}}, {CoinRules::Line::Kind::landing, 30, 90, {}}};
            e.detail.knownStars = {"2x3", "3x2", "4x4"};
            e.detail.trophies = {{"first-flight", 0}};
            e.detail.trophyVersion = 2;
            e.detail.explorer = "rocket";
        } else {
            e.kind = i % 3 == 1 ? WalletEntry::Kind::bought : WalletEntry::Kind::used;
            e.itemID = "fun.shield";
            e.detail.consumable = true;
            e.coins = e.kind == WalletEntry::Kind::bought ? 100 : 0;
        }
        (void)e.insert(ctx);
    }
    ctx.save();

    for (auto _ : state) {
        // Building the runner is left out of the timing; the clock moves ten minutes each time, so
        // each banking happens at a new moment.
        state.PauseTiming();
        rig.clock.advance(600);
        MissionRunner runner(profile, progress, rig.router, {"fun.golden"}, [](Sound) {}, rig.services());
        state.ResumeTiming();
        // What is banked stays in the store, so later iterations run on somewhat more than 3,000
        // entries.
        runner.finishMath(ctx, false);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BankMissionWith3000Entries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
