#pragma once
// Runs the registered benchmarks with the usual console output and hands back
// their times, so that a program can print the figures that matter side by side.

#include <map>
#include <string>

struct BenchTimes {
    double wall = 0.0;  // seconds per iteration, wall clock
    double cpu = 0.0;   // CPU seconds per iteration, as the benchmark measures them
};

// Times by benchmark name and arguments ("Fast/heaviest", "Batch/fast/jobs:1"),
// without the time and repetition suffixes: the median when repeated. Empty when
// the command line was refused.
std::map<std::string, BenchTimes> RunBenchmarks(int argc, char** argv);
