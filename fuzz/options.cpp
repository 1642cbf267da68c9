// pension-calc's command line: arguments are the input cut at its zero bytes.
// Either options within every input's range, or help or version and status 0,
// or one line of error and status 2.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "fuzz/check.h"
#include "fuzz/utf8.h"

using namespace pension;

namespace {

// Both ends belong to the range.
bool Within(int value, InputRange range) { return value >= range.lo && value <= range.hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first argument is the program's name, as in a real command line.
    std::vector<std::string> args{"pension-calc"};
    // An empty input stands for a command line with no arguments.
    if (size > 0)
        for (std::string_view arg : fuzz::Split(text, '\0')) args.emplace_back(arg);
    std::vector<const char*> argv;
    // Filled only once args is complete: a vector that grows moves its strings, and pointers taken
    // earlier could dangle.
    for (const std::string& arg : args) argv.push_back(arg.c_str());

    std::ostringstream out, err;
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(int(argv.size()), argv.data(), out, err);
    if (!parsed.options) {
        if (parsed.exitCode == 0) {
            fuzz::Check(!out.str().empty() && err.str().empty(), "help or version on standard output");
        } else {
            fuzz::Check(parsed.exitCode == 2, "a bad command line exits with 2");
            const std::string e = err.str();
            // The first line break must be the last character, so there is exactly one. The check
            // for empty text is needed, since size() - 1 would wrap round to npos, the very value
            // find returns when it finds nothing.
            fuzz::Check(out.str().empty() && !e.empty() && e.find('\n') == e.size() - 1,
                        "one line of error");
        }
        return 0;
    }
    const cli::CliOptions& o = *parsed.options;
    const CalcInputs& in = o.inputs;
    fuzz::Check(Within(in.Age, AgeRange) && Within(in.PensionAge, PensionAgeRange) &&
                    Within(in.StopAge, StopAgeRange) && Within(in.SalaryThousands, SalaryRange) &&
                    Within(in.GrowthPercent, GrowthRange) && Within(in.RatePercent, RateRange) &&
                    (in.SexItem == 0 || in.SexItem == 1) && Within(in.VariantItem, VariantRange),
                "inputs within their ranges");
    fuzz::Check(!o.inflation || Within(*o.inflation, InflationRange), "inflation within its range");
    // A sweep of a single value, from equal to to, is valid.
    for (const cli::SweepRange& s : o.sweeps) fuzz::Check(s.from <= s.to, "a sweep runs upwards");
    fuzz::Check(out.str().empty() && err.str().empty(), "options parsed silently");
    return 0;
}
