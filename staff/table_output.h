#pragma once
// The results as a spreadsheet opens them, written from rows of typed cells
// (staff/cells.h): plain CSV, a Russian Excel's CSV or a workbook.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "staff/cells.h"

namespace pension::staff {

enum class TableFormat {
    Csv,       // comma, decimal point, LF
    ExcelCsv,  // UTF-8 with its mark, semicolons, decimal commas, CRLF: a Russian Excel's own
    Xlsx,      // a workbook of one sheet
};

class TableOutput {
public:
    virtual ~TableOutput() = default;
    // The bytes of `rows` in this format; safe on any thread, so that rows are
    // spelled where they are computed. A workbook makes none: it takes the cells.
    virtual void Encode(const CellRows& rows, std::string& bytes) const = 0;
    // Writes `rows`, the header row first, with `bytes` as Encode made them.
    // On failure says why on `err` and returns false.
    virtual bool Add(const CellRows& rows, std::string_view bytes) = 0;
    bool Add(const CellRows& rows) {
        std::string bytes;
        Encode(rows, bytes);
        return Add(rows, bytes);
    }
    // Writes what is held back; nothing was written when this is not called.
    virtual bool Finish() = 0;
};

// Writes to `out`, telling failures on `err`. Only the CSV write as they go.
// Nullptr with why on `err` when the format cannot be written.
std::unique_ptr<TableOutput> MakeTableOutput(TableFormat format, std::ostream& out,
                                             std::ostream& err);

// Appends a number cell of `c` as CSV shows it, with `decimal` as its mark:
// its shortest form, or an own date as the sheet shows it.
void AppendNumberText(std::string& out, const Cell& c, char decimal);

}  // namespace pension::staff
