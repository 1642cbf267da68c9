/*
 * Takes the plain CSV the program makes and writes it in the form asked for, and tells from a
 * column's header what kind of value stands under it. MakeTableOutput picks the writer: one passes
 * the text through as it is, the other splits it with SplitRecords and spells the fields anew,
 * using the kinds KindOfColumn gave for the header record. The header therefore has to be the
 * first record added. Workbooks are written only in a build with PENSION_XLSX.
 */
#include "staff/table_output.h"

#include <algorithm>

#include "docs/batch_names.h"
#include "staff/csv.h"
#ifdef PENSION_XLSX
#include "staff/xlsx_writer.h"
#endif

namespace pension::staff {
namespace {

bool IsColumnOf(std::string_view header, std::string_view names) {
    // `names` is a list with a leading comma, such as ResultHeader.
    std::size_t at = 0;
    // A find may land inside a longer name, so a hit counts only between separators: "Tariff" in
    // ",baseTariff" has an 'e' before it and is passed over. `header` must not be empty, since the
    // search would then stay in one place; KindOfColumn answers for an empty header first.
    while ((at = names.find(header, at)) != std::string_view::npos) {
        const std::size_t end = at + header.size();
        if (at > 0 && names[at - 1] == ',' &&
            (end == names.size() || names[end] == ',' || names[end] == '\n'))
            return true;
        at = end;
    }
    return false;
}

class CsvOutput final : public TableOutput {
public:
    CsvOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    bool Add(std::string_view records) override { return WriteOutput(out_, records, err_); }
    bool Finish() override { return true; }

private:
    std::ostream& out_;
    std::ostream& err_;
};

// Re-spells each record for a Russian spreadsheet: the kinds of the columns
// come from the header, the first record.
class ExcelCsvOutput final : public TableOutput {
public:
    ExcelCsvOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    bool Add(std::string_view records) override {
        std::string text;
        if (!started_) text = "\xEF\xBB\xBF";
        pending_.append(records);
        // Bytes after the last whole record stay in `pending_` and are read again, from the start
        // of their record, with the next call.
        const std::size_t taken = SplitRecords(pending_, records_);
        pending_.erase(0, taken);
        for (const auto& record : records_) {
            if (!started_) {
                for (const std::string& name : record) kinds_.push_back(KindOfColumn(name));
                started_ = true;
            }
            for (std::size_t i = 0; i < record.size(); ++i) {
                if (i) text += ';';
                // A field beyond the header's width has no kind and is treated as text.
                const bool number = i < kinds_.size() && kinds_[i] != ColumnKind::Text;
                if (!number) {
                    Quote(text, record[i]);
                    continue;
                }
                std::string field = record[i];
                // "1234.5" becomes "1234,5"; it needs no quotes, as the separator here is a
                // semicolon.
                std::replace(field.begin(), field.end(), '.', ',');
                text += field;
            }
            text += "\r\n";
        }
        return WriteOutput(out_, text, err_);
    }
    bool Finish() override { return true; }

private:
    // The field as it is, quoted when it holds a separator, quote or line
    // break; a mark against formulas is in it already.
    static void Quote(std::string& out, std::string_view field) {
        // Commas are plain characters in this form: "a,b" goes out bare, while "a;b" is quoted.
        if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
            out.append(field);
            return;
        }
        out += '"';
        for (char c : field) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }

    std::ostream& out_;
    std::ostream& err_;
    bool started_ = false;
    std::vector<ColumnKind> kinds_;
    std::string pending_;
    std::vector<std::vector<std::string>> records_;
};

}  // namespace

// The order of the tests matters: the inflation column and the Tariff and Annuity names are picked
// out before the test that makes any other listed name roubles. A name in neither header list is
// text.
ColumnKind KindOfColumn(std::string_view header) {
    using docs::ResultHeader;
    using docs::TodayHeader;
    if (header == docs::InflationColumn) return ColumnKind::Whole;
    if (header == "outcome" || header.empty()) return ColumnKind::Text;
    if (header.ends_with("Tariff") || header.ends_with("Annuity")) {
        if (IsColumnOf(header, ResultHeader)) return ColumnKind::Fraction;
    }
    if (IsColumnOf(header, ResultHeader) || IsColumnOf(header, TodayHeader))
        return ColumnKind::Roubles;
    return ColumnKind::Text;
}

std::string_view CellText(std::string_view field) {
    // "'=A1" gives "=A1", but "'tis" keeps its mark, because 't' does not start a formula.
    if (field.size() >= 2 && field[0] == '\'' &&
        std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos)
        field.remove_prefix(1);
    return field;
}

std::size_t SplitRecords(std::string_view text, std::vector<std::vector<std::string>>& records) {
    records.clear();
    std::size_t taken = 0;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one character and a single one closes the field. A
            // quote on the last byte closes it too, which does no harm: its record has no line end
            // yet and is not counted as taken.
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else quoted = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',' || c == '\n') {
            record.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
            if (c == '\n') {
                records.push_back(std::move(record));
                record.clear();
                // "a,b\nc" gives one record and returns 4, leaving "c" to the caller.
                taken = i + 1;
            }
        } else {
            field += c;
        }
    }
    return taken;
}

std::unique_ptr<TableOutput> MakeTableOutput(TableFormat format, std::ostream& out,
                                             std::ostream& err) {
    switch (format) {
        case TableFormat::Csv: return std::make_unique<CsvOutput>(out, err);
        case TableFormat::ExcelCsv: return std::make_unique<ExcelCsvOutput>(out, err);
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
