// CalculatePension against the literal evaluation that recomputes every power.
// Ends with the time of one calculation and its ratio to the literal one.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/pension.h"
#include "report.h"

namespace {

using pension::CalcInputs;

// Longest accumulation (16 to 80) with growth and the guaranteed comparison.
const CalcInputs Heaviest{.Age = 16, .SalaryThousands = 15, .GrowthPercent = 5, .PensionAge = 80,
                          .StopAge = 80, .GuaranteedRateChosen = false, .RatePercent = 10,
                          .SexItem = 0, .VariantItem = 0};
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

int main(int argc, char** argv) {
    auto times = RunBenchmarks(argc, argv);
    std::printf("\nCPU time of one calculation (median when repeated):\n");
    for (const char* inputs : {"heaviest", "default_inputs"}) {
        const std::string name = inputs;
        if (!times.count("Fast/" + name) || !times.count("Plain/" + name)) continue;
        const double fast = times["Fast/" + name].cpu, plain = times["Plain/" + name].cpu;
        std::printf("  %-15s CalculatePension %.3f us, literal %.1f us: %.0fx faster\n", inputs,
                    fast * 1e6, plain * 1e6, plain / fast);
    }
}
