#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cli/amount_text.h"
#include "cli/csv.h"
#include "cli/json_output.h"
#include "cli/ordered_pool.h"
#include "cli/result_columns.h"
#include "engine/inputs.h"

namespace pension::cli {
namespace {

constexpr std::size_t FlushAt = 1 << 16;

// The columns that feed the inputs; any other column travels through to the
// output untouched. A column may come anywhere in the header; an optional one
// may be left out, and then its input takes its start-up value.
struct InputColumn {
    const char* name;
    std::optional<std::string_view> InputTexts::*text;
    InputField field;
    bool required = true;
    bool emptyIsDefault = false;  // an empty field takes the input's default too
};
constexpr InputColumn InputColumns[] = {
    {"age", &InputTexts::Age, InputField::Age},
    {"sex", &InputTexts::Sex, InputField::Sex},
    {"variant", &InputTexts::Variant, InputField::Variant},
    {"pension_age", &InputTexts::PensionAge, InputField::PensionAge, true, true},
    {"stop_age", &InputTexts::StopAge, InputField::StopAge, true, true},
    {"salary", &InputTexts::Salary, InputField::Salary},
    {"growth", &InputTexts::Growth, InputField::Growth},
    {"rate", &InputTexts::Rate, InputField::Rate},
};
constexpr std::size_t InputColumnCount = std::size(InputColumns);

// The optional column of the inflation for today's roubles. Unlike the other
// inputs it is not written in its place but as the first of the today's
// columns after all others, as every mode writes them.
constexpr std::string_view InflationColumn = "inflation";

// Where a row's fields go, from the header.
struct BatchColumns {
    std::array<int, InputColumnCount> input;  // the field of each input column; -1: absent
    int inflation = -1;                       // the field of the inflation; -1: absent
    std::size_t count = 0;                    // the fields of a row

    // Whether the field at `at` is written in its place.
    bool Echoed(std::size_t at) const { return int(at) != inflation; }
};

const std::string& HeaderNeeds() {
    static const std::string needs = [] {
        std::string s = "expected a header with the columns ";
        for (const InputColumn& c : InputColumns)
            if (c.required) s.append(c.name).append(",");
        s.back() = ' ';
        return s + "(in any order, among any others)";
    }();
    return needs;
}

// Finds the field of the column `name` (-1 when there is none), or says that
// there are two.
bool FindColumn(const std::vector<std::string_view>& names, std::string_view name, int& field,
                std::string& why) {
    field = -1;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (names[at] != name) continue;
        if (field >= 0) {
            why = "the column \"" + std::string(name) + "\" is given twice";
            return false;
        }
        field = int(at);
    }
    return true;
}

// Finds the input columns among the header's `names`, or says why it cannot.
bool ReadHeader(const std::vector<std::string_view>& names, BatchColumns& columns,
                std::string& why) {
    columns.count = names.size();
    if (!FindColumn(names, InflationColumn, columns.inflation, why)) return false;
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        if (!FindColumn(names, InputColumns[i].name, columns.input[i], why)) return false;
        if (columns.input[i] < 0 && InputColumns[i].required) {
            why = std::string("no column \"") + InputColumns[i].name + "\", " + HeaderNeeds();
            return false;
        }
    }
    return true;
}

// Fills `in` and `inflation` from the row's fields, or returns false with the
// reason in `why`. An empty inflation takes its start-up value.
bool ReadRow(const std::vector<std::string_view>& f, const BatchColumns& columns, CalcInputs& in,
             int& inflation, std::string& why) {
    InputTexts texts;
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        const InputColumn& c = InputColumns[i];
        const int at = columns.input[i];
        if (at < 0 || (c.emptyIsDefault && f[std::size_t(at)].empty())) continue;
        texts.*c.text = f[std::size_t(at)];
    }
    InputError error;
    if (!ResolveInputs(texts, in, error)) {
        for (const InputColumn& c : InputColumns)
            if (c.field == error.field) why = c.name;
        why += ": " + error.why;
        return false;
    }
    inflation = StartInflationPercent;
    if (columns.inflation < 0 || f[std::size_t(columns.inflation)].empty()) return true;
    if (ReadWhole(f[std::size_t(columns.inflation)], InflationRange, inflation, why)) return true;
    why.insert(0, std::string(InflationColumn) + ": ");
    return false;
}

const std::string& TooLong() {
    static const std::string why = "longer than " + std::to_string(MaxLineBytes) + " bytes";
    return why;
}

// Scratch space of one thread's rows, reused from row to row.
struct RowScratch {
    std::vector<std::string_view> fields;
    std::string why;
};

// Appends the output row of one input line (`text`, unless it was too long)
// and returns whether the row was good.
bool AppendRow(std::string& out, std::span<char> text, bool tooLong, long lineNumber,
               const BatchColumns& columns, Calculator calc, RowScratch& s) {
    CalcInputs inputs;
    int inflation = 0;
    bool good = false;
    if (tooLong) {
        s.fields.clear();
        s.why = TooLong();
    } else if (const std::string_view malformed = SplitCsvLine(text, s.fields);
               !malformed.empty()) {
        s.why = malformed;
    } else if (s.fields.size() != columns.count) {
        s.why = "expected " + std::to_string(columns.count) + " fields, got " +
                std::to_string(s.fields.size());
    } else {
        good = ReadRow(s.fields, columns, inputs, inflation, s.why);
    }
    for (std::size_t i = 0; i < columns.count; ++i) {
        if (!columns.Echoed(i)) continue;
        if (i < s.fields.size()) AppendCsvField(out, s.fields[i]);
        out += ',';
    }
    if (good) {
        TCalcRecord record{};
        const CalcOutcome outcome = calc(inputs, record);
        AppendOutcomeColumns(out, outcome, record);
        if (columns.inflation >= 0) AppendTodayColumns(out, inflation, outcome, record);
    } else {
        AppendCsvField(out, "error: line " + std::to_string(lineNumber) + ": " + s.why);
        out.append(ResultColumns, ',');
        if (columns.inflation >= 0) {
            // The inflation as it came, like the other inputs of a bad row.
            out += ',';
            if (std::size_t(columns.inflation) < s.fields.size())
                AppendCsvField(out, s.fields[std::size_t(columns.inflation)]);
            out.append(3, ',');
        }
    }
    out += '\n';
    return good;
}

// Consecutive input lines whose rows one thread computes; a block ends after
// BlockLines lines or once it holds BlockBytes.
constexpr std::size_t BlockLines = 256;
constexpr std::size_t BlockBytes = 1 << 16;

struct Block {
    struct Line {
        std::size_t begin, size;
        long number;
        bool tooLong;
    };
    std::vector<char> text;  // the lines one after another
    std::vector<Line> lines;
    RowScratch scratch;
};

struct BlockRows {
    std::string text;
    bool anyBad = false;
};

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, Calculator calc,
             std::string_view inputName, unsigned jobs) {
    LineReader reader(in);
    std::span<char> text;
    std::vector<std::string_view> fields;
    std::string line;
    auto stop = [&](const std::string& reason) {
        err << "pension-calc: --batch: " << reason << '\n';
        return 2;
    };
    auto readFailed = [&] {
        return stop("cannot read " + Printable(inputName) + ": " + reader.Failure());
    };
    LineReader::Status status;
    while ((status = reader.Next(text)) == LineReader::Status::Line && text.empty()) {
    }
    if (status == LineReader::Status::End)
        return stop(Printable(inputName) + " is empty, " + HeaderNeeds());
    if (status == LineReader::Status::Failed) return readFailed();
    const std::string at = "line " + std::to_string(reader.LineNumber()) + ": ";
    if (status == LineReader::Status::TooLong) return stop(at + TooLong() + ", " + HeaderNeeds());
    BatchColumns columns;
    std::string why(SplitCsvLine(text, fields));
    if (!why.empty()) return stop(at + "the header: " + why + ", " + HeaderNeeds());
    if (!ReadHeader(fields, columns, why)) return stop(at + why);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!columns.Echoed(i)) continue;
        AppendCsvField(line, fields[i]);
        line += ',';
    }
    line.append(ResultHeader + 1);  // after its leading comma
    if (columns.inflation >= 0) line.insert(line.size() - 1, TodayHeader);

    // Lines are read and rows written here, in input order; the rows
    // themselves are computed a block at a time on `jobs` threads.
    bool anyBad = false, inputDone = false, inputFailed = false, outputFailed = false;
    auto produce = [&](Block& block) {
        block.text.clear();
        block.lines.clear();
        while (!inputDone && block.lines.size() < BlockLines && block.text.size() < BlockBytes) {
            status = reader.Next(text);
            inputDone = status == LineReader::Status::End || status == LineReader::Status::Failed;
            inputFailed = status == LineReader::Status::Failed;
            if (inputDone || (status == LineReader::Status::Line && text.empty())) continue;
            block.lines.push_back({block.text.size(), text.size(), reader.LineNumber(),
                                   status == LineReader::Status::TooLong});
            block.text.insert(block.text.end(), text.begin(), text.end());
        }
        return !block.lines.empty();
    };
    auto compute = [calc, &columns](Block& block, BlockRows& rows) {
        rows.text.clear();
        rows.anyBad = false;
        for (const Block::Line& l : block.lines) {
            const std::span<char> lineText(block.text.data() + l.begin, l.size);
            if (!AppendRow(rows.text, lineText, l.tooLong, l.number, columns, calc,
                           block.scratch))
                rows.anyBad = true;
        }
    };
    auto deliver = [&](BlockRows& rows) {
        anyBad = anyBad || rows.anyBad;
        line += rows.text;
        if (line.size() < FlushAt) return true;
        outputFailed = !WriteOutput(out, line, err);
        line.clear();
        return !outputFailed;
    };
    jobs = std::clamp(jobs, 1u, MaxJobs);
    RunOrdered<Block, BlockRows>(jobs, 2 * jobs, produce, compute, deliver);
    if (outputFailed || !WriteOutput(out, line, err)) return 1;
    if (inputFailed) return readFailed();
    return anyBad ? 1 : 0;
}

unsigned DefaultJobs() { return std::clamp(std::thread::hardware_concurrency(), 1u, MaxJobs); }

int RunBatch(std::istream& in, std::ostream& out, Calculator calc, unsigned jobs) {
    return RunBatch(in, out, std::cerr, calc, "standard input", jobs);
}

}  // namespace pension::cli
