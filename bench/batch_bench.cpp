// The batch runner, CSV reading and writing included, on 100,000 staff rows:
// the fast engine against the literal evaluation. The output goes to a sink
// that only counts bytes, so a growing string does not dominate the figures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <streambuf>

#include "batch/batch.h"
#include "report.h"
#include "staff_rows.h"

namespace {

constexpr int Rows = 100000;

// Built on the first call and then kept, so both engines and all thread counts read the same rows.
const std::string& Csv() {
    static const std::string csv = StaffRowsCsv(Rows);
    return csv;
}

// It sets up no buffer, so output arrives either as a block in xsputn or as a single character in
// overflow, and both have to count.
class CountingSink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    // Returning less than n would tell the stream that the write failed.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += std::size_t(n);
        return n;
    }
    // Returning eof would mean failure, so not_eof gives another value even when c itself is eof.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
        return traits_type::not_eof(c);
    }
};

// state.range(0): threads, 0 for one per core. CPU time is the whole process's.
void Batch(benchmark::State& state, pension::batch::Calculator calc) {
    const unsigned jobs = state.range(0) ? unsigned(state.range(0)) : pension::batch::DefaultJobs();
    for (auto _ : state) {
        // A stream already read to its end cannot serve again, so each iteration copies the text
        // into a new one, and that copy is part of the measured time.
        std::istringstream in(Csv());
        CountingSink sink;
        std::ostream out(&sink);
        pension::batch::BatchSettings settings;
        settings.calc = calc;
        settings.jobs = jobs;
        benchmark::DoNotOptimize(pension::batch::RunBatch(in, out, std::cerr, settings));
        benchmark::DoNotOptimize(sink.bytes);
    }
    // The library multiplies Rows by the iterations and divides by the elapsed time, which
    // UseRealTime makes wall clock: 4 iterations in 2 s give 200,000 rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(double(Rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Batch, fast, &pension::CalculatePension)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Fixed at one iteration, whereas the library chooses the count for the fast engine.
BENCHMARK_CAPTURE(Batch, literal, &pension::CalculatePensionPlain)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    auto times = RunBenchmarks(argc, argv);
    std::printf("\nRows per second of %d rows (median when repeated); all cores are %u threads.\n"
                "Wall clock counts what the machine gave; CPU counts the process's CPU time.\n",
                Rows, pension::batch::DefaultJobs());
    for (const char* jobs : {"1", "0"}) {
        // These keys must match the registrations above: function, capture name, then the ArgName
        // with its value, where 0 means all cores.
        const std::string fast = "Batch/fast/jobs:" + std::string(jobs);
        const std::string literal = "Batch/literal/jobs:" + std::string(jobs);
        // A benchmark filter can leave either engine out. Without the fast time there is no line;
        // without the literal one, only the comparison is missing.
        if (!times.count(fast)) continue;
        const BenchTimes f = times[fast];
        std::printf("  %-9s %9.0f rows/s wall clock, %9.0f per CPU second",
                    *jobs == '1' ? "one core" : "all cores", Rows / f.wall, Rows / f.cpu);
        if (times.count(literal)) {
            const BenchTimes l = times[literal];
            // Literal time over fast time: 8 s against 0.5 s prints 16x.
            std::printf("; literal evaluation %6.0f rows/s wall clock: %.0fx", Rows / l.wall,
                        l.wall / f.wall);
        }
        std::printf("\n");
    }
}
