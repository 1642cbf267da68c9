#include "batch/batch.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/ordered_pool.h"
#include "batch/statement_name.h"
#include "system/utf8_path.h"
#include "docs/print_report.h"
#include "docs/statement_heading.h"
#include "print/pdf_output.h"
#include "staff/batch_columns.h"
#include "staff/csv.h"
#include "staff/csv_rows.h"
#include "system/utf8_path.h"
#include "system/whole_file.h"

namespace pension::batch {
namespace {

using docs::OutcomeName;
using print::PrintReportPdf;
using print::PrintReportsPdf;
using print::ReportPages;
using print::SplitPdfPages;
using print::StartPdfRenderer;
using staff::BatchColumns;
using staff::RowReader;
using staff::WriteOutput;
using system::Utf8Name;
using system::Utf8Path;

// Scratch space of one thread's rows, reused from row to row.
struct RowScratch {
    std::vector<std::string_view> fields;
    std::string why, html;
    std::vector<const std::string*> reports;
    std::vector<std::string> pages;
};

// What a row gives besides its cells.
struct RowInfo {
    long line = 0;
    bool page = false;  // a report to print
    std::string name;   // the value that names its statement
    std::string doc;    // the report: its HTML, then for a statement its own PDF
    std::string why;    // why it has no page
};

struct BlockRows {
    staff::CellRows cells;
    std::string bytes;          // the cells as the table spells them, when they are spelled here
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
    std::string date;  // of the pages' headings
};

// Adds the output row of one input row, its fields in `s.fields` and its own
// cells in `own` (as far as they could be read when `problem` says why not),
// and tells `info` what else it gives. Returns whether the row was good.
bool AddRow(staff::CellRows& out, const std::string& problem, long number, const BatchContext& b,
            RowScratch& s, const staff::CellRows& own, std::size_t ownRow, RowInfo& info) {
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
    const std::size_t ownCells = own.Size(ownRow);
    for (std::size_t i = 0; i < columns.count; ++i) {
        if (!columns.Echoed(i)) continue;
        if (i < ownCells) out.Add(own.At(ownRow, i));
        else out.AddEmpty();
    }
    info.line = number;
    info.page = false;
    const bool today = columns.inflation >= 0;
    if (good) {
        TCalcRecord record{};
        const CalcOutcome outcome = settings.calc(inputs, record);
        staff::AddResultCells(out, docs::ValuesOf(record, outcome, inflation), today);
        if (settings.output == BatchOutput::Csv) {
        } else if (outcome == CalcOutcome::Calculated) {
            info.name.assign(columns.name >= 0 ? s.fields[std::size_t(columns.name)] : "");
            MakeReport(record, info);
            if (columns.name >= 0) {
                docs::StatementHeading heading{info.name, std::nullopt, b.date};
                if (columns.number >= 0) heading.number = s.fields[std::size_t(columns.number)];
                info.doc = docs::WithStatementHeading(info.doc, heading);
            }
        } else {
            info.why = std::string("the calculation ended with ") + OutcomeName(outcome);
        }
    } else {
        out.AddText(std::string("error: ") + b.unit + " " + std::to_string(number) + ": " + s.why);
        for (std::size_t i = 1; i < std::size(docs::ResultColumns); ++i) out.AddEmpty();
        if (today) {
            // The inflation as it came, like the other inputs of a bad row.
            if (std::size_t(columns.inflation) < ownCells)
                out.Add(own.At(ownRow, std::size_t(columns.inflation)));
            else
                out.AddEmpty();
            for (std::size_t i = 1; i < std::size(docs::TodayColumns); ++i) out.AddEmpty();
        }
        info.why = s.why;
    }
    if (settings.output == BatchOutput::Statements) out.AddEmpty();  // named once it is written
    out.EndRow();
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
        long number;
        std::string problem;
    };
    std::vector<Line> lines;
    staff::CellRows own;  // each line's fields as the cells they were, a row each
    RowScratch scratch;

    void Add(const staff::Row& row) {
        lines.push_back({row.number, row.problem});
        AddOwnCells(own, row);
    }
    // The fields of line `i` into `fields`: its cells' texts.
    void Fields(std::size_t i, std::vector<std::string_view>& fields) const {
        fields.clear();
        for (std::size_t f = 0; f < own.Size(i); ++f) fields.push_back(own.At(i, f).text);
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
    // or a stop a workbook is not written at all.
    virtual bool Finish(bool inputFailed) = 0;

protected:
    // Tells a failure or a row without a page, over the progress line.
    void Tell(const std::string& what) {
        if (settings_.watch) settings_.watch->Telling();
        err_ << "pension-calc: " << option_ << ": " << what << '\n';
    }
    std::string At(const RowInfo& r) const {
        std::string at = unit_;
        at.append(" ").append(std::to_string(r.line)).append(": ");
        return at;
    }
    void Done(std::size_t rows) {
        if (settings_.watch) settings_.watch->Rows(rows);
    }

    std::ostream& out_;
    std::ostream& err_;
    const BatchSettings& settings_;
    std::string unit_;
    const char* option_;
};

// The rows with their results in a table: a CSV's bytes gathered into writes
// of some size, a workbook's cells as they come.
class TableWriter {
public:
    explicit TableWriter(staff::TableOutput& table) : table_(table) {}

    bool Take(const staff::CellRows& cells, std::string_view bytes) {
        if (bytes.empty()) return table_.Add(cells, {});
        pending_ += bytes;
        return Flush(false);
    }
    bool Take(const staff::CellRows& cells) {
        std::string bytes;
        table_.Encode(cells, bytes);
        return Take(cells, bytes);
    }
    bool Finish(bool inputFailed) { return Flush(true) && (inputFailed || table_.Finish()); }
    const staff::TableOutput& Format() const { return table_; }

private:
    bool Flush(bool always) {
        if (pending_.empty() || (!always && pending_.size() < FlushAt)) return true;
        const bool written = table_.Add({}, pending_);
        pending_.clear();
        return written;
    }

    staff::TableOutput& table_;
    std::string pending_;
};

// The rows with their results, as settings.table says, under `header`.
class TableRows final : public RowSink {
public:
    TableRows(std::ostream& out, std::ostream& err, const BatchSettings& settings, const char* unit,
              staff::TableOutput& table, const staff::CellRows& header)
        : RowSink(out, err, settings, unit, "--batch"), writer_(table) {
        started_ = writer_.Take(header);
    }
    bool Started() const { return started_; }

    bool Deliver(BlockRows& rows, bool&) override {
        Done(rows.count);
        return writer_.Take(rows.cells, rows.bytes);
    }
    bool Finish(bool inputFailed) override { return writer_.Finish(inputFailed); }

private:
    TableWriter writer_;
    bool started_ = false;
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
                   const char* unit, staff::TableOutput& table, const staff::CellRows& header)
        : RowSink(out, err, settings, unit, "--statements"), writer_(table) {
        started_ = writer_.Take(header);
    }
    bool Started() const { return started_; }

    bool Deliver(BlockRows& rows, bool& bad) override {
        for (std::size_t i = 0; i < rows.count; ++i) {
            const bool goOn = File(rows.rows[i], rows.cells, i, bad);
            if (!goOn) return false;
            Done(1);
        }
        return writer_.Take(rows.cells);
    }
    bool Finish(bool inputFailed) override {
        if (kept_) Tell(std::to_string(kept_) + " statement(s) there already, kept as they were");
        return writer_.Finish(inputFailed);
    }

private:
    // Writes the row's statement and names it in the row. Returns false when the run must stop.
    bool File(RowInfo& r, staff::CellRows& cells, std::size_t row, bool& bad) {
        if (!r.page) {
            bad = true;
            Tell(At(r) + "no statement: " + r.why);
            return true;
        }
        const std::string name = names_.Next(r.name.empty() ? std::to_string(r.line) : r.name);
        const std::string path = Utf8Name(Utf8Path(settings_.folder) / Utf8Path(name));
        const int failed = files_.Write(path, r.doc, settings_.overwrite);
        if (!failed || (failed == EEXIST && settings_.skipExisting)) {
            kept_ += failed != 0;
            cells.SetText(row, cells.Size(row) - 1, name);
            if (settings_.watch) settings_.watch->Statement(r.line, name, failed != 0);
            return true;
        }
        bad = true;
        if (settings_.watch) settings_.watch->StatementFailed(r.line, name, failed);
        if (failed == EEXIST) {
            Tell(At(r) + Printable(path, 300) +
                 " is there already, not replaced (--overwrite replaces it)");
            return true;
        }
        Tell(At(r) + "cannot write " + Printable(path, 300) + ": " +
             std::generic_category().message(failed));
        return failed == EISDIR;
    }

    TableWriter writer_;
    bool started_ = false;
    long kept_ = 0;  // files there already, with --skip-existing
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
    BatchContext batch{settings, {}, reader.Unit(), reader.DecimalComma(),
                       settings.date.empty() ? docs::CalculationDate(std::time(nullptr))
                                             : settings.date};
    BatchColumns& columns = batch.columns;
    std::string why;
    if (!staff::ReadHeader(row.fields, settings.nameColumn, columns, why, settings.numberColumn)) {
        if (staff::InputColumnsAmong(row.fields) == 0) {
            why += "; the header's " + std::to_string(row.fields.size()) + " column(s) are ";
            for (std::size_t i = 0; i < row.fields.size() && i < 4; ++i)
                why += (i ? ", \"" : "\"") + Printable(row.fields[i], 30) + "\"";
            if (row.fields.size() > 4) why += ", ...";
        }
        return stop(at + why);
    }
    const BatchOutput output = settings.output;
    staff::CellRows header, own;
    AddOwnCells(own, row);
    for (std::size_t i = 0; i < row.fields.size(); ++i)
        if (columns.Echoed(i)) header.Add(own.At(0, i));
    staff::AddResultNames(header, columns.inflation >= 0);
    if (output == BatchOutput::Statements) header.AddText("statement");
    header.EndRow();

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
    std::unique_ptr<staff::TableOutput> table;
    if (output != BatchOutput::Pdf) {
        table = staff::MakeTableOutput(settings.table, out, err);
        if (!table) return 1;
    }
    std::unique_ptr<RowSink> sink;
    if (output == BatchOutput::Pdf) {
        sink = std::make_unique<PdfPages>(out, err, settings, reader.Unit());
    } else if (output == BatchOutput::Statements) {
        auto files =
            std::make_unique<StatementFiles>(out, err, settings, reader.Unit(), *table, header);
        if (!files->Started()) return 1;
        sink = std::move(files);
    } else {
        auto rows = std::make_unique<TableRows>(out, err, settings, reader.Unit(), *table, header);
        if (!rows->Started()) return 1;
        sink = std::move(rows);
    }
    const std::size_t blockLines = output == BatchOutput::Csv   ? BlockLines
                                   : output == BatchOutput::Pdf ? PageBlockLines
                                                                : StatementBlockLines;

    // Rows are read and written here, in input order; they are computed a
    // block at a time on `jobs` threads.
    bool anyBad = false, inputDone = false, inputFailed = false, outputFailed = false,
         stopped = false;
    auto produce = [&](Block& block) {
        block.lines.clear();
        block.own.Clear();
        if (!inputDone && settings.watch && settings.watch->Stopped()) inputDone = stopped = true;
        while (!inputDone && block.lines.size() < blockLines && block.own.TextBytes() < BlockBytes) {
            status = reader.Next(row);
            inputDone = status != RowReader::Status::Row;
            inputFailed = status == RowReader::Status::Failed;
            if (!inputDone) block.Add(row);
        }
        return !block.lines.empty();
    };
    // The rows of a table are spelled where they are computed, but for the
    // statements' names, which are known only once their files are written.
    const staff::TableOutput* spell = output == BatchOutput::Csv ? table.get() : nullptr;
    auto compute = [&batch, spell](Block& block, BlockRows& rows) {
        rows.cells.Clear();
        rows.bytes.clear();
        rows.anyBad = false;
        rows.count = block.lines.size();
        if (rows.rows.size() < rows.count) rows.rows.resize(rows.count);
        for (std::size_t i = 0; i < rows.count; ++i) {
            block.Fields(i, block.scratch.fields);
            const Block::Line& l = block.lines[i];
            if (!AddRow(rows.cells, l.problem, l.number, batch, block.scratch, block.own, i,
                        rows.rows[i]))
                rows.anyBad = true;
        }
        if (spell) spell->Encode(rows.cells, rows.bytes);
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
    // Packing a workbook takes a while of its own, which the progress line tells.
    const bool packing = table && settings.table == staff::TableFormat::Xlsx && !outputFailed &&
                         !inputFailed && !stopped;
    if (settings.watch && packing) settings.watch->Packing();
    // A workbook is written whole or not at all: not when the input failed.
    const bool finished = !outputFailed && sink->Finish(inputFailed || stopped);
    if (settings.watch) settings.watch->Finished();
    if (!finished) return 1;
    if (stopped) return 1;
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

}  // namespace pension::batch
