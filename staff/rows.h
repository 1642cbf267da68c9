#pragma once
// A staff list read one row at a time, whatever holds it.

#include <string>
#include <string_view>
#include <vector>

#include "staff/cells.h"

namespace pension::staff {

struct Row {
    std::vector<std::string_view> fields;  // valid until the next read
    long number = 0;                       // its line, or its row in the sheet
    std::string problem;  // why the row cannot be read; `fields` then go as far as they could
    // Each field as the cell it was, its text the field's, from a reader that
    // knows types; empty from a CSV, whose fields are all CsvText.
    std::vector<Cell> cells;
};

// The cells of `row` as a row of `rows`.
inline void AddOwnCells(CellRows& rows, const Row& row) {
    if (row.cells.size() == row.fields.size())
        for (const Cell& c : row.cells) rows.Add(c);
    else
        for (std::string_view f : row.fields) rows.AddText(f, CellType::CsvText);
    rows.EndRow();
}

class RowReader {
public:
    enum class Status { Row, End, Failed };
    virtual ~RowReader() = default;

    // The next row that is not blank; the header comes first.
    virtual Status Next(Row& row) = 0;
    // Why reading failed, naming the input and where in it.
    virtual const std::string& Failure() const = 0;
    // What a row's number counts: "line" or "row".
    virtual const char* Unit() const = 0;
    // Whether numbers may come with a decimal comma.
    virtual bool DecimalComma() const = 0;
    // What the user should know of the input once it is read (empty, or lines).
    virtual std::string Notes() const { return {}; }
};

}  // namespace pension::staff
