/*
 * Spells rows of typed cells as CSV in one of two dialects, and hands workbooks to another writer
 * where the build has one. Encode turns cells into bytes and touches no member that changes, while
 * Add writes those bytes in the order of its calls and puts the dialect's opening mark before the
 * first. Finish matters to CSV only when no rows came.
 */
#include "staff/table_output.h"

#include <bit>
#include <charconv>
#include <iterator>
#include <cmath>
#include <cstdint>

#include "staff/csv.h"
#include "staff/shown_date.h"
#ifdef PENSION_XLSX
#include "staff/xlsx_writer.h"
#endif

namespace pension::staff {
namespace {

struct Dialect {
    char separator, decimal;
    std::string_view lineEnd, start;
};
constexpr Dialect Plain{',', '.', "\n", ""};
constexpr Dialect Excel{';', ',', "\r\n", "\xEF\xBB\xBF"};

// Tariffs and annuity factors take few values, from the tables, over many
// rows: their texts are kept, a thread's own, by the bits of their values.
void AppendFactorText(std::string& out, const Cell& c, char decimal) {
    // One slot of a direct-mapped cache: a value that falls on a taken slot replaces what was
    // there. The cell's style is no part of the key, as the styles sent here are spelled alike.
    struct Text {
        std::uint64_t bits = 0;
        char decimal = 0;
        unsigned char size = 0;
        char chars[30];
    };
    static thread_local Text kept[512];
    const auto bits = std::bit_cast<std::uint64_t>(c.number);
    // Short fractions have zeros in their low bits, so higher bits are folded in. 1.5 and 1.25
    // would both fall on slot 0 by their low bits alone; with the shifts they take 256 and 128.
    Text& t = kept[(bits ^ bits >> 29 ^ bits >> 43) % std::size(kept)];
    // A slot not yet filled has decimal 0 and size 0, so it cannot pass for the number 0, whose
    // bits are 0 too.
    if (t.bits != bits || t.decimal != decimal || t.size == 0) {
        std::string text;
        AppendNumberText(text, c, decimal);
        if (text.size() > sizeof t.chars) {
            out += text;
            return;
        }
        t.bits = bits;
        t.decimal = decimal;
        t.size = static_cast<unsigned char>(text.size());
        text.copy(t.chars, text.size());
    }
    out.append(t.chars, t.size);
}

class CsvOutput final : public TableOutput {
public:
    CsvOutput(const Dialect& d, std::ostream& out, std::ostream& err)
        : d_(d), out_(out), err_(err) {}

    void Encode(const CellRows& rows, std::string& bytes) const override {
        for (std::size_t r = 0; r < rows.Rows(); ++r) {
            const std::size_t size = rows.Size(r);
            for (std::size_t i = 0; i < size; ++i) {
                // Written before an empty cell as well, so later cells keep their columns.
                if (i) bytes += d_.separator;
                const Cell c = rows.At(r, i);
                switch (c.type) {
                    case CellType::Empty: break;
                    case CellType::Text:
                    // The separator decides the quoting: "-1500,50" needs quotes between commas
                    // but none between semicolons.
                    case CellType::CsvText: AppendCsvField(bytes, c.text, d_.separator); break;
                    case CellType::Number:
                        if (c.style == CellStyle::Tariff || c.style == CellStyle::AnnuityFactor)
                            AppendFactorText(bytes, c, d_.decimal);
                        else
                            AppendNumberText(bytes, c, d_.decimal);
                        break;
                    case CellType::Bool: bytes += c.number ? "TRUE" : "FALSE"; break;
                }
            }
            bytes += d_.lineEnd;
        }
    }
    // The cells are ignored here, as `bytes` already holds all of their text.
    bool Add(const CellRows&, std::string_view bytes) override {
        if (!started_ && !d_.start.empty()) {
            started_ = true;
            std::string first(d_.start);
            first += bytes;
            return WriteOutput(out_, first, err_);
        }
        started_ = true;
        return WriteOutput(out_, bytes, err_);
    }
    // With no rows added, an Excel file still gets its byte order mark.
    bool Finish() override { return started_ || Add({}, {}); }

private:
    const Dialect& d_;
    std::ostream& out_;
    std::ostream& err_;
    bool started_ = false;
};

}  // namespace

void AppendNumberText(std::string& out, const Cell& c, char decimal) {
    // A format that is no date, or a serial it cannot show, appends nothing and falls through to
    // the plain number.
    if (c.style == CellStyle::Own && AppendShownDate(out, c.number, c.format)) return;
    char buf[32];
    // Whole numbers, most of the inputs and pensions, the quicker way to the
    // same text: the shortest form of one without trailing zeros is its digits.
    const double v = c.number;
    // The bounds come first because casting a larger double to an integer is undefined; NaN fails
    // them too. Negative zero goes the slower way, which keeps its sign.
    if (v > -1e15 && v < 1e15 && v == double(std::int64_t(v)) && (v != 0 || !std::signbit(v))) {
        const auto whole = std::int64_t(v);
        // Trailing zeros can make the exponent form shorter: 100000 becomes "1e+05". Below 10000
        // in size the digits are never longer than that form, so 1500 may go this way.
        if (whole % 10 != 0 || (whole > -10000 && whole < 10000)) {
            out.append(buf, std::to_chars(buf, buf + sizeof buf, whole).ptr);
            return;
        }
    }
    char* const end = std::to_chars(buf, buf + sizeof buf, c.number).ptr;
    if (decimal != '.')
        for (char* p = buf; p < end; ++p)
            if (*p == '.') *p = decimal;
    out.append(buf, end);
}

std::unique_ptr<TableOutput> MakeTableOutput(TableFormat format, std::ostream& out,
                                             std::ostream& err) {
    switch (format) {
        case TableFormat::Csv: return std::make_unique<CsvOutput>(Plain, out, err);
        case TableFormat::ExcelCsv: return std::make_unique<CsvOutput>(Excel, out, err);
        case TableFormat::Xlsx:
#ifdef PENSION_XLSX
            return MakeXlsxOutput(out, err);
#else
            err << "pension-calc: --format xlsx: this build writes no workbooks\n";
            return nullptr;
#endif
    }
    return nullptr;
}

}  // namespace pension::staff
