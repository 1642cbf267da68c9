#pragma once
// Streaming CSV: quoted fields, CRLF or LF line ends, a UTF-8 byte-order mark.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace pension::cli {

class CsvReader {
public:
    explicit CsvReader(std::istream& in);

    // Reads the next non-blank record into fields[0..count); the strings are
    // reused from record to record. Returns false at the end of input.
    // `error` is empty, or says why the record is malformed.
    bool Next(std::vector<std::string>& fields, std::size_t& count, std::string& error);
    // The line on which the record last read began (1-based).
    long RecordLine() const { return recordLine_; }
    bool Failed() const { return in_.bad(); }

private:
    int Get();
    int Peek();
    bool Fill();

    std::istream& in_;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0;
    long line_ = 1, recordLine_ = 0;
};

// Appends `field` to `out`, quoted when it holds a comma, quote or line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace pension::cli
