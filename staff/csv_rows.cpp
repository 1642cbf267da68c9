/*
 * Turns the lines of a CSV stream into rows of fields. Next asks NextRecord for a row and drops
 * blank ones after the header; NextRecord takes lines from NextLine, joins those that an open
 * quote ties together, brings them to UTF-8 and splits them. The first line that is not too long
 * also settles the separator and turns away workbooks. Fields are views into buffers that the next
 * call reuses, so a row must be used up before it.
 */
#include "staff/csv_rows.h"

#include <utf8.h>

#include <algorithm>

#include "system/windows1251.h"
#include "engine/inputs.h"
#include "staff/batch_columns.h"

namespace pension::staff {
namespace {

// The order matters: on a full tie in FindSeparator the earlier one stays.
constexpr char Separators[] = {',', ';', '\t'};

// Each separator's count outside quotes.
std::size_t CountOutsideQuotes(std::string_view line, char separator) {
    std::size_t count = 0;
    bool quoted = false;
    for (char c : line) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '"') quoted = !quoted;
        else if (c == separator && !quoted) ++count;
    }
    return count;
}

}  // namespace

// Only the start of the first line is looked at; an empty zip archive starts with its end record,
// hence the second mark.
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
    // Starts below zero so that a separator which occurs, but under which no input column is
    // found, can still replace the default comma.
    int bestColumns = -1;
    std::size_t bestCount = 0;
    std::vector<char> copy;
    std::vector<std::string_view> fields;
    for (char separator : Separators) {
        const std::size_t count = CountOutsideQuotes(header, separator);
        if (count == 0) continue;
        // SplitCsvLine unquotes in place, so each separator is tried on a fresh copy of the
        // header.
        copy.assign(header.begin(), header.end());
        SplitCsvLine(copy, fields, separator);
        const int columns = InputColumnsAmong(fields);
        // Known columns come first, the count second: in "a;b;c,d" with no known column under
        // either, the semicolon wins by 2 to 1.
        if (columns > bestColumns || (columns == bestColumns && count > bestCount)) {
            best = separator;
            bestColumns = columns;
            bestCount = count;
        }
    }
    return best;
}

// The reader keeps a reference to the stream, which must outlive this object; the name is copied.
CsvRows::CsvRows(std::istream& in, std::string_view name) : reader_(in), name_(name) {}

// Whether a quoted field is still open at the end of `text`: a quote opens
// one only where a field starts.
bool QuoteOpen(std::string_view text, char separator) {
    // Must agree with SplitCsvLine on where a quote opens a field, or records would be joined
    // wrongly. With ';' the text 5"x;"ab is open: the quote after 5 is a plain character, the one
    // after the separator opens a field that never closes.
    bool atStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (atStart && c == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return true;
                if (text[i] != '"') continue;
                if (i + 1 < text.size() && text[i + 1] == '"') ++i;
                else break;
            }
            atStart = false;
        } else {
            atStart = c == separator;
        }
    }
    return false;
}

LineReader::Status CsvRows::NextLine(std::span<char>& line, long& number) {
    // A line held back by NextRecord goes out first, with its own number, and only once.
    if (held_ != Held::None) {
        const Held held = held_;
        held_ = Held::None;
        number = heldNumber_;
        line = heldLine_;
        return held == Held::TooLong ? LineReader::Status::TooLong : LineReader::Status::Line;
    }
    LineReader::Status status;
    while ((status = reader_.Next(line)) == LineReader::Status::Line && line.empty()) {
    }
    number = reader_.LineNumber();
    return status;
}

RowReader::Status CsvRows::Next(Row& row) {
    for (;;) {
        // Rows with a problem are passed on even without fields, so the caller can report them.
        // The first row is returned even when blank, as it stands for the header.
        const Status status = NextRecord(row);
        // A row of separators alone is what a spreadsheet saves of a formatted blank row.
        if (status != Status::Row || !headerRead_ || !row.problem.empty() ||
            std::any_of(row.fields.begin(), row.fields.end(),
                        [](std::string_view f) { return !f.empty(); })) {
            headerRead_ = headerRead_ || status == Status::Row;
            return status;
        }
    }
}

RowReader::Status CsvRows::NextRecord(Row& row) {
    std::span<char> text;
    long number = 0;
    const LineReader::Status status = NextLine(text, number);
    if (status == LineReader::Status::End) return Status::End;
    if (status == LineReader::Status::Failed) {
        failure_ = "cannot read " + Printable(name_) + ": " + reader_.Failure();
        return Status::Failed;
    }
    row.number = number;
    row.fields.clear();
    row.problem.clear();
    if (status == LineReader::Status::TooLong) {
        row.problem = "longer than " + std::to_string(MaxLineBytes) + " bytes";
        return Status::Row;
    }
    std::string_view bytes(text.data(), text.size());
    // Zero means that no line has been split yet, so the check for a workbook and the search for a
    // separator run once, on the first line that is not too long.
    if (separator_ == 0) {
        if (const FileKind kind = KindOf(bytes); kind != FileKind::Text) {
            failure_ = NotReadable(kind, name_);
            return Status::Failed;
        }
        // The separator is what the header's first line holds most of.
        std::string first;
        // Column names are compared as UTF-8, so the header is decoded for the search; this copy
        // does not change how the record itself is decoded below.
        if (IsUtf8(bytes)) first.assign(bytes);
        else system::AppendUtf8FromWindows1251(first, bytes);
        separator_ = FindSeparator(first);
    }
    // A quoted field may hold line breaks: its record goes on over the lines
    // after it, up to the bound of one line.
    if (QuoteOpen(bytes, separator_)) {
        // The next read may overwrite the line's buffer, so the record is copied before more lines
        // are taken.
        record_.assign(bytes);
        for (;;) {
            std::span<char> more;
            long moreNumber = 0;
            const LineReader::Status next = NextLine(more, moreNumber);
            // Input that ends within the quotes still gives a row; SplitCsvLine then reports the
            // unclosed field.
            if (next == LineReader::Status::End) break;
            if (next == LineReader::Status::Failed) {
                failure_ = "cannot read " + Printable(name_) + ": " + reader_.Failure();
                return Status::Failed;
            }
            if (next == LineReader::Status::TooLong ||
                record_.size() + 1 + more.size() > MaxLineBytes) {
                // The line that does not fit is read again as a row of its own.
                held_ = next == LineReader::Status::TooLong ? Held::TooLong : Held::Line;
                heldNumber_ = moreNumber;
                // Overwriting heldLine_ is harmless even when this record began as a held line,
                // since its bytes are already in record_.
                heldLine_.assign(more.begin(), more.end());
                row.problem = "a quoted field is not closed within " +
                              std::to_string(MaxLineBytes) + " bytes";
                break;
            }
            // The added 1 in the bound is this line break: after 65000 bytes a line of 535 still
            // fits, one of 536 does not.
            record_.append(1, '\n').append(more.data(), more.size());
            if (!QuoteOpen(record_, separator_)) break;
        }
        text = record_;
        bytes = record_;
    }
    // A spreadsheet saves its CSV either in UTF-8 or in the system's code page.
    if (!windows1251_ && !IsUtf8(bytes)) windows1251_ = true;
    if (windows1251_) {
        decoded_.clear();
        system::AppendUtf8FromWindows1251(decoded_, bytes);
        text = decoded_;
    }
    const std::string_view problem = SplitCsvLine(text, row.fields, separator_);
    // The problem found while joining is kept, as it says more than the splitter's own.
    if (row.problem.empty()) row.problem = problem;
    return Status::Row;
}

}  // namespace pension::staff
