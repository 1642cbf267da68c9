/*
 * Reads the command line, picks the one job it asks for and turns the result into an exit status.
 * A batch or a sweep writes its output as it goes; the other jobs build their whole result in
 * memory first, as bytes or as table rows, and write it at the end. For those a failed write makes
 * the status 1, whatever the job itself returned. Input, output and messages go through the
 * caller's streams, so the whole program can be run in memory.
 */
#include "cli/run.h"

#include <cerrno>
#include <iostream>
#include <optional>
#include <vector>
#include <fstream>
#include <sstream>
#include <system_error>

#include "batch/batch.h"
#include "cli/compare_output.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "cli/projection_output.h"
#include "cli/result_columns.h"
#include "cli/sweep.h"
#include "system/utf8_path.h"
#include "docs/help_page.h"
#include "docs/print_report.h"
#include "docs/result_report.h"
#include "engine/inputs.h"
#include "print/pdf_output.h"
#include "staff/csv.h"
#include "staff/csv_rows.h"
#ifdef PENSION_XLSX
#include "staff/staff_sheet.h"
#endif
#include "system/terminal.h"

namespace pension::cli {
namespace {

using print::PrintReportPdf;
using staff::WriteOutput;
using batch::BatchOutput;
using batch::BatchSettings;
using batch::DefaultJobs;
using batch::RunBatch;
using system::Utf8Path;

// The rows of a batch file, for the progress line: its lines that are not
// blank, the header aside.
long CountRows(const std::string& name) {
    // A file that cannot be opened counts as 0 rows here; the caller opens it again and tells the
    // error then.
    std::ifstream file(Utf8Path(name), std::ios::binary);
    std::vector<char> buf(1 << 16);
    long lines = 0;
    bool blank = true;
    // read() fails on the last, shorter piece of the file, so gcount() says whether it still
    // brought bytes to count.
    while (file.read(buf.data(), std::streamsize(buf.size())) || file.gcount() > 0) {
        for (std::streamsize i = 0; i < file.gcount(); ++i) {
            const char c = buf[std::size_t(i)];
            if (c == '\n') {
                lines += !blank;
                blank = true;
            } else if (c != '\r') {
                blank = false;
            }
        }
    }
    // A last line without a line end is counted here. A header and two rows give 3 - 1 = 2; an
    // empty file gives 0, not -1.
    lines += !blank;
    return lines > 0 ? lines - 1 : 0;
}

int RunBatchFile(const CliOptions& o, unsigned jobs, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    // o.batch must be set for a job of this kind, as it is read without a test.
    const std::string& name = *o.batch;
    BatchSettings settings;
    settings.jobs = jobs;
    // A folder for statements goes before the format; with neither it nor PDF, the output kind
    // stays at its default.
    if (o.statements) {
        settings.output = BatchOutput::Statements;
        settings.folder = *o.statements;
        settings.overwrite = o.overwrite;
        settings.skipExisting = o.skipExisting;
    } else if (o.format == OutputFormat::Pdf) {
        settings.output = BatchOutput::Pdf;
    }
    settings.nameColumn = o.nameColumn;
    settings.numberColumn = o.numberColumn;
    // Only the program's own standard error, and only on a terminal; not when
    // the rows themselves go to a terminal, where the line would break into them.
    std::optional<Progress> progress;
    // The progress object lives in this function because settings.watch points to it until
    // RunBatch returns. Standard input gets a total of 0, since counting its rows would use them
    // up.
    if (!o.quiet && &err == &std::cerr && system::IsTerminal(system::StandardStream::Error) &&
        !system::IsTerminal(system::StandardStream::Output))
        settings.watch = &progress.emplace(err, name == "-" ? 0 : CountRows(name),
                                              system::EnableEscapeCodes(system::StandardStream::Error));
    settings.table = o.table;
    if (name == "-" && o.sheet) {
        err << "pension-calc: --sheet: standard input is read as CSV, which has no sheets\n";
        return 2;
    }
    if (name == "-") return RunBatch(in, out, err, settings);
    // Cleared so that an older error is not told as the reason; if the opening sets no errno, EIO
    // is told.
    errno = 0;
    std::ifstream file(Utf8Path(name), std::ios::binary);
    if (!file) {
        err << "pension-calc: --batch: cannot open " << Printable(name) << ": "
            << std::generic_category().message(errno ? errno : EIO) << '\n';
        return 2;
    }
    settings.inputName = name;
    // A workbook is known by its first bytes, whatever the file is called.
    char first[8] = {};
    // A file shorter than 8 bytes sets the stream's fail bit, and the kind is judged from the
    // gcount() bytes that came.
    file.read(first, sizeof first);
    const staff::FileKind kind = staff::KindOf(std::string_view(first, std::size_t(file.gcount())));
    if (kind == staff::FileKind::Compound) {
        err << "pension-calc: --batch: " << staff::NotReadable(kind, name) << '\n';
        return 2;
    }
    // Comes after the test for a compound file, which thus gets its own message even with --sheet.
    if (o.sheet && kind != staff::FileKind::Zip) {
        err << "pension-calc: --sheet: " << Printable(name) << " is no workbook, it has no sheets\n";
        return 2;
    }
    if (kind == staff::FileKind::Zip) {
#ifdef PENSION_XLSX
        std::string why;
        const staff::StaffSheet sheet = staff::OpenStaffSheet(name, name, o.sheet, why);
        if (!sheet.rows) {
            err << "pension-calc: --batch: " << why << '\n';
            return 2;
        }
        return RunBatch(*sheet.rows, out, err, settings);
#else
        err << "pension-calc: --batch: " << Printable(name)
            << " is a workbook, which this build does not read: save it as CSV\n";
        return 2;
#endif
    }
    // The clear must come first: a seek on a stream with its fail bit set does nothing, and a file
    // under 8 bytes would then give no rows.
    file.clear();
    file.seekg(0);
    return RunBatch(file, out, err, settings);
}

// The calculation in the chosen format, or the status when there is nothing to
// write; a table as its rows in `table`.
int FormatCalculation(const CliOptions& o, std::string& bytes, staff::CellRows& table,
                      std::ostream& err) {
    // On success either `bytes` or `table` is filled: CSV and workbook share the same rows, and
    // their spelling is left to the table output in RunJob.
    if (o.kind == JobKind::Comparison) {
        if (o.format == OutputFormat::Json) bytes = ComparisonJson(o.inputs, o.inflation);
        else if (o.format == OutputFormat::Csv || o.format == OutputFormat::Xlsx)
            table = ComparisonRows(o.inputs, o.inflation);
        else bytes = ComparisonText(o.inputs, o.inflation);
        return 0;
    }
    if (o.kind == JobKind::Projection) {
        const Projection p = ProjectPension(o.inputs);
        if (o.format == OutputFormat::Json) bytes = ProjectionJson(p, o.inflation);
        else if (o.format == OutputFormat::Csv || o.format == OutputFormat::Xlsx)
            table = ProjectionRows(p, o.inputs, o.inflation);
        else bytes = ProjectionTextOf(p, o.inflation);
        return 0;
    }
    TCalcRecord record{};
    const CalcOutcome outcome = CalculatePension(o.inputs, record);
    switch (o.format) {
        case OutputFormat::Json:
            bytes = CalculationJson(record, outcome, o.inflation).dump(2) + '\n';
            break;
        case OutputFormat::Csv:
        case OutputFormat::Xlsx:
            AddOutputHeader(table, o.inflation.has_value());
            // This calculates once more on a record of its own; the record above serves the other
            // formats.
            AddCalculationRow(table, o.inputs, o.inflation);
            break;
        case OutputFormat::Text:
            for (const docs::ReportRow& row : docs::ResultReport(record, outcome, o.inflation))
                bytes.append(row.text).append(1, '\n');
            break;
        case OutputFormat::Html:
        case OutputFormat::Pdf: {
            const bool html = o.format == OutputFormat::Html;
            // Without a calculation the pension parts would divide by zero factors.
            if (outcome != CalcOutcome::Calculated) {
                err << "pension-calc: --format " << NameOf(o.format)
                    << ": no printable report, the calculation ended with "
                    << OutcomeName(outcome) << '\n';
                return 1;
            }
            const std::string report = docs::PrintReportBytes(docs::PrintReportParamsFrom(record));
            if (html) {
                bytes = report;
            } else if (std::string why; !PrintReportPdf(report, bytes, why)) {
                err << "pension-calc: --format pdf: " << why << '\n';
                return 1;
            }
            break;
        }
    }
    return 0;
}

// Runs the job that the command line describes.
int RunJob(const CliOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
    // 0 jobs stands for the default number of threads.
    const unsigned jobs = o.jobs ? o.jobs : DefaultJobs();
    std::string bytes;
    staff::CellRows rows;
    int status = 0;
    switch (o.kind) {
    case JobKind::Batch: return RunBatchFile(o, jobs, in, out, err);
    case JobKind::Sweep: return RunSweep(o, out, err, jobs);
    case JobKind::HelpPage: bytes = docs::HelpPageBytes(); break;
    case JobKind::Calculation:
    case JobKind::Comparison:
    case JobKind::Projection:
        status = FormatCalculation(o, bytes, rows, err);
        // A table of the calculation in its dialect, or as a workbook.
        if (o.format == OutputFormat::Csv || o.format == OutputFormat::Xlsx) {
            // The chain stops at the first step that fails and gives 1: no output object, rows not
            // taken, or an end that could not be written.
            const auto table = staff::MakeTableOutput(o.table, out, err);
            return table && table->Add(rows) && table->Finish() ? status : 1;
        }
        break;
    }
    return WriteOutput(out, bytes, err) ? status : 1;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    // Help and version are gathered first so that their write is checked like any other.
    std::ostringstream told;
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, told, err);
    if (parsed.options) return RunJob(*parsed.options, in, out, err);
    // Without options there is no job: what the parser told is written, and its exit code holds
    // unless the write fails.
    return WriteOutput(out, std::move(told).str(), err) ? parsed.exitCode : 1;
}

}  // namespace pension::cli
