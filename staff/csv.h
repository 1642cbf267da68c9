#pragma once
// CSV in bounded memory: one record per line, LF or CRLF line ends, a UTF-8
// byte-order mark, a separator of the file's own; and the checked writing of
// the output.

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "staff/limits.h"

namespace pension::staff {

// Lines from a stream, each at most MaxLineBytes, in a buffer of fixed size.
class LineReader {
public:
    enum class Status {
        Line,     // `line` holds the next line, without its line end
        TooLong,  // the next line is longer than MaxLineBytes; the next call skips its rest
        End,
        Failed,   // reading failed; Failure() says why
    };

    // Bytes asked of the stream at a time.
    static constexpr std::size_t BufferBytes = 2 * MaxLineBytes;

    explicit LineReader(std::istream& in);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // `line` stays valid, and may be changed, until the next call.
    Status Next(std::span<char>& line);
    // The number of the line that Next last reported (1-based).
    long LineNumber() const { return lineNumber_; }
    // The system's reason for a failed read.
    const std::string& Failure() const { return failure_; }

private:
    bool Fill();

    std::istream& in_;
    std::ios::iostate oldExceptions_;
    std::vector<char> buf_;
    std::size_t pos_ = 0, end_ = 0, scanned_ = 0;
    long lineNumber_ = 0;
    bool skipping_ = false, atEnd_ = false;
    std::string failure_;
};

// Splits one line at its separators into `fields`, unquoting quoted fields in place.
// The views point into `line`. Returns why the line is malformed, or an empty view;
// a malformed line is still split as far as it goes.
std::string_view SplitCsvLine(std::span<char> line, std::vector<std::string_view>& fields,
                              char separator = ',');

// Appends `field` to `out`, quoted when it holds the separator, a quote or a line break.
// A field that a spreadsheet would take for a formula (=, +, -, @, tab or CR
// first, and no plain number) gets a single quote in front.
void AppendCsvField(std::string& out, std::string_view field, char separator = ',');

// Writes `bytes` to `out` and flushes it. When that fails, says so on `err`
// with the system's reason and returns false.
bool WriteOutput(std::ostream& out, std::string_view bytes, std::ostream& err);

}  // namespace pension::staff
