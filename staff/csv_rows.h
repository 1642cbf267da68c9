#pragma once
// The rows of a CSV staff list as a spreadsheet saves it: the separator (comma,
// semicolon or tab) found in the header; quoted fields of several lines; rows
// of separators alone skipped as blank; UTF-8 with or without its mark, or
// Windows-1251 from the first line that is not UTF-8 on.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "staff/csv.h"
#include "staff/rows.h"

namespace pension::staff {

// What the first bytes of a file say it is.
enum class FileKind { Text, Zip, Compound };
FileKind KindOf(std::string_view firstBytes);
// Why a file of `kind` (not Text) is no staff list here, for a user.
std::string NotReadable(FileKind kind, std::string_view name);

// Whether `bytes` is whole UTF-8.
bool IsUtf8(std::string_view bytes);

// Of comma, semicolon and tab, the separator under which the header line
// `header` holds the most input columns; on a tie the most frequent, a comma
// when there is none.
char FindSeparator(std::string_view header);

class CsvRows final : public RowReader {
public:
    // `name` names the input in failures.
    CsvRows(std::istream& in, std::string_view name);

    Status Next(Row& row) override;
    const std::string& Failure() const override { return failure_; }
    const char* Unit() const override { return "line"; }
    bool DecimalComma() const override { return separator_ != ','; }

    char Separator() const { return separator_; }

private:
    enum class Held { None, Line, TooLong };
    Status NextRecord(Row& row);
    // The next line that is not empty, or the one held back.
    LineReader::Status NextLine(std::span<char>& line, long& number);

    LineReader reader_;
    std::string name_;
    std::string failure_;
    char separator_ = 0;  // 0 until the header is read
    bool windows1251_ = false;
    bool headerRead_ = false;
    std::string decoded_;
    std::string record_;  // a record of several lines
    Held held_ = Held::None;
    std::vector<char> heldLine_;
    long heldNumber_ = 0;
};

}  // namespace pension::staff
