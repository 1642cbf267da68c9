#include "staff/xlsx_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "staff/characters.h"
#include "staff/csv.h"

namespace pension::staff {
namespace {

constexpr double MinWidth = 8, MaxWidth = 60;

// The number a text is the shortest form of, as the program writes numbers;
// any other text (leading zeros, blanks, an exponent where digits are shorter)
// stays text, so that a personnel number "007" keeps its zeros.
bool Number(std::string_view text, double& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    char buf[32];
    return std::string_view(buf, std::to_chars(buf, buf + sizeof buf, value).ptr) == text;
}

class XlsxOutput final : public TableOutput {
public:
    XlsxOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    ~XlsxOutput() override {
        if (book_) workbook_close(book_);  // unfinished: thrown away below
        if (!path_.empty()) std::remove(path_.c_str());
    }

    bool Start() {
        const char* dir = std::getenv("TMPDIR");
        tmpdir_ = dir && *dir ? dir : "/tmp";
        std::string name = tmpdir_ + "/pension-calc-XXXXXX.xlsx";
        const int fd = ::mkstemps(name.data(), 5);
        if (fd < 0) return Fail("cannot make a temporary file in " + tmpdir_ + ": " +
                                std::generic_category().message(errno));
        ::close(fd);
        path_ = name;
        lxw_workbook_options options{};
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
        return sheet_ != nullptr;
    }

    bool Add(std::string_view records) override {
        pending_.append(records);
        pending_.erase(0, SplitRecords(pending_, records_));
        for (const auto& record : records_)
            if (!Write(record)) return false;
        return true;
    }

    bool Finish() override {
        for (std::size_t c = 0; c < widths_.size(); ++c)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c),
                                 std::clamp(widths_[c] + 2, MinWidth, MaxWidth), nullptr);
        worksheet_freeze_panes(sheet_, 1, 0);
        const lxw_error closed = workbook_close(book_);
        book_ = nullptr;
        if (closed != LXW_NO_ERROR) return Fail(lxw_strerror(closed));
        std::ifstream in(path_, std::ios::binary);
        if (!in) return Fail("cannot read back the workbook " + path_);
        errno = 0;
        out_ << in.rdbuf();
        return WriteOutput(out_, {}, err_);
    }

private:
    bool Fail(const std::string& why) {
        err_ << "pension-calc: --format xlsx: " << why << '\n';
        return false;
    }

    bool Write(const std::vector<std::string>& record) {
        if (row_ >= LXW_ROW_MAX) return Fail("more rows than a sheet holds");
        if (row_ == 0)
            for (const std::string& name : record) kinds_.push_back(KindOfColumn(name));
        if (widths_.size() < record.size()) widths_.resize(record.size(), 0);
        lxw_error failed = LXW_NO_ERROR;
        for (std::size_t c = 0; c < record.size() && c < LXW_COL_MAX && !failed; ++c) {
            const std::string_view text = CellText(record[c]);
            if (text.empty()) continue;
            const lxw_col_t col = lxw_col_t(c);
            const ColumnKind kind = c < kinds_.size() ? kinds_[c] : ColumnKind::Text;
            double value = 0;
            std::size_t width = Characters(text);
            if (row_ == 0) {
                failed = worksheet_write_string(sheet_, row_, col, std::string(text).c_str(), header_);
            } else if (Number(text, value)) {
                lxw_format* format = kind == ColumnKind::Roubles    ? roubles_
                                     : kind == ColumnKind::Fraction ? fraction_
                                     : kind == ColumnKind::Whole    ? whole_
                                                                    : nullptr;
                // Shown with a group separator and no more decimals than the format's.
                if (format) width = std::to_string(std::int64_t(value)).size() + 3;
                failed = worksheet_write_number(sheet_, row_, col, value, format);
            } else {
                failed = worksheet_write_string(sheet_, row_, col, std::string(text).c_str(), nullptr);
            }
            widths_[c] = std::max(widths_[c], double(width));
        }
        ++row_;
        if (failed) return Fail(lxw_strerror(failed));
        return true;
    }

    std::ostream& out_;
    std::ostream& err_;
    std::string tmpdir_, path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format *header_ = nullptr, *roubles_ = nullptr, *fraction_ = nullptr, *whole_ = nullptr;
    lxw_row_t row_ = 0;
    std::vector<ColumnKind> kinds_;
    std::vector<double> widths_;
    std::string pending_;
    std::vector<std::vector<std::string>> records_;
};

}  // namespace

std::unique_ptr<TableOutput> MakeXlsxOutput(std::ostream& out, std::ostream& err) {
    auto output = std::make_unique<XlsxOutput>(out, err);
    if (!output->Start()) return nullptr;
    return output;
}

}  // namespace pension::staff
