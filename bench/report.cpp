/*
 * Runs the registered benchmarks through a console reporter that also records their times.
 * RunBenchmarks owns the map; Collector fills it by reference while the benchmarks run, so it must
 * not outlive the call. Aggregates other than the median are printed but not recorded.
 */
#include "report.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <set>

namespace {

class Collector : public benchmark::ConsoleReporter {
public:
    explicit Collector(std::map<std::string, BenchTimes>& times)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), times_(times) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // Adjusted times are per iteration in the run's own unit; dividing by units per second
            // gives seconds, so 250 ms becomes 250 / 1000 = 0.25.
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // A median replaces the single runs it summarises.
            if (median || !medians_.count(name))
                times_[name] = {run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            // Remembered so that a single run reported later under this name cannot overwrite the
            // median.
            if (median) medians_.insert(name);
        }
    }

private:
    std::map<std::string, BenchTimes>& times_;
    std::set<std::string> medians_;
};

}  // namespace

std::map<std::string, BenchTimes> RunBenchmarks(int argc, char** argv) {
    std::map<std::string, BenchTimes> times;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return times;
    Collector collector(times);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return times;
}
