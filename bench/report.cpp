#include "report.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <set>

namespace {

class Collector : public benchmark::ConsoleReporter {
public:
    Collector(bool wallClock, std::map<std::string, double>& seconds)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
          wallClock_(wallClock),
          seconds_(seconds) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const double t = wallClock_ ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // A median replaces the single runs it summarises.
            if (median || !medians_.count(name)) seconds_[name] = t / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median) medians_.insert(name);
        }
    }

private:
    bool wallClock_;
    std::map<std::string, double>& seconds_;
    std::set<std::string> medians_;
};

}  // namespace

std::map<std::string, double> RunBenchmarks(int argc, char** argv, bool wallClock) {
    std::map<std::string, double> seconds;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return seconds;
    Collector collector(wallClock, seconds);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return seconds;
}
