#pragma once
// Rows of typed cells, as every table output takes them: the user's own cells
// as they were read, the results as the values they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docs/result_columns.h"

namespace pension::staff {

enum class CellType : std::uint8_t {
    Empty,
    Text,     // text of a workbook's cell or of the results: never a number
    CsvText,  // a field of a CSV, which has no types: a workbook reads a plain number in it
    Number,
    Bool,
};

// How a number shows: one of the results' kinds, or the user's own format.
enum class CellStyle : std::uint8_t { Plain, WholeRoubles, Amount, Tariff, AnnuityFactor, Percent, Own };

constexpr CellStyle StyleOf(docs::ResultKind kind) {
    switch (kind) {
        case docs::ResultKind::WholeRoubles: return CellStyle::WholeRoubles;
        case docs::ResultKind::Amount: return CellStyle::Amount;
        case docs::ResultKind::Tariff: return CellStyle::Tariff;
        case docs::ResultKind::AnnuityFactor: return CellStyle::AnnuityFactor;
        case docs::ResultKind::Percent: return CellStyle::Percent;
        case docs::ResultKind::Text:
        case docs::ResultKind::Outcome: break;
    }
    return CellStyle::Plain;
}

// A cell as a reader gives it; the views live as long as the row they came with.
struct Cell {
    CellType type = CellType::Empty;
    CellStyle style = CellStyle::Plain;
    double number = 0;       // of Number and Bool
    std::string_view text;   // of Text and CsvText
    std::string_view format; // of an Own number: its number format code
};

// Rows of cells that own their texts, to be handed from thread to thread.
class CellRows {
public:
    std::size_t Rows() const { return ends_.size(); }
    std::size_t Size(std::size_t row) const { return End(row) - Begin(row); }
    // The bytes of all their texts.
    std::size_t TextBytes() const { return text_.size(); }
    Cell At(std::size_t row, std::size_t column) const {
        const Stored& s = cells_[Begin(row) + column];
        return {s.type, s.style, s.number, {text_.data() + s.text, s.textSize},
                {text_.data() + s.format, s.formatSize}};
    }
    void Clear();

    void Add(const Cell& c);
    void AddEmpty() { cells_.push_back({}); }
    void AddText(std::string_view text, CellType type = CellType::Text) {
        cells_.push_back({0, Keep(text), std::uint32_t(text.size()), 0, 0, type, CellStyle::Plain});
    }
    void AddNumber(double v, CellStyle style = CellStyle::Plain) {
        cells_.push_back({v, 0, 0, 0, 0, CellType::Number, style});
    }
    // Ends the row of the cells added since the last one.
    void EndRow() { ends_.push_back(cells_.size()); }
    // Sets a cell of the last row, which had an empty one there, to `text`.
    void SetText(std::size_t row, std::size_t column, std::string_view text);

private:
    struct Stored {
        double number = 0;
        std::uint32_t text = 0, textSize = 0, format = 0;
        std::uint16_t formatSize = 0;  // a format code is short; a longer one is cut
        CellType type = CellType::Empty;
        CellStyle style = CellStyle::Plain;
    };
    std::size_t Begin(std::size_t row) const { return row ? ends_[row - 1] : 0; }
    std::size_t End(std::size_t row) const { return ends_[row]; }
    std::uint32_t Keep(std::string_view s) {
        const auto at = std::uint32_t(text_.size());
        text_.append(s);
        return at;
    }

    std::vector<Stored> cells_;
    std::vector<std::size_t> ends_;
    std::string text_;
};

// A calculation's cells after its inputs, as docs/result_columns.h declares
// them; with `today`, the today's columns end them.
void AddResultCells(CellRows& rows, const docs::ResultValues& v, bool today);
// The names of the result columns as header cells, the today's when `today`.
void AddResultNames(CellRows& rows, bool today);

// Whether a spreadsheet would read `text` as a plain number, with a decimal
// point or comma and a sign: such text needs no mark against formulas.
bool IsPlainNumber(std::string_view text);
// Whether a spreadsheet would take `text` for a formula.
bool LooksLikeFormula(std::string_view text);

}  // namespace pension::staff
