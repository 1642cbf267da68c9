#pragma once
// Many calculations from a staff list, one row at a time.

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "docs/batch_names.h"
#include "engine/pension.h"
#include "staff/rows.h"
#include "staff/table_output.h"

namespace pension::batch {

// Told how a run goes, on the thread that called RunBatch; a window's or a
// terminal's progress, and a way to stop.
class BatchWatch {
public:
    virtual ~BatchWatch() = default;
    // `rows` more rows are done, in input order.
    virtual void Rows(std::size_t rows) = 0;
    // A message follows on the run's error stream.
    virtual void Telling() {}
    // The rows are done; the workbook of their results is being put together.
    virtual void Packing() {}
    // The run ends (after Packing: once the workbook is written).
    virtual void Finished() {}
    // Asked before each block of rows is read: true stops the run there, the
    // rows read so far are finished and written.
    virtual bool Stopped() { return false; }
    // A statement of input row `number` is in the folder as `file`: made, or
    // (with skipExisting) there already.
    virtual void Statement(long /*number*/, const std::string& /*file*/, bool /*there*/) {}
    // The statement of row `number` could not be written: an errno value.
    virtual void StatementFailed(long /*number*/, const std::string& /*file*/, int /*error*/) {}
};

using Calculator = pension::CalcOutcome (*)(const pension::CalcInputs&, pension::TCalcRecord&);

// The input columns in their usual order, as --format csv writes them. A batch
// header holds them in any order, among columns of the user's own.
using docs::BatchHeader;

// The most threads a batch computes on.
inline constexpr unsigned MaxJobs = 256;
// One thread per core, within 1..MaxJobs.
unsigned DefaultJobs();
// A table's rows are computed in blocks of BlockLines, 2 x jobs blocks at a time,
// and written once FlushAt bytes of them are waiting: what a run holds after a
// failed write is bounded by these, not by the machine's speed.
inline constexpr std::size_t BlockLines = 256;
inline constexpr std::size_t FlushAt = 1 << 16;

enum class BatchOutput {
    Csv,         // the rows with their results
    Pdf,         // one PDF, a page for each calculated row
    Statements,  // a PDF file for each calculated row, and the rows naming them
};

struct BatchSettings {
    Calculator calc = &pension::CalculatePension;
    std::string_view inputName = "standard input";
    unsigned jobs = DefaultJobs();
    BatchOutput output = BatchOutput::Csv;
    staff::TableFormat table = staff::TableFormat::Csv;  // of the rows with their results
    std::string folder;                     // of the statements; made when missing
    // Names the statements, and heads each page with it; none: the line number.
    std::optional<std::string> nameColumn;
    std::optional<std::string> numberColumn;  // the staff number on a page's heading
    std::string date;                         // of a page's heading; empty: today's
    bool overwrite = false;                   // a statement may replace a file of its name
    bool skipExisting = false;                // a file of a statement's name is kept as it is
    BatchWatch* watch = nullptr;              // told of every row
};

// Reads rows under a header of the input columns (see BatchHeader) from `rows`,
// computes each on a fresh record with `calc` and writes every column of the
// row as it came, the outcome and the amounts to `out` as settings.table
// says; with statements, a last column names each row's file. With Pdf, `out`
// gets the PDF alone. Returns 0; 1 when a row was bad (with Pdf or statements: got no
// page) or writing failed (it stops there); 2 when the header is wrong or
// reading failed. Failures, and rows without a page, are told on `err`, which
// names the input `inputName`.
// Rows are computed on `jobs` threads (calc must allow that), holding a few
// rows per thread at a time; the output is the same for every `jobs`.
int RunBatch(staff::RowReader& rows, std::ostream& out, std::ostream& err,
             const BatchSettings& settings);
// The same of a CSV stream.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchSettings& settings);

}  // namespace pension::batch
