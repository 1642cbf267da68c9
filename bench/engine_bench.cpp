// CalculatePension against the literal evaluation that recomputes every power.
#include <benchmark/benchmark.h>

#include "engine/pension.h"

namespace {

using pension::CalcInputs;

// Longest accumulation (16 to 80) with growth and the guaranteed comparison.
const CalcInputs Heaviest{16, 15, 5, 80, 80, false, 10, 0, 0};
// The input window's start-up values.
const CalcInputs Default{};

template <auto Calculate>
void Run(benchmark::State& state, const CalcInputs& in) {
    pension::TCalcRecord record;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calculate(in, record));
        benchmark::ClobberMemory();
    }
}

void Fast(benchmark::State& s, const CalcInputs& in) { Run<&pension::CalculatePension>(s, in); }
void Plain(benchmark::State& s, const CalcInputs& in) {
    Run<&pension::CalculatePensionPlain>(s, in);
}

BENCHMARK_CAPTURE(Fast, heaviest, Heaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Plain, heaviest, Heaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, default_inputs, Default)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Plain, default_inputs, Default)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
