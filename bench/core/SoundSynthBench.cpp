#include <benchmark/benchmark.h>

#include "Vornabel/Model/Sounds/SoundSynth.hpp"

namespace {

// Every sound is synthesised once per run, on the main thread, the first time it plays.
void BM_SynthesiseAllThirteenSounds(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (vornabel::Sound sound : vornabel::kAllSounds) bytes += vornabel::SoundSynth::data(sound).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SynthesiseAllThirteenSounds)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
