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
    // Age, PensionAge, StopAge, Salary, Growth or Rate; empty for the inflation.
    std::optional<InputField> field;
    int from, to;
};

struct CliOptions {
    CalcInputs inputs;  // defaults are the input window's start-up values
    std::optional<int> inflation;  // percent a year: add the pensions in today's roubles
    OutputFormat format = OutputFormat::Text;
    bool excelCsv = false;  // --csv-dialect excel: csv as a Russian spreadsheet writes it
    std::optional<std::string> batch;  // a file name, or "-" for standard input
    std::optional<std::string> statements;  // the folder of a batch's statements
    std::optional<std::string> nameColumn;  // the column naming each statement
    bool overwrite = false;                 // statements may replace files
    bool quiet = false;                     // no progress line
    unsigned jobs = 0;                 // threads of a batch; 0: one per core
    bool helpPage = false;
    bool compare = false;            // the four variants of inputs
    std::vector<SweepRange> sweeps;  // outermost first
    bool allVariants = false;        // --variant all: every variant, innermost
    bool stopAgeGiven = false;       // else a swept pension age carries the stop age
};

// How the rows of a table are written: csv in its dialect, or a workbook.
staff::TableFormat TableFormatOf(const CliOptions& o);

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // empty: stop with exitCode
    int exitCode = 0;
};

// Parses argv (argv[0] is the program). Help and version go to `out`; a bad
// option gives one line on `err` and exit code 2.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace pension::cli
