// The batch runner, CSV reading and writing included, on 100,000 staff rows:
// the fast engine against the literal evaluation. The output goes to a sink
// that only counts bytes, so a growing string does not dominate the figures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <streambuf>

#include "cli/batch.h"
#include "report.h"
#include "staff_rows.h"

namespace {

constexpr int Rows = 100000;

const std::string& Csv() {
    static const std::string csv = StaffRowsCsv(Rows);
    return csv;
}

class CountingSink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += std::size_t(n);
        return n;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
        return traits_type::not_eof(c);
    }
};

void Batch(benchmark::State& state, pension::cli::Calculator calc) {
    for (auto _ : state) {
        std::istringstream in(Csv());
        CountingSink sink;
        std::ostream out(&sink);
        benchmark::DoNotOptimize(pension::cli::RunBatch(in, out, calc));
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(Rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Batch, fast, &pension::CalculatePension)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Batch, plain, &pension::CalculatePensionPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { RunBenchmarks(argc, argv, true); }
