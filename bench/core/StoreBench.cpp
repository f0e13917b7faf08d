// The store at a realistic size: 50 explorers, each with 300 missions and
// 3,000 wallet entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Vornabel/Model/Store/VLProfileExport.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace {

using namespace vornabel;

// Together: 50 × 300 = 15,000 missions and 50 × 3,000 = 150,000 wallet entries.
constexpr int kExplorers = 50;
constexpr int kMissions = 300;
constexpr int kEntries = 3000;

// Every fact from 0 × 0 to 12 × 12, 169 in all, with identical mastered-looking values.
FactTrainer::State trainedState() {
    auto s = FactTrainer::State::empty();
    for (std::int64_t a = 0; a <= 12; ++a)
        for (std::int64_t b = 0; b <= 12; ++b) {
            FactTrainer::FactState f(FactTrainer::FactID{a, b});
            f.attempts = 8;
            f.correct = 7;
            f.streak = 3;
            f.masteryScore = 0.83;
            f.lastSeen = 1000;
            f.reviewInterval = 3600;
            f.nextReviewAt = 4600;
            s.introducedFacts.emplace(f.id, f);
        }
    s.averageAnswerTime = 3.2;
    s.answerTimeSamples = 800;
    return s;
}

// n picks the star and level: n = 25 gives star "1x4" and level 0, and n = 299 gives level 9.
WalletEntry::Detail earnedDetail(int n) {
    using Kind = CoinRules::Line::Kind;
    WalletEntry::Detail d;
    d.lines = {{Kind::firstTry, 18, 180, {}}, {Kind::retry, 2, 4, {}}, {Kind::landing, 20, 60, {}},
               {Kind::newStars, 1, 100, {}}, {Kind::daily, 1, 100, {}}, {Kind::trophy, 1, 50, {"perfect"}}};
    d.knownStars = {std::to_string(n % 12) + "x" + std::to_string(n % 7)};
    d.newStars = d.knownStars;
    d.level = n / 30;
    d.trophies = {{"perfect", 50}};
    d.trophyHistory = {{"perfect", n}};
    d.explorer = "rocket";
    d.trophyVersion = 2;
    return d;
}

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<ModelContainer> container;
    std::vector<Profile> explorers;

    // mkdtemp creates a fresh unique directory from the template; failing that, the process
    // aborts, as there is nowhere to put the store.
    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vornabel-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        container = std::make_unique<ModelContainer>(dir / "default.store");
        auto& ctx = container->mainContext();
        const auto state = trainedState();
        // Everything is inserted inside one transaction.
        ctx.transaction([&] {
            for (int p = 0; p < kExplorers; ++p) {
                Profile profile;
                profile.id = quorin::Uuid::random();
                profile.name = "Explorer " + std::to_string(p);
                profile.avatarSymbolName = "rocket";
                profile.maxFactor = 12;
                profile.save(ctx);
                Progress{quorin::Uuid::random(), profile.id, 0.6, state, 6000, 36000, kMissions, 0.9}.save(ctx);
                Loadout{quorin::Uuid::random(), profile.id, {{"ring", "ring.gold"}, {"trail", "trail.comet"}},
                        "planet.ice", 100}
                    .save(ctx, false);
                std::vector<quorin::Uuid> missionIds;
                for (int m = 0; m < kMissions; ++m) {
                    Mission mission{quorin::Uuid::random(), profile.id, "*", 1000.0 + m * 100, 20, 40, 20, 180, 0.9};
                    mission.insert(ctx);
                    missionIds.push_back(mission.id);
                }
                for (int e = 0; e < kEntries; ++e) {
                    WalletEntry entry{quorin::Uuid::random(), profile.id, std::nullopt, WalletEntry::Kind::bought,
                                      "fun.popper", 30, 1, 1000.0 + e * 10, {}};
                    // e / 10 runs from 0 to 299 across the earned entries, matching the 300
                    // mission ids one to one.
                    if (e % 10 == 0) {  // one earned entry per mission
                        entry.kind = WalletEntry::Kind::earned;
                        entry.missionId = missionIds[static_cast<std::size_t>(e / 10)];
                        entry.itemID = "";
                        entry.coins = 494;
                        entry.detail = earnedDetail(e / 10);
                    } else if (e % 3 == 0) {
                        entry.kind = WalletEntry::Kind::used;
                        entry.detail.consumable = true;
                    }
                    (void)entry.insert(ctx);
                }
                explorers.push_back(profile);
            }
        });
    }

    // The container is released before its directory is removed, and the error_code overload keeps
    // a failed removal from throwing.
    ~Fixture() {
        container.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Built once, inside the setup of whichever benchmark asks first and outside its timed loop,
    // then shared and changed by all of them.
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
};

// Missions, entries, progress and loadout go before the profile they belong to.
void removeExplorer(const Profile& p, StoreContext& ctx) {
    for (const auto& m : MissionRecord::fetch(p.id, ctx)) ctx.remove(m);
    for (const auto& e : WalletEntryRecord::fetch(p.id, ctx)) ctx.remove(e);
    ProgressRecord::deleteAll(p.id, ctx);
    LoadoutRecord::deleteAll(p.id, ctx);
    p.remove(ctx);
}

void BM_FetchOneExplorersWalletEntries(benchmark::State& state) {
    auto& f = Fixture::shared();
    auto& ctx = f.container->mainContext();
    std::size_t i = 0;
    for (auto _ : state) {
        // Explorers are taken in turn, i modulo 50.
        auto entries = WalletEntry::entries(f.explorers[i++ % f.explorers.size()].id, ctx);
        // The count holds only while the other benchmarks undo what they add, as the insert and
        // export benchmarks do after their loops.
        if (entries.size() != kEntries) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(entries);
    }
}
void BM_FetchOneExplorersWalletRecords(benchmark::State& state) {
    auto& f = Fixture::shared();
    auto& ctx = f.container->mainContext();
    std::size_t i = 0;
    for (auto _ : state) {
        auto records = WalletEntryRecord::fetch(f.explorers[i++ % f.explorers.size()].id, ctx);
        benchmark::DoNotOptimize(records);
    }
}
// Registered before the entries benchmark, so it runs first.
BENCHMARK(BM_FetchOneExplorersWalletRecords)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_FetchOneExplorersWalletEntries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InsertAndSaveOneWalletEntry(benchmark::State& state) {
    auto& f = Fixture::shared();
    auto& ctx = f.container->mainContext();
    const auto& who = f.explorers.front();
    std::vector<WalletEntryRecord> added;
    for (auto _ : state) {
        WalletEntry entry{quorin::Uuid::random(), who.id, std::nullopt, WalletEntry::Kind::bought, "ring.gold", 250, 1,
                          900000, {}};
        // Every record is kept so the loop's additions can be removed afterwards; until then the
        // first explorer's entry count grows by one per iteration.
        added.push_back(entry.insert(ctx));
        ctx.save();
    }
    // Cleanup runs after the loop, outside the timing.
    for (const auto& r : added) ctx.remove(r);
    ctx.save();
}
BENCHMARK(BM_InsertAndSaveOneWalletEntry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ExportAndImportOneExplorer(benchmark::State& state) {
    auto& f = Fixture::shared();
    auto& ctx = f.container->mainContext();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& who = f.explorers[i++ % f.explorers.size()];
        // A full round trip: gather, write to text, read back and import, which adds a second
        // explorer to the store.
        const std::string file = ProfileExportDocument{ProfileExportBundle::gather(who, ctx)}.fileContents();
        const Profile imported = ProfileExportDocument::read(file).bundle.importProfile(ctx);
        // The imported copy is removed untimed, bringing the store back to 50 explorers.
        state.PauseTiming();
        removeExplorer(imported, ctx);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportAndImportOneExplorer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up with a full store, including the page check that refuses a damaged file.
void BM_OpenFullStore(benchmark::State& state) {
    auto& f = Fixture::shared();
    for (auto _ : state) {
        // A second container opens the same file while the shared one still holds it open.
        ModelContainer again(f.dir / "default.store");
        benchmark::DoNotOptimize(again.file());
    }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
