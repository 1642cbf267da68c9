// The batch runner, CSV reading and writing included, on 100,000 staff rows:
// the fast engine against the literal evaluation.
#include <benchmark/benchmark.h>

#include <sstream>

#include "cli/batch.h"
#include "staff_rows.h"

namespace {

constexpr int Rows = 100000;

const std::string& Csv() {
    static const std::string csv = StaffRowsCsv(Rows);
    return csv;
}

void Batch(benchmark::State& state, pension::cli::Calculator calc) {
    for (auto _ : state) {
        std::istringstream in(Csv());
        std::ostringstream out;
        benchmark::DoNotOptimize(pension::cli::RunBatch(in, out, calc));
    }
    state.counters["rows/s"] = benchmark::Counter(double(Rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Batch, fast, &pension::CalculatePension)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Batch, plain, &pension::CalculatePensionPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
