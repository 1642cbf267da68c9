#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/ordered_pool.h"
#include "cli/pdf_output.h"
#include "cli/pdf_split.h"
#include "cli/progress.h"
#include "cli/result_columns.h"
#include "cli/statement_name.h"
#include "cli/utf8_path.h"
#include "docs/print_report.h"
#include "staff/batch_columns.h"
#include "staff/csv.h"
#include "staff/csv_rows.h"
#include "system/whole_file.h"

namespace pension::cli {
namespace {

using docs::OutcomeName;
using staff::AppendCsvField;
using staff::BatchColumns;
using staff::RowReader;
using staff::WriteOutput;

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

// What the rows of a batch share.
struct BatchContext {
    const BatchSettings& settings;
    BatchColumns columns;
    const char* unit;  // what a row's number counts
    bool decimalComma;
};

// Appends the output row of one input row, its fields in `s.fields` (as far
// as they could be read when `problem` says why not), and tells `info` what
// else it gives. Returns whether the row was good.
bool AppendRow(std::string& out, const std::string& problem, long number, const BatchContext& b,
               RowScratch& s, RowInfo& info) {
    const BatchColumns& columns = b.columns;
    const BatchSettings& settings = b.settings;
    CalcInputs inputs;
    int inflation = 0;
    bool good = false;
    if (!problem.empty()) {
        s.why = problem;
    } else if (s.fields.size() != columns.count) {
        s.why = "expected " + std::to_string(columns.count) + " fields, got " +
                std::to_string(s.fields.size());
    } else {
        good = staff::ReadRow(s.fields, columns, b.decimalComma, inputs, inflation, s.why);
    }
    for (std::size_t i = 0; i < columns.count; ++i) {
        if (!columns.Echoed(i)) continue;
        if (i < s.fields.size()) AppendCsvField(out, s.fields[i]);
        out += ',';
    }
    info.line = number;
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
        const std::string why =
            std::string("error: ") + b.unit + " " + std::to_string(number) + ": " + s.why;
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
constexpr std::size_t PageBlockLines = 8;  // a page takes thousands of times longer than a row
constexpr std::size_t StatementBlockLines = 32;  // more pages share the cost of the fonts
constexpr std::size_t BlockBytes = 1 << 16;

struct Block {
    struct Line {
        std::size_t fields, count;  // its first field in `ends`, and how many
        long number;
        std::string problem;
    };
    std::string text;               // the fields one after another
    std::vector<std::size_t> ends;  // of each field in `text`
    std::vector<Line> lines;
    RowScratch scratch;

    void Add(const staff::Row& row) {
        lines.push_back({ends.size(), row.fields.size(), row.number, row.problem});
        for (std::string_view f : row.fields) ends.push_back(text.append(f).size());
    }
    // The fields of line `i` into `fields`, pointing into `text`.
    void Fields(std::size_t i, std::vector<std::string_view>& fields) const {
        fields.clear();
        const Line& l = lines[i];
        for (std::size_t f = l.fields; f < l.fields + l.count; ++f) {
            const std::size_t begin = f ? ends[f - 1] : 0;
            fields.emplace_back(text.data() + begin, ends[f] - begin);
        }
    }
};

// Where a batch's rows go once computed: on the calling thread, in input order.
class RowSink {
public:
    RowSink(std::ostream& out, std::ostream& err, const BatchSettings& settings, const char* unit,
            const char* option)
        : out_(out), err_(err), settings_(settings), unit_(unit), option_(option) {}
    virtual ~RowSink() = default;

    // The rows of a block; false when the run must stop.
    virtual bool Deliver(BlockRows& rows, bool& bad) = 0;
    // Writes what is held back; false when it could not. After a failed read
    // a workbook is not written at all.
    virtual bool Finish(bool inputFailed) = 0;

protected:
    // Tells a failure or a row without a page, over the progress line.
    void Tell(const std::string& what) {
        if (settings_.progress) settings_.progress->Clear();
        err_ << "pension-calc: " << option_ << ": " << what << '\n';
    }
    std::string At(const RowInfo& r) const {
        std::string at = unit_;
        at.append(" ").append(std::to_string(r.line)).append(": ");
        return at;
    }
    void Done(std::size_t rows) {
        if (settings_.progress)
            for (std::size_t i = 0; i < rows; ++i) settings_.progress->Row();
    }

    std::ostream& out_;
    std::ostream& err_;
    const BatchSettings& settings_;
    std::string unit_;
    const char* option_;
};

// The rows with their results, as settings.table says; `text` starts with the header.
class TableRows final : public RowSink {
public:
    TableRows(std::ostream& out, std::ostream& err, const BatchSettings& settings, const char* unit,
              std::string header)
        : RowSink(out, err, settings, unit, "--batch"),
          table_(staff::MakeTableOutput(settings.table, out, err)),
          text_(std::move(header)) {}
    bool Started() const { return table_ != nullptr; }

    bool Deliver(BlockRows& rows, bool&) override {
        text_ += rows.text;
        Done(rows.count);
        return Flush(false);
    }
    bool Finish(bool inputFailed) override { return Flush(true) && (inputFailed || table_->Finish()); }

protected:
    bool Flush(bool always) {
        if (!always && text_.size() < FlushAt) return true;
        const bool written = table_->Add(text_);
        text_.clear();
        return written;
    }

    std::unique_ptr<staff::TableOutput> table_;
    std::string text_;
};

// One PDF, a page for each calculated row, written as pages are finished.
class PdfPages final : public RowSink {
public:
    PdfPages(std::ostream& out, std::ostream& err, const BatchSettings& settings, const char* unit)
        : RowSink(out, err, settings, unit, "--format pdf"), pages_(out) {}

    bool Deliver(BlockRows& rows, bool& bad) override {
        for (std::size_t i = 0; i < rows.count; ++i) {
            RowInfo& r = rows.rows[i];
            if (!r.page) {
                bad = true;
                Tell(At(r) + "no page: " + r.why);
            } else if (std::string why; !pages_.Add(r.doc, why)) {
                Tell(At(r) + why);
                return false;
            } else {
                ++added_;
                if (!WriteOutput(out_, {}, err_)) return false;
            }
            Done(1);
        }
        return true;
    }

    // The PDF is ended even after a failed read: the pages before it are whole.
    bool Finish(bool) override {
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
    ReportPages pages_;
    long added_ = 0;
};

// A PDF file for each calculated row, and the rows with a last column naming it.
class StatementFiles final : public RowSink {
public:
    StatementFiles(std::ostream& out, std::ostream& err, const BatchSettings& settings,
                   const char* unit, std::string header)
        : RowSink(out, err, settings, unit, "--statements"),
          table_(staff::MakeTableOutput(settings.table, out, err)),
          text_(std::move(header)) {}
    bool Started() const { return table_ != nullptr; }

    bool Deliver(BlockRows& rows, bool& bad) override {
        std::size_t start = 0;
        for (std::size_t i = 0; i < rows.count; ++i) {
            RowInfo& r = rows.rows[i];
            text_.append(rows.text, start, r.end - start - 1).append(1, ',');
            start = r.end;
            const bool goOn = File(r, bad);
            text_ += '\n';
            if (!goOn) return false;
            Done(1);
        }
        const bool written = table_->Add(text_);
        text_.clear();
        return written;
    }
    bool Finish(bool inputFailed) override {
        const bool written = table_->Add(text_);
        text_.clear();
        return written && (inputFailed || table_->Finish());
    }

private:
    // Writes the row's statement and names it in the row. Returns false when the run must stop.
    bool File(RowInfo& r, bool& bad) {
        if (!r.page) {
            bad = true;
            Tell(At(r) + "no statement: " + r.why);
            return true;
        }
        const std::string name = names_.Next(r.name.empty() ? std::to_string(r.line) : r.name);
        const std::string path = Utf8Name(Utf8Path(settings_.folder) / Utf8Path(name));
        const int failed = files_.Write(path, r.doc, settings_.overwrite);
        if (!failed) {
            AppendCsvField(text_, name);
            return true;
        }
        bad = true;
        if (failed == EEXIST) {
            Tell(At(r) + Printable(path, 300) +
                 " is there already, not replaced (--overwrite replaces it)");
            return true;
        }
        Tell(At(r) + "cannot write " + Printable(path, 300) + ": " +
             std::generic_category().message(failed));
        return failed == EISDIR;
    }

    std::unique_ptr<staff::TableOutput> table_;
    std::string text_;
    StatementNames names_;
    system::WholeFileWriter files_;  // holds interrupts back while a file is written
};

}  // namespace

int RunBatch(RowReader& reader, std::ostream& out, std::ostream& err,
             const BatchSettings& settings) {
    auto stop = [&](const std::string& reason) {
        err << "pension-calc: --batch: " << reason << '\n';
        return 2;
    };
    staff::Row row;
    RowReader::Status status = reader.Next(row);
    if (status == RowReader::Status::End)
        return stop(Printable(settings.inputName) + " is empty, " + staff::HeaderNeeds());
    if (status == RowReader::Status::Failed) return stop(reader.Failure());
    const std::string at = reader.Unit() + (" " + std::to_string(row.number)) + ": ";
    if (!row.problem.empty())
        return stop(at + (row.fields.empty() ? "" : "the header: ") + row.problem + ", " +
                    staff::HeaderNeeds());
    BatchContext batch{settings, {}, reader.Unit(), reader.DecimalComma()};
    BatchColumns& columns = batch.columns;
    std::string why;
    if (!staff::ReadHeader(row.fields, settings.nameColumn, columns, why)) {
        if (staff::InputColumnsAmong(row.fields) == 0) {
            why += "; the header's " + std::to_string(row.fields.size()) + " column(s) are ";
            for (std::size_t i = 0; i < row.fields.size() && i < 4; ++i)
                why += (i ? ", \"" : "\"") + Printable(row.fields[i], 30) + "\"";
            if (row.fields.size() > 4) why += ", ...";
        }
        return stop(at + why);
    }
    std::string header;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        if (!columns.Echoed(i)) continue;
        AppendCsvField(header, row.fields[i]);
        header += ',';
    }
    header.append(ResultHeader + 1);  // after its leading comma
    if (columns.inflation >= 0) header.insert(header.size() - 1, TodayHeader);
    const BatchOutput output = settings.output;
    if (output == BatchOutput::Statements) header.insert(header.size() - 1, ",statement");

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
    std::unique_ptr<RowSink> sink;
    if (output == BatchOutput::Pdf) {
        sink = std::make_unique<PdfPages>(out, err, settings, reader.Unit());
    } else if (output == BatchOutput::Statements) {
        auto files = std::make_unique<StatementFiles>(out, err, settings, reader.Unit(), header);
        if (!files->Started()) return 1;
        sink = std::move(files);
    } else {
        auto table = std::make_unique<TableRows>(out, err, settings, reader.Unit(), header);
        if (!table->Started()) return 1;
        sink = std::move(table);
    }
    const std::size_t blockLines = output == BatchOutput::Csv   ? BlockLines
                                   : output == BatchOutput::Pdf ? PageBlockLines
                                                                : StatementBlockLines;

    // Rows are read and written here, in input order; they are computed a
    // block at a time on `jobs` threads.
    bool anyBad = false, inputDone = false, inputFailed = false, outputFailed = false;
    auto produce = [&](Block& block) {
        block.text.clear();
        block.ends.clear();
        block.lines.clear();
        while (!inputDone && block.lines.size() < blockLines && block.text.size() < BlockBytes) {
            status = reader.Next(row);
            inputDone = status != RowReader::Status::Row;
            inputFailed = status == RowReader::Status::Failed;
            if (!inputDone) block.Add(row);
        }
        return !block.lines.empty();
    };
    auto compute = [&batch](Block& block, BlockRows& rows) {
        rows.text.clear();
        rows.anyBad = false;
        rows.count = block.lines.size();
        if (rows.rows.size() < rows.count) rows.rows.resize(rows.count);
        for (std::size_t i = 0; i < rows.count; ++i) {
            block.Fields(i, block.scratch.fields);
            const Block::Line& l = block.lines[i];
            if (!AppendRow(rows.text, l.problem, l.number, batch, block.scratch, rows.rows[i]))
                rows.anyBad = true;
        }
        if (batch.settings.output == BatchOutput::Statements)
            PrintStatements(std::span(rows.rows).first(rows.count), block.scratch);
    };
    auto deliver = [&](BlockRows& rows) {
        anyBad = anyBad || rows.anyBad;
        outputFailed = !sink->Deliver(rows, anyBad);
        return !outputFailed;
    };
    const unsigned jobs = std::clamp(settings.jobs, 1u, MaxJobs);
    RunOrdered<Block, BlockRows>(jobs, 2 * jobs, produce, compute, deliver);
    if (settings.progress) settings.progress->Finish();
    // A workbook is written whole or not at all: not when the input failed.
    if (outputFailed || !sink->Finish(inputFailed)) return 1;
    if (inputFailed) return stop(reader.Failure());
    if (const std::string notes = reader.Notes(); !notes.empty()) {
        for (std::size_t at = 0, end; at < notes.size(); at = end + 1) {
            end = notes.find('\n', at);
            err << "pension-calc: --batch: " << notes.substr(at, end - at) << '\n';
        }
    }
    return anyBad ? 1 : 0;
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const BatchSettings& settings) {
    staff::CsvRows rows(in, settings.inputName);
    return RunBatch(rows, out, err, settings);
}

unsigned DefaultJobs() { return std::clamp(std::thread::hardware_concurrency(), 1u, MaxJobs); }

}  // namespace pension::cli
