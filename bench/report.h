#pragma once
// Runs the registered benchmarks with the usual console output and hands back
// their times, so that a program can print the figures that matter side by side.

#include <map>
#include <string>

// Seconds per iteration by benchmark name and arguments ("Fast/heaviest",
// "Batch/fast/jobs:1"), without the time and repetition suffixes: the median when
// repeated, CPU time of the benchmark's thread or wall-clock time. Empty when
// the command line was refused.
std::map<std::string, double> RunBenchmarks(int argc, char** argv, bool wallClock);
