#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch_columns.h"
#include "cli/csv.h"
#include "cli/json_output.h"
#include "cli/ordered_pool.h"
#include "cli/pdf_output.h"
#include "cli/pdf_split.h"
#include "cli/progress.h"
#include "cli/result_columns.h"
#include "cli/statement_name.h"
#include "cli/utf8_path.h"
#include "docs/print_report.h"
#include "system/whole_file.h"

namespace pension::cli {
namespace {

constexpr std::size_t FlushAt = 1 << 16;

const std::string& TooLong() {
    static const std::string why = "longer than " + std::to_string(MaxLineBytes) + " bytes";
    return why;
}

// Scratch space of one thread's rows, reused from row to row.
struct RowScratch {
    std::vector<std::string_view> fields;
    std::string why, html;
    std::vector<const std::string*> reports;
    std::vector<std::string> pages;
};

// What a row gives besides its CSV text.
struct RowInfo {
    std::size_t end = 0;  // of its text in BlockRows::text, line end included
    long line = 0;
    bool page = false;  // a report to print
    std::string name;   // the value that names its statement
    std::string doc;    // the report: its HTML, then for a statement its own PDF
    std::string why;    // why it has no page
};

struct BlockRows {
    std::string text;
    std::vector<RowInfo> rows;  // the first `count` are this block's
    std::size_t count = 0;
    bool anyBad = false;
};

// The report of a calculated row, as its HTML.
void MakeReport(const TCalcRecord& record, RowInfo& info) {
    info.doc = docs::PrintReportBytes(docs::PrintReportParamsFrom(record));
    info.page = true;
}

// Appends the output row of one input line (`text`, unless it was too long)
// and tells `info` what else it gives. Returns whether the row was good.
bool AppendRow(std::string& out, std::span<char> text, bool tooLong, long lineNumber,
               const BatchColumns& columns, const BatchSettings& settings, RowScratch& s,
               RowInfo& info) {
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
    info.line = lineNumber;
    info.page = false;
    if (good) {
        TCalcRecord record{};
        const CalcOutcome outcome = settings.calc(inputs, record);
        AppendOutcomeColumns(out, outcome, record);
        if (columns.inflation >= 0) AppendTodayColumns(out, inflation, outcome, record);
        if (settings.output == BatchOutput::Csv) {
        } else if (outcome == CalcOutcome::Calculated) {
            info.name.assign(columns.name >= 0 ? s.fields[std::size_t(columns.name)] : "");
            MakeReport(record, info);
        } else {
            info.why = std::string("the calculation ended with ") + OutcomeName(outcome);
        }
    } else {
        const std::string why = "error: line " + std::to_string(lineNumber) + ": " + s.why;
        AppendCsvField(out, why);
        out.append(ResultColumns, ',');
        if (columns.inflation >= 0) {
            // The inflation as it came, like the other inputs of a bad row.
            out += ',';
            if (std::size_t(columns.inflation) < s.fields.size())
                AppendCsvField(out, s.fields[std::size_t(columns.inflation)]);
            out.append(3, ',');
        }
        info.why = s.why;
    }
    out += '\n';
    info.end = out.size();
    return good;
}

// Each report of `rows` (its HTML in `doc`) replaced by its statement's PDF.
// They are laid out as pages of one PDF, so that its fonts are subset and
// embedded once for them all, which is what a page mostly costs, then cut
// into a PDF per page. Should that fail, each is laid out alone, as before.
void PrintStatements(std::span<RowInfo> rows, RowScratch& s) {
    s.reports.clear();
    for (const RowInfo& r : rows)
        if (r.page) s.reports.push_back(&r.doc);
    if (s.reports.empty()) return;
    if (PrintReportsPdf(s.reports, s.html, s.why) && SplitPdfPages(s.html, s.pages, s.why) &&
        s.pages.size() == s.reports.size()) {
        std::size_t next = 0;
        for (RowInfo& r : rows)
            if (r.page) r.doc.swap(s.pages[next++]);
        return;
    }
    for (RowInfo& r : rows) {
        if (!r.page) continue;
        r.page = PrintReportPdf(r.doc, s.html, r.why);
        r.doc.swap(s.html);
    }
}

// Consecutive input lines whose rows one thread computes; a block ends after
// its number of lines or once it holds BlockBytes.
constexpr std::size_t BlockLines = 256;
constexpr std::size_t PageBlockLines = 8;  // a page takes thousands of times longer than a row
constexpr std::size_t StatementBlockLines = 32;  // more pages share the cost of the fonts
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

// Where the rows' pages go, on the calling thread and in input order.
class PageSink {
public:
    PageSink(std::ostream& out, std::ostream& err, const BatchSettings& settings)
        : out_(out), err_(err), settings_(settings), pages_(out) {
        if (settings.output == BatchOutput::Statements) files_.emplace();
    }

    // Tells a failure or a row without a page, over the progress line.
    void Tell(const std::string& what) {
        if (settings_.progress) settings_.progress->Clear();
        err_ << "pension-calc: " << Option() << ": " << what << '\n';
    }

    // The row's page, or why it has none. Returns false when the run must stop.
    bool Row(RowInfo& r, std::string& csv, bool& bad) {
        const std::string at = "line " + std::to_string(r.line) + ": ";
        if (!r.page) {
            bad = true;
            Tell(at + (settings_.output == BatchOutput::Pdf ? "no page: " : "no statement: ") +
                 r.why);
            return true;
        }
        if (settings_.output == BatchOutput::Pdf) {
            std::string why;
            if (!pages_.Add(r.doc, why)) {
                Tell(at + why);
                return false;
            }
            ++added_;
            return WriteOutput(out_, {}, err_);
        }
        const std::string name = names_.Next(r.name.empty() ? std::to_string(r.line) : r.name);
        const std::string path = Utf8Name(Utf8Path(settings_.folder) / Utf8Path(name));
        const int failed = files_->Write(path, r.doc, settings_.overwrite);
        if (!failed) {
            AppendCsvField(csv, name);
            return true;
        }
        bad = true;
        if (failed == EEXIST) {
            Tell(at + Printable(path, 300) + " is there already, not replaced (--overwrite replaces it)");
            return true;
        }
        Tell(at + "cannot write " + Printable(path, 300) + ": " +
             std::generic_category().message(failed));
        return failed == EISDIR;
    }

    // Ends the one PDF; false when it could not be written.
    bool Finish() {
        if (settings_.output != BatchOutput::Pdf) return true;
        std::string why;
        if (!added_) {
            Tell("no row gave a page, no document");
            return false;
        }
        if (!pages_.Finish(why)) {
            Tell(why);
            return false;
        }
        return WriteOutput(out_, {}, err_);
    }

private:
    const char* Option() const {
        return settings_.output == BatchOutput::Pdf ? "--format pdf" : "--statements";
    }

    std::ostream& out_;
    std::ostream& err_;
    const BatchSettings& settings_;
    ReportPages pages_;
    long added_ = 0;
    StatementNames names_;
    std::optional<system::WholeFileWriter> files_;  // only statements need interrupts held back
};

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const BatchSettings& settings) {
    LineReader reader(in);
    std::span<char> text;
    std::vector<std::string_view> fields;
    std::string line;
    auto stop = [&](const std::string& reason) {
        err << "pension-calc: --batch: " << reason << '\n';
        return 2;
    };
    auto readFailed = [&] {
        return stop("cannot read " + Printable(settings.inputName) + ": " + reader.Failure());
    };
    LineReader::Status status;
    while ((status = reader.Next(text)) == LineReader::Status::Line && text.empty()) {
    }
    if (status == LineReader::Status::End)
        return stop(Printable(settings.inputName) + " is empty, " + HeaderNeeds());
    if (status == LineReader::Status::Failed) return readFailed();
    const std::string at = "line " + std::to_string(reader.LineNumber()) + ": ";
    if (status == LineReader::Status::TooLong) return stop(at + TooLong() + ", " + HeaderNeeds());
    BatchColumns columns;
    std::string why(SplitCsvLine(text, fields));
    if (!why.empty()) return stop(at + "the header: " + why + ", " + HeaderNeeds());
    if (!ReadHeader(fields, settings.nameColumn, columns, why)) return stop(at + why);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!columns.Echoed(i)) continue;
        AppendCsvField(line, fields[i]);
        line += ',';
    }
    line.append(ResultHeader + 1);  // after its leading comma
    if (columns.inflation >= 0) line.insert(line.size() - 1, TodayHeader);
    const BatchOutput output = settings.output;
    if (output == BatchOutput::Statements) line.insert(line.size() - 1, ",statement");
    if (output == BatchOutput::Pdf) line.clear();

    if (output != BatchOutput::Csv) {
        const char* option = output == BatchOutput::Pdf ? "--format pdf" : "--statements";
        if (!StartPdfRenderer(why)) {
            err << "pension-calc: " << option << ": " << why << '\n';
            return 1;
        }
        std::error_code failed;
        if (output == BatchOutput::Statements &&
            !std::filesystem::is_directory(Utf8Path(settings.folder), failed) &&
            !std::filesystem::create_directories(Utf8Path(settings.folder), failed)) {
            err << "pension-calc: " << option << ": cannot make the folder "
                << Printable(settings.folder, 300) << ": "
                << (failed ? failed.message() : "something else of that name is there") << '\n';
            return 1;
        }
    }
    PageSink pages(out, err, settings);
    const std::size_t blockLines = output == BatchOutput::Csv   ? BlockLines
                                   : output == BatchOutput::Pdf ? PageBlockLines
                                                                : StatementBlockLines;

    // Lines are read and rows written here, in input order; the rows
    // themselves are computed a block at a time on `jobs` threads.
    bool anyBad = false, inputDone = false, inputFailed = false, outputFailed = false;
    auto produce = [&](Block& block) {
        block.text.clear();
        block.lines.clear();
        while (!inputDone && block.lines.size() < blockLines && block.text.size() < BlockBytes) {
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
    auto compute = [&settings, &columns](Block& block, BlockRows& rows) {
        rows.text.clear();
        rows.anyBad = false;
        rows.count = block.lines.size();
        if (rows.rows.size() < rows.count) rows.rows.resize(rows.count);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const Block::Line& l = block.lines[i];
            const std::span<char> lineText(block.text.data() + l.begin, l.size);
            if (!AppendRow(rows.text, lineText, l.tooLong, l.number, columns, settings,
                           block.scratch, rows.rows[i]))
                rows.anyBad = true;
        }
        if (settings.output == BatchOutput::Statements)
            PrintStatements(std::span(rows.rows).first(rows.count), block.scratch);
    };
    auto deliver = [&](BlockRows& rows) {
        anyBad = anyBad || rows.anyBad;
        if (output == BatchOutput::Csv) line += rows.text;
        std::size_t start = 0;
        for (std::size_t i = 0; i < rows.count && output != BatchOutput::Csv; ++i) {
            RowInfo& r = rows.rows[i];
            if (output == BatchOutput::Statements)
                line.append(rows.text, start, r.end - start - 1).append(1, ',');
            start = r.end;
            outputFailed = !pages.Row(r, line, anyBad);
            if (output == BatchOutput::Statements) line += '\n';
            if (outputFailed) return false;
            if (settings.progress) settings.progress->Row();
        }
        if (output == BatchOutput::Csv && settings.progress)
            for (std::size_t i = 0; i < rows.count; ++i) settings.progress->Row();
        if (line.size() < FlushAt && output != BatchOutput::Statements) return true;
        outputFailed = !WriteOutput(out, line, err);
        line.clear();
        return !outputFailed;
    };
    const unsigned jobs = std::clamp(settings.jobs, 1u, MaxJobs);
    RunOrdered<Block, BlockRows>(jobs, 2 * jobs, produce, compute, deliver);
    if (settings.progress) settings.progress->Finish();
    if (outputFailed || !WriteOutput(out, line, err) || !pages.Finish()) return 1;
    if (inputFailed) return readFailed();
    return anyBad ? 1 : 0;
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, Calculator calc,
             std::string_view inputName, unsigned jobs) {
    BatchSettings settings;
    settings.calc = calc;
    settings.inputName = inputName;
    settings.jobs = jobs;
    return RunBatch(in, out, err, settings);
}

unsigned DefaultJobs() { return std::clamp(std::thread::hardware_concurrency(), 1u, MaxJobs); }

int RunBatch(std::istream& in, std::ostream& out, Calculator calc, unsigned jobs) {
    return RunBatch(in, out, std::cerr, calc, "standard input", jobs);
}

}  // namespace pension::cli
