#pragma once
// The command line of pension-calc.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/pension.h"
#include "staff/table_output.h"

namespace pension::cli {

enum class OutputFormat { Text, Json, Html, Pdf, Csv, Xlsx };

// Each format's name on the command line, in the order the help lists them.
struct FormatName {
    const char* name;
    OutputFormat format;
};
inline constexpr FormatName FormatNames[] = {
    {"text", OutputFormat::Text}, {"json", OutputFormat::Json}, {"html", OutputFormat::Html},
    {"pdf", OutputFormat::Pdf},   {"csv", OutputFormat::Csv},   {"xlsx", OutputFormat::Xlsx},
};
const char* NameOf(OutputFormat format);

// One input run through a range of values by --sweep.
struct SweepRange {
    InputField field;  // one whose declaration is swept, or the inflation
    int from, to;
};

// What a command line asks for.
enum class JobKind {
    Calculation,  // one calculation in the format
    Comparison,   // --compare: the four variants of the inputs
    Projection,   // --projection: the calculation year by year
    Sweep,        // --sweep: a table of calculations over ranges of inputs
    Batch,        // --batch: a staff list's rows with their results
    HelpPage,     // --help-page
};

// The job of one command line: what to read, what to compute, how to write it.
struct CliOptions {
    JobKind kind = JobKind::Calculation;
    CalcInputs inputs;  // defaults are the input window's start-up values
    std::optional<int> inflation;  // percent a year: add the pensions in today's roubles
    std::vector<SweepRange> sweeps;  // outermost first
    bool allVariants = false;        // --variant all: every variant, innermost
    bool stopAgeGiven = false;       // else a swept pension age carries the stop age
    std::optional<std::string> batch;  // a file name, or "-" for standard input
    std::optional<std::string> statements;  // the folder of a batch's statements
    std::optional<std::string> nameColumn;    // the column naming each statement
    std::optional<std::string> numberColumn;  // the staff number on each page's heading
    std::optional<std::string> sheet;         // the workbook's sheet of the staff list
    bool overwrite = false;                   // statements may replace files
    bool skipExisting = false;                // statements there already are kept
    bool quiet = false;                     // no progress line
    OutputFormat format = OutputFormat::Text;
    // How the rows of a table are written: csv in its dialect (--csv-dialect), or a workbook.
    staff::TableFormat table = staff::TableFormat::Csv;
    unsigned jobs = 0;  // threads of a batch or sweep; 0: one per core
};

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // empty: stop with exitCode
    int exitCode = 0;
};

// Parses argv (argv[0] is the program). Help and version go to `out`; a bad
// option gives one line on `err` and exit code 2.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace pension::cli
