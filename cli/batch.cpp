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

constexpr std::size_t InputColumns = 8;
constexpr std::size_t FlushAt = 1 << 16;

// In the order of InputField.
constexpr const char* ColumnNames[] = {"age",      "sex",    "variant", "pension_age",
                                       "stop_age", "salary", "growth",  "rate"};

// Fills `in` from the row's fields, or returns false with the reason in `why`.
// An empty pension or stop age takes its default.
bool ReadRow(const std::vector<std::string_view>& f, CalcInputs& in, std::string& why) {
    auto optional = [](std::string_view field) -> std::optional<std::string_view> {
        if (field.empty()) return std::nullopt;
        return field;
    };
    const InputTexts texts{f[0], f[1], f[2], optional(f[3]), optional(f[4]), f[5], f[6], f[7]};
    InputError error;
    if (ResolveInputs(texts, in, error)) return true;
    why = ColumnNames[static_cast<int>(error.field)] + (": " + error.why);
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
               Calculator calc, RowScratch& s) {
    CalcInputs inputs;
    bool good = false;
    if (tooLong) {
        s.fields.clear();
        s.why = TooLong();
    } else if (const std::string_view malformed = SplitCsvLine(text, s.fields);
               !malformed.empty()) {
        s.why = malformed;
    } else if (s.fields.size() != InputColumns) {
        s.why = "expected 8 fields, got " + std::to_string(s.fields.size());
    } else {
        good = ReadRow(s.fields, inputs, s.why);
    }
    for (std::size_t i = 0; i < InputColumns; ++i) {
        if (i) out += ',';
        if (i < s.fields.size()) AppendCsvField(out, s.fields[i]);
    }
    out += ',';
    if (good) {
        TCalcRecord record{};
        AppendOutcomeColumns(out, calc(inputs, record), record);
    } else {
        AppendCsvField(out, "error: line " + std::to_string(lineNumber) + ": " + s.why);
        out.append(ResultColumns, ',');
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
    const std::string expected = std::string("expected the header \"") + BatchHeader + '"';

    LineReader::Status status;
    while ((status = reader.Next(text)) == LineReader::Status::Line && text.empty()) {
    }
    if (status == LineReader::Status::End)
        return stop(Printable(inputName) + " is empty, " + expected);
    if (status == LineReader::Status::Failed) return readFailed();
    const std::string at = "line " + std::to_string(reader.LineNumber()) + ": ";
    if (status == LineReader::Status::TooLong) return stop(at + TooLong() + ", " + expected);
    const std::string headerText(text.begin(), text.end());
    std::string header;
    const bool malformedHeader = !SplitCsvLine(text, fields).empty();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) header += ',';
        header.append(fields[i]);
    }
    if (malformedHeader || header != BatchHeader)
        return stop(at + expected + ", got \"" + Printable(headerText) + '"');
    line.append(BatchHeader).append(ResultHeader);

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
    auto compute = [calc](Block& block, BlockRows& rows) {
        rows.text.clear();
        rows.anyBad = false;
        for (const Block::Line& l : block.lines) {
            const std::span<char> lineText(block.text.data() + l.begin, l.size);
            if (!AppendRow(rows.text, lineText, l.tooLong, l.number, calc, block.scratch))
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
