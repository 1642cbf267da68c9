#include "staff/csv_rows.h"

#include <utf8.h>

#include <algorithm>

#include "system/windows1251.h"
#include "engine/inputs.h"
#include "staff/batch_columns.h"

namespace pension::staff {
namespace {

constexpr char Separators[] = {',', ';', '\t'};

// Each separator's count outside quotes.
std::size_t CountOutsideQuotes(std::string_view line, char separator) {
    std::size_t count = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == separator && !quoted) ++count;
    }
    return count;
}

}  // namespace

FileKind KindOf(std::string_view first) {
    if (first.starts_with("PK\x03\x04") || first.starts_with("PK\x05\x06")) return FileKind::Zip;
    if (first.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return FileKind::Compound;
    return FileKind::Text;
}

std::string NotReadable(FileKind kind, std::string_view name) {
    if (kind == FileKind::Compound)
        return Printable(name) +
               " is an Excel 97-2003 workbook (.xls) or a workbook with a password: save it "
               "as an .xlsx workbook without a password, or as CSV";
    return Printable(name) + " holds a zip archive, such as an .xlsx workbook: give its file "
                             "name to --batch";
}

bool IsUtf8(std::string_view bytes) { return utf8::is_valid(bytes); }

char FindSeparator(std::string_view header) {
    char best = ',';
    int bestColumns = -1;
    std::size_t bestCount = 0;
    std::vector<char> copy;
    std::vector<std::string_view> fields;
    for (char separator : Separators) {
        const std::size_t count = CountOutsideQuotes(header, separator);
        if (count == 0) continue;
        copy.assign(header.begin(), header.end());
        SplitCsvLine(copy, fields, separator);
        const int columns = InputColumnsAmong(fields);
        if (columns > bestColumns || (columns == bestColumns && count > bestCount)) {
            best = separator;
            bestColumns = columns;
            bestCount = count;
        }
    }
    return best;
}

CsvRows::CsvRows(std::istream& in, std::string_view name) : reader_(in), name_(name) {}

RowReader::Status CsvRows::Next(Row& row) {
    std::span<char> text;
    LineReader::Status status;
    while ((status = reader_.Next(text)) == LineReader::Status::Line && text.empty()) {
    }
    if (status == LineReader::Status::End) return Status::End;
    if (status == LineReader::Status::Failed) {
        failure_ = "cannot read " + Printable(name_) + ": " + reader_.Failure();
        return Status::Failed;
    }
    row.number = reader_.LineNumber();
    row.fields.clear();
    row.problem.clear();
    if (status == LineReader::Status::TooLong) {
        row.problem = "longer than " + std::to_string(MaxLineBytes) + " bytes";
        return Status::Row;
    }
    const std::string_view bytes(text.data(), text.size());
    if (separator_ == 0) {
        if (const FileKind kind = KindOf(bytes); kind != FileKind::Text) {
            failure_ = NotReadable(kind, name_);
            return Status::Failed;
        }
    }
    // A spreadsheet saves its CSV either in UTF-8 or in the system's code page.
    if (!windows1251_ && !IsUtf8(bytes)) windows1251_ = true;
    if (windows1251_) {
        decoded_.clear();
        system::AppendUtf8FromWindows1251(decoded_, bytes);
        text = decoded_;
    }
    if (separator_ == 0) separator_ = FindSeparator({text.data(), text.size()});
    row.problem = SplitCsvLine(text, row.fields, separator_);
    return Status::Row;
}

}  // namespace pension::staff
