/*
 * Tests give the arguments without a program name, plus optional text for standard input; Run
 * hands both to RunCli through string streams and returns the exit status with everything written.
 */
#pragma once
// Runs the command line in-process and captures what it writes.

#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"

namespace pension::cli::test {

struct CliRun {
    int status = -1;
    std::string out, err;
};

inline CliRun Run(const std::vector<std::string>& args, const std::string& input = {}) {
    // These pointers borrow from args, which outlives the call; argc alone marks the end, as no
    // null pointer is appended.
    std::vector<const char*> argv{"pension-calc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    CliRun r;
    r.status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace pension::cli::test
