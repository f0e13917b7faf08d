/*
 * Times one info line through a logger marked quiet whose sink drops everything, so what is
 * measured is the logger's own work before a line reaches its sink.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace {

void BM_InfoLineToNoOpSink(benchmark::State& state) {
    setenv("VORNABEL_LOG_QUIET", "1", 1);
    quorin::QuorinLogger::setSink([](quorin::QuorinLogger::Level, const std::string&, const std::string&) {});
    const quorin::QuorinLogger log("bench");
    for (auto _ : state) log.info("TRAINER answer profile=ABC fact=7x8 correct=true");
    quorin::QuorinLogger::setSink({});
}
BENCHMARK(BM_InfoLineToNoOpSink)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
