// CalculatePension against the literal evaluation that recomputes every power,
// and the year-by-year projection against that literal evaluation.
// Ends with the time of one calculation and its ratio to the literal one, and
// the cost of a projection as a multiple of one literal calculation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "engine/pension.h"
#include "engine/projection.h"
#include "report.h"

namespace {

using pension::CalcInputs;

// Longest accumulation (16 to 80) with growth and the guaranteed comparison.
const CalcInputs Heaviest{.Age = 16, .SalaryThousands = 15, .GrowthPercent = 5, .PensionAge = 80,
                          .StopAge = 80, .GuaranteedRateChosen = false, .RatePercent = 10,
                          .SexItem = 0, .VariantItem = 0};
// The input window's start-up values.
const CalcInputs Default{};
// The longest accumulation at the guaranteed rate: the most ages to accumulate
// to against a literal calculation without its comparison.
const CalcInputs LongestGuaranteed{.Age = 16, .SalaryThousands = 15, .GrowthPercent = 5,
                                   .PensionAge = 80, .StopAge = 80, .SexItem = 1,
                                   .VariantItem = 2};
// Four paying years and 45 years of pension: the most annuity factors.
const CalcInputs LongestPension{.Age = 31, .SalaryThousands = 20, .PensionAge = 35, .StopAge = 35,
                                .GuaranteedRateChosen = false, .RatePercent = 4,
                                .SexItem = 1, .VariantItem = 3};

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

void Project(benchmark::State& state, const CalcInputs& in) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pension::ProjectPension(in));
        benchmark::ClobberMemory();
    }
}

// Every input set below, for the projection's ratio.
#define ALL_INPUTS(X) X(heaviest, Heaviest) X(default_inputs, Default) \
    X(longest_guaranteed, LongestGuaranteed) X(longest_pension, LongestPension)
#define PROJECTION(name, inputs) \
    BENCHMARK_CAPTURE(Project, name, inputs)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(Plain, name, inputs)->Unit(benchmark::kMicrosecond);
ALL_INPUTS(PROJECTION)

BENCHMARK_CAPTURE(Fast, heaviest, Heaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, default_inputs, Default)->Unit(benchmark::kMicrosecond);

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
    std::printf("\nA projection (its calculation and every row) against one literal calculation:\n");
    double worst = 0;
#define RATIO(name, inputs)                                                                  \
    if (times.count("Project/" #name) && times.count("Plain/" #name)) {                      \
        const double project = times["Project/" #name].cpu, plain = times["Plain/" #name].cpu; \
        std::printf("  %-19s projection %.1f us, literal %.1f us: %.2f of a literal calculation\n", \
                    #name, project * 1e6, plain * 1e6, project / plain);                       \
        worst = std::max(worst, project / plain);                                             \
    }
    ALL_INPUTS(RATIO)
    if (worst > 0) std::printf("  at most %.2f\n", worst);
}
