/*
 * Turns rows of cells into a one-sheet .xlsx workbook with libxlsxwriter and copies the finished
 * file to a stream. The library writes to a path, so the workbook is built in a temporary folder
 * and read back at the end. Start opens it, Add appends rows strictly downwards, and Finish closes
 * it and sends the bytes, so nothing reaches the output stream before Finish. The row counter and
 * column widths persist across Add calls, which makes many batches one continuous table.
 */
#include "staff/xlsx_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <map>
#include <system_error>

#include "staff/characters.h"
#include "staff/csv.h"
#include "staff/shown_date.h"
#include "system/temp_folder.h"

namespace pension::staff {
namespace {

// Column widths in characters; the bounds apply after Finish adds its margin of 2, so a widest
// text of 3 gives 8 and one of 75 gives 60.
constexpr double MinWidth = 8, MaxWidth = 60;

// The number a text is the shortest form of, as the program writes numbers;
// any other text (leading zeros, blanks, an exponent where digits are shorter)
// stays text, so that a personnel number "007" keeps its zeros.
bool Number(std::string_view text, double& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12 kg" is refused although it begins with a number.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    char buf[32];
    // Writing the value back and comparing is the real test: "1.50" parses as 1.5, comes back as
    // "1.5" and so stays text.
    return std::string_view(buf, std::to_chars(buf, buf + sizeof buf, value).ptr) == text;
}

class XlsxOutput final : public TableOutput {
public:
    XlsxOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    ~XlsxOutput() override {
        // This runs before the members are destroyed, so folder_ still exists while the library
        // closes its files.
        if (book_) workbook_close(book_);  // unfinished: thrown away with the folder
    }

    bool Start() {
        // The library names its files through the C library's narrow calls.
        tmpdir_ = folder_.NarrowPath();
        if (tmpdir_.empty())
            return Fail("cannot make a temporary folder: " + std::generic_category().message(folder_.Error()));
        path_ = tmpdir_ + "/results.xlsx";
        lxw_workbook_options options{};
        // Each row is flushed when the next one begins, which keeps memory flat but means an
        // earlier row can't be changed afterwards.
        options.constant_memory = 1;
        options.tmpdir = tmpdir_.data();
        options.use_zip64 = 1;
        book_ = workbook_new_opt(path_.c_str(), &options);
        if (!book_) return Fail("cannot start the workbook");
        sheet_ = workbook_add_worksheet(book_, "Результаты");
        header_ = workbook_add_format(book_);
        format_set_bold(header_);
        roubles_ = workbook_add_format(book_);
        format_set_num_format(roubles_, "#,##0");
        fraction_ = workbook_add_format(book_);
        format_set_num_format(fraction_, "0.0");
        whole_ = workbook_add_format(book_);
        format_set_num_format(whole_, "0");
        wrap_ = workbook_add_format(book_);
        format_set_text_wrap(wrap_);
        return sheet_ != nullptr;
    }

    // Nothing is prepared ahead: Add takes the cells straight from the rows and ignores its text
    // argument.
    void Encode(const CellRows&, std::string&) const override {}

    bool Add(const CellRows& rows, std::string_view) override {
        for (std::size_t r = 0; r < rows.Rows(); ++r)
            if (!Write(rows, r)) return false;
        return true;
    }

    bool Finish() override {
        // Widths are set this late because the widest cell of a column is known only after the
        // last row.
        for (std::size_t c = 0; c < widths_.size(); ++c)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c),
                                 std::clamp(widths_[c] + 2, MinWidth, MaxWidth), nullptr);
        worksheet_freeze_panes(sheet_, 1, 0);
        const lxw_error closed = workbook_close(book_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the result is checked; otherwise the destructor would close it twice.
        book_ = nullptr;
        if (closed != LXW_NO_ERROR) return Fail(lxw_strerror(closed));
        std::ifstream in(path_, std::ios::binary);
        if (!in) return Fail("cannot read back the workbook " + path_);
        // Clears any older error, so that a value found after the copy doesn't come from an
        // earlier call.
        errno = 0;
        out_ << in.rdbuf();
        return WriteOutput(out_, {}, err_);
    }

private:
    bool Fail(const std::string& why) {
        err_ << "pension-calc: --format xlsx: " << why << '\n';
        return false;
    }

    // The format of a number of `style`; nullptr for none.
    lxw_format* NumberFormat(const Cell& c) {
        switch (c.style) {
            case CellStyle::Plain: return nullptr;
            case CellStyle::WholeRoubles:
            case CellStyle::Amount: return roubles_;
            case CellStyle::Tariff:
            case CellStyle::AnnuityFactor: return fraction_;
            case CellStyle::Percent: return whole_;
            case CellStyle::Own: break;
        }
        if (c.format.empty() || c.format == "General") return nullptr;
        // One workbook format is made per distinct format string and reused for later cells.
        auto [at, added] = own_.try_emplace(std::string(c.format), nullptr);
        if (added) {
            at->second = workbook_add_format(book_);
            format_set_num_format(at->second, at->first.c_str());
        }
        return at->second;
    }

    // Shown with a group separator and no more decimals than the format's.
    static std::size_t ShownWidth(const Cell& c) {
        if (c.style == CellStyle::Plain) return NumberWidth(c.number);
        std::string shown;
        if (c.style == CellStyle::Own && AppendShownDate(shown, c.number, c.format)) return Characters(shown);
        if (c.style == CellStyle::Own) return NumberWidth(c.number);
        // The 3 leaves room for separators or a decimal part: 1234567 counts 7 + 3 = 10 for the 9
        // characters of "1,234,567".
        return std::to_string(std::int64_t(c.number)).size() + 3;
    }
    static std::size_t NumberWidth(double v) {
        char buf[32];
        return std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
    }

    lxw_error Text(lxw_col_t col, std::string_view text, lxw_format* format) {
        // A cell of several lines shows them all.
        if (!format && text.find('\n') != std::string_view::npos) format = wrap_;
        // The library needs a terminated string, which a string_view doesn't promise; the member
        // buffer is reused from cell to cell.
        text_.assign(text);
        return worksheet_write_string(sheet_, row_, col, text_.c_str(), format);
    }

    bool Write(const CellRows& rows, std::size_t r) {
        if (row_ >= LXW_ROW_MAX) return Fail("more rows than a sheet holds");
        const std::size_t size = rows.Size(r);
        if (widths_.size() < size) widths_.resize(size, 0);
        lxw_error failed = LXW_NO_ERROR;
        // A row of cells of several lines is as tall as its longest, which a
        // sheet of rows written as they come is not made by itself.
        std::size_t lines = 1;
        // A first pass over the cells, since the height is set before any of them is written.
        for (std::size_t c = 0; c < size; ++c) {
            const Cell cell = rows.At(r, c);
            if (cell.type == CellType::Text || cell.type == CellType::CsvText)
                lines = std::max<std::size_t>(lines, 1 + std::size_t(std::count(cell.text.begin(), cell.text.end(), '\n')));
        }
        // 15 points a line: three lines give 45, while 28 would give 420 and are held to 409, the
        // tallest row Excel allows.
        if (lines > 1) failed = worksheet_set_row(sheet_, row_, std::min(409.0, 15.0 * double(lines)), nullptr);
        for (std::size_t c = 0; c < size && c < LXW_COL_MAX && !failed; ++c) {
            const Cell cell = rows.At(r, c);
            const lxw_col_t col = lxw_col_t(c);
            std::size_t width = 0;
            double value = 0;
            switch (cell.type) {
                // This continues the cell loop, not just the switch, so an empty cell is neither
                // written nor measured.
                case CellType::Empty: continue;
                case CellType::Text:
                    if (cell.text.empty()) continue;
                    width = Characters(cell.text);
                    failed = Text(col, cell.text, row_ == 0 ? header_ : nullptr);
                    break;
                case CellType::CsvText:
                    if (cell.text.empty()) continue;
                    // A CSV has no types: what reads as a plain number is one.
                    width = Characters(cell.text);
                    // Row 0 is the header and stays text even where a column is named by a number.
                    if (row_ != 0 && Number(cell.text, value))
                        failed = worksheet_write_number(sheet_, row_, col, value, nullptr);
                    else
                        failed = Text(col, cell.text, row_ == 0 ? header_ : nullptr);
                    break;
                case CellType::Number:
                    width = ShownWidth(cell);
                    failed = worksheet_write_number(sheet_, row_, col, cell.number, NumberFormat(cell));
                    break;
                case CellType::Bool:
                    // The length of "FALSE", the longer of the two shown values.
                    width = 5;
                    failed = worksheet_write_boolean(sheet_, row_, col, cell.number != 0, nullptr);
                    break;
            }
            widths_[c] = std::max(widths_[c], double(width));
        }
        ++row_;
        if (failed) return Fail(lxw_strerror(failed));
        return true;
    }

    std::ostream& out_;
    std::ostream& err_;
    system::TempFolder folder_;
    std::string tmpdir_, path_;
    // Non-null only while a workbook is open; the format and sheet pointers below belong to it and
    // die with it.
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *header_ = nullptr, *roubles_ = nullptr, *fraction_ = nullptr, *whole_ = nullptr;
    lxw_row_t row_ = 0;
    lxw_format* wrap_ = nullptr;
    std::map<std::string, lxw_format*, std::less<>> own_;  // the user's own number formats
    std::vector<double> widths_;
    std::string text_;
};

}  // namespace

std::unique_ptr<TableOutput> MakeXlsxOutput(std::ostream& out, std::ostream& err) {
    auto output = std::make_unique<XlsxOutput>(out, err);
    // On failure the output is destroyed here, which closes a workbook already opened.
    if (!output->Start()) return nullptr;
    return output;
}

}  // namespace pension::staff
