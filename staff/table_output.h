#pragma once
// The results as a spreadsheet opens them. The program makes its results as
// plain CSV (comma, decimal point, LF); a table output takes that text, whole
// records at a time and the header first, and writes it in its own form.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pension::staff {

enum class TableFormat {
    Csv,       // as it is made
    ExcelCsv,  // UTF-8 with its mark, semicolons, decimal commas, CRLF: a Russian Excel's own
    Xlsx,      // a workbook of one sheet
};

class TableOutput {
public:
    virtual ~TableOutput() = default;
    // Takes whole records. On failure says why on `err` and returns false.
    virtual bool Add(std::string_view records) = 0;
    // Writes what is held back; nothing was written when this is not called.
    virtual bool Finish() = 0;
};

// Writes to `out`, telling failures on `err`. Only Csv writes as it goes.
// Nullptr with why on `err` when the format cannot be written.
std::unique_ptr<TableOutput> MakeTableOutput(TableFormat format, std::ostream& out,
                                             std::ostream& err);

// Splits plain CSV `text` into its records' fields, unquoted; quoted fields
// may hold line ends. Returns the bytes of whole records taken.
std::size_t SplitRecords(std::string_view text, std::vector<std::vector<std::string>>& records);

// What a results column holds, from its header name.
enum class ColumnKind { Text, Roubles, Fraction, Whole };
ColumnKind KindOfColumn(std::string_view header);

// A field of the results as a spreadsheet cell: without the mark that keeps a
// spreadsheet from reading it as a formula, which a workbook's text cell
// does not need.
std::string_view CellText(std::string_view field);

}  // namespace pension::staff
