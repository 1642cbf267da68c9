#include "staff/csv.h"

#include "staff/cells.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace pension::staff {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The most bytes without a line end that can still give a line of MaxLineBytes:
// the mark on the first line and a CR before the LF.
constexpr std::size_t LongestLinePrefix = ByteOrderMark.size() + MaxLineBytes + 1;

std::string Reason(const std::ios_base::failure& e) {
    // Streams without a system error to pass on use their own category.
    if (e.code().category() == std::iostream_category())
        return std::generic_category().message(errno ? errno : EIO);
    return e.code().message();
}

}  // namespace

LineReader::LineReader(std::istream& in)
    : in_(in), oldExceptions_(in.exceptions()), buf_(BufferBytes) {
    // A failed read then comes as an exception that carries the system's reason.
    try {
        // Setting the mask throws at once if the stream is bad already, hence the try around it;
        // atEnd_ then keeps Fill from reading.
        in_.exceptions(std::ios::badbit);
    } catch (const std::ios_base::failure& e) {
        failure_ = Reason(e);
        atEnd_ = true;
    }
}

LineReader::~LineReader() {
    try {
        // Restoring a mask that covers a state reached meanwhile, such as the end of the file,
        // throws, and a destructor must not let that out.
        in_.exceptions(oldExceptions_);
    } catch (const std::ios_base::failure&) {
    }
}

// Moves the unread bytes to the front and reads more behind them.
bool LineReader::Fill() {
    if (atEnd_) return false;
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    scanned_ -= pos_;
    pos_ = 0;
    std::size_t got = 0;
    // Reason may fall back on errno, so a value left by an earlier call must not survive.
    errno = 0;
    try {
        in_.read(buf_.data() + end_, static_cast<std::streamsize>(buf_.size() - end_));
        got = static_cast<std::size_t>(in_.gcount());
    } catch (const std::ios_base::failure& e) {
        failure_ = Reason(e);
        atEnd_ = true;
        return false;
    }
    end_ += got;
    // A short read at the end of the file sets no badbit and so does not throw. Its bytes still
    // count, which is why the result depends on `got` and not on the stream's state.
    if (!in_) atEnd_ = true;
    return got > 0;
}

LineReader::Status LineReader::Next(std::span<char>& line) {
    char* const base = buf_.data();
    // Drops the rest of a line already reported as TooLong, one buffer at a time, without counting
    // another line.
    while (skipping_) {
        if (const void* lf = std::memchr(base + pos_, '\n', end_ - pos_)) {
            pos_ = scanned_ = static_cast<const char*>(lf) - base + 1;
            skipping_ = false;
        } else {
            pos_ = scanned_ = end_;
            if (!Fill()) return failure_.empty() ? Status::End : Status::Failed;
        }
    }
    ++lineNumber_;
    std::size_t lineEnd = 0;
    for (;;) {
        if (const void* lf = std::memchr(base + scanned_, '\n', end_ - scanned_)) {
            lineEnd = static_cast<const char*>(lf) - base;
            scanned_ = lineEnd;
            break;
        }
        scanned_ = end_;
        // Tested before Fill, so that an endless line is given up here and not carried along in a
        // full buffer.
        if (end_ - pos_ > LongestLinePrefix) {
            skipping_ = true;
            return Status::TooLong;
        }
        if (!Fill()) {
            if (!failure_.empty()) return Status::Failed;
            // Unread bytes at the end of the input are a last line without an LF, which is still
            // returned.
            if (pos_ == end_) return Status::End;
            lineEnd = end_;
            break;
        }
    }
    line = {base + pos_, lineEnd - pos_};
    pos_ = scanned_ = lineEnd < end_ ? lineEnd + 1 : end_;
    if (!line.empty() && line.back() == '\r') line = line.first(line.size() - 1);
    if (lineNumber_ == 1 && std::string_view(line.data(), line.size()).starts_with(ByteOrderMark))
        line = line.subspan(ByteOrderMark.size());
    // Measured only now that the mark and the CR are off. A line found too long here is already
    // consumed, so skipping_ stays false.
    return line.size() > MaxLineBytes ? Status::TooLong : Status::Line;
}

std::string_view SplitCsvLine(std::span<char> line, std::vector<std::string_view>& fields,
                              char separator) {
    fields.clear();
    std::string_view error;
    auto fail = [&](std::string_view why) {
        if (error.empty()) error = why;
    };
    // Unquoting only ever shortens a field, so it is written over the line as read.
    const char* read = line.data();
    const char* const end = read + line.size();
    char* write = line.data();
    for (;;) {
        const char* const start = write;
        if (read < end && *read == '"') {
            for (++read;;) {
                if (read == end) {
                    fail("a quoted field is not closed");
                    break;
                }
                const char c = *read++;
                if (c != '"') *write++ = c;
                else if (read < end && *read == '"') *write++ = *read++;
                else break;
            }
            if (read < end && *read != separator) fail("text after a closing quote");
        }
        // A quote within an unquoted field is the character it is: 37°36'37.8"N.
        for (; read < end && *read != separator; ++read) *write++ = *read;
        fields.emplace_back(start, static_cast<std::size_t>(write - start));
        if (read == end) return error;
        ++read;
    }
}

void AppendCsvField(std::string& out, std::string_view field, char separator) {
    const bool formula = LooksLikeFormula(field);
    // One pass over the field; find_first_of would search the set for every byte.
    const bool quoted = std::any_of(field.begin(), field.end(), [separator](char ch) {
        return ch == separator || ch == '"' || ch == '\r' || ch == '\n';
    });
    if (quoted) out += '"';
    if (formula) out += '\'';
    if (!quoted) {
        out.append(field);
        return;
    }
    for (char ch : field) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

bool WriteOutput(std::ostream& out, std::string_view bytes, std::ostream& err) {
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Without the flush, a failure to write buffered bytes could come to light only after success
    // was returned.
    out.flush();
    if (out) return true;
    // Kept before anything goes to `err`, as that writing may change errno.
    const int reason = errno;
    err << "pension-calc: cannot write the output";
    if (reason) err << ": " << std::generic_category().message(reason);
    err << '\n';
    return false;
}

}  // namespace pension::staff
