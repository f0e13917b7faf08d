// A wallet of 20,000 entries built and asked what the shop asks on every load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace {

using vornabel::WalletEntry;

// Fixed bench data (SplitMix64 steps), the same on every run.
struct Mixer {
    std::uint64_t state;
    std::uint64_t operator()() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

// Builds the entries in a repeating pattern of ten by i % 10: six earned, three bought (a look, a
// shine level, a consumable) and one used. Every run gives the same vector because the mixer
// starts from a fixed seed.
std::vector<WalletEntry> makeEntries(std::size_t count) {
    Mixer random{7};
    std::vector<WalletEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        WalletEntry e;
        quorin::Uuid::Bytes bytes{};
        // One draw for each byte, keeping only its low eight bits.
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        e.id = quorin::Uuid(bytes);
        // Timestamps rise by 1000 with the index, so the unchanged vector is already oldest first,
        // as a fetch returns it.
        e.timestamp = 1000.0 * static_cast<double>(i);
        switch (i % 10) {
            case 0: case 1: case 2: case 3: case 4: case 5:
                e.kind = WalletEntry::Kind::earned;
                e.missionId = e.id;
                // Earned coins fall between 150 and 349.
                e.coins = 150 + static_cast<std::int64_t>(random() % 200);
                e.detail.lines = {{vornabel::CoinRules::Line::Kind::firstTry, 12, 120, {}},
                                  {vornabel::CoinRules::Line::Kind::landing, 15, 45, {}}};
                e.detail.knownStars = {"3x4", "4x3", "7x8"};
                break;
            case 6:
                e.kind = WalletEntry::Kind::bought;
                // Here i ends in 6, so i % 400 ends in 6 as well. That gives 40 distinct looks,
                // and "ring.look-17", which run asks about, is not among them.
                e.itemID = "ring.look-" + std::to_string(i % 400);
                e.coins = 300;
                break;
            case 7:
                e.kind = WalletEntry::Kind::bought;
                e.itemID = "shine.lion";
                // The level cycles from 1 to 50 every 500 entries. For example, i = 27 gives 27 /
                // 10 % 50 + 1 = 3 and costs 900 coins.
                e.detail.level = static_cast<std::int64_t>(i / 10 % 50) + 1;
                e.coins = 300 * *e.detail.level;
                break;
            case 8:
                e.kind = WalletEntry::Kind::bought;
                e.itemID = "fun.shield";
                e.detail.consumable = true;
                e.coins = 150;
                break;
            default:
                e.kind = WalletEntry::Kind::used;
                e.itemID = "fun.shield";
                break;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// These are three orders of the same 20,000 entries. They show how building the wallet reacts to
// sorted input, to tied timestamps and to no order at all.
enum class Input { fetched, sharedTimestamps, shuffled };

void run(benchmark::State& state, Input input) {
    auto entries = makeEntries(20000);
    if (input == Input::sharedTimestamps) {
        // A mission books its earned and used entries at one instant; the store returns
        // them oldest first, ties in insertion order rather than by id.
        for (std::size_t i = 1; i < entries.size(); i += 2) entries[i].timestamp = entries[i - 1].timestamp;
    }
    if (input == Input::shuffled) {
        Mixer random{11};
        // Fisher–Yates shuffle: each position, walking down from the end, swaps with a drawn
        // position at or below it. The seed of 11 fixes the order across runs.
        for (std::size_t i = entries.size() - 1; i > 0; --i) std::swap(entries[i], entries[random() % (i + 1)]);
    }
    // Copying the entries is left out of the timing. Only building the wallet and its three
    // queries are timed, and DoNotOptimize keeps the query results from being dropped.
    for (auto _ : state) {
        state.PauseTiming();
        auto fetched = entries;  // what a fetch hands over
        state.ResumeTiming();
        const vornabel::Wallet wallet(std::move(fetched));
        benchmark::DoNotOptimize(wallet.balance());
        benchmark::DoNotOptimize(wallet.owns("ring.look-17"));
        benchmark::DoNotOptimize(wallet.shineLevel("shine.lion"));
    }
}

void BM_Wallet20000FetchedOrder(benchmark::State& state) { run(state, Input::fetched); }
void BM_Wallet20000SharedTimestamps(benchmark::State& state) { run(state, Input::sharedTimestamps); }
void BM_Wallet20000Shuffled(benchmark::State& state) { run(state, Input::shuffled); }

// Each benchmark is repeated nine times, and only mean, median and spread are reported.
BENCHMARK(BM_Wallet20000FetchedOrder)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Wallet20000SharedTimestamps)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Wallet20000Shuffled)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
