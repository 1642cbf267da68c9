#pragma once
// A staff list as read for the window: every row's own cells, whether it can
// be calculated, and what is wrong with it in Russian.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "staff/batch_columns.h"
#include <string_view>

namespace pension::staffwin {

class StaffList {
public:
    // Reads the list in `path` (its sheet `sheet`, or the first with the input
    // columns), checking and calculating every row. `read` counts the rows
    // read so far; reading ends early once `stop` is set. False, and why in
    // Russian, when it is no staff list or cannot be read whole.
    bool Load(const std::string& path, const std::optional<std::string>& sheet, std::string& why,
              std::atomic<long>* read = nullptr, const std::atomic<bool>* stop = nullptr);

    std::size_t Rows() const { return numbers_.size(); }
    std::size_t Columns() const { return header_.size(); }
    std::string_view Header(std::size_t column) const { return header_[column]; }
    // The cell's text as the list has it; empty beyond the row's end.
    std::string_view At(std::size_t row, std::size_t column) const;
    // The row's line or sheet row.
    long Number(std::size_t row) const { return numbers_[row]; }
    // Empty when the row can be calculated.
    const std::string& Problem(std::size_t row) const;
    // "Строка 5 (Иванов Иван): ..." with the name from `nameColumn` (-1: none).
    std::string ProblemAt(std::size_t row, int nameColumn) const;

    long Ready() const { return ready_; }
    long WithProblems() const { return long(Rows()) - ready_; }
    const std::vector<std::string>& Sheets() const { return sheets_; }
    const std::string& Sheet() const { return sheet_; }
    const std::string& Path() const { return path_; }
    // The header's column most likely to hold the names, -1 when none is.
    int GuessedNameColumn() const;
    // The header's texts, in its order.
    std::vector<std::string> HeaderNames() const;

private:
    std::string path_, sheet_;
    std::vector<std::string> sheets_;
    std::vector<std::string> header_;
    // The rows' cell texts one after another: the list's whole text once, and
    // a 4-byte end for each cell, so that a long list costs little more than its text.
    std::string text_;
    std::vector<std::uint32_t> cellEnds_;
    std::vector<std::uint32_t> rowStarts_;  // each row's first cell in cellEnds_
    std::vector<long> numbers_;
    std::vector<std::uint32_t> problem_;  // 0: none, else 1 + the index in problems_
    std::vector<std::string> problems_;
    long ready_ = 0;
};

}  // namespace pension::staffwin
