/*
 * Reads CSV records from a stream through a 64 KiB buffer, and quotes fields for writing. Next
 * takes its bytes from Get and Peek, which call Fill when the buffer is used up. A malformed
 * record is still read on, with its first error reported, so that the caller can go on with the
 * record after it.
 */
#include "cli/csv.h"

namespace pension::cli {

CsvReader::CsvReader(std::istream& in) : in_(in), buf_(1 << 16) {
    // Peek may leave fewer than three bytes ahead, so Fill is asked again before the bytes of the
    // mark are compared.
    if (Peek() == 0xEF && Fill() && end_ - pos_ >= 3 &&
        static_cast<unsigned char>(buf_[pos_ + 1]) == 0xBB &&
        static_cast<unsigned char>(buf_[pos_ + 2]) == 0xBF)
        pos_ += 3;
}

// Keeps at least three bytes ahead when the input has them, for the mark.
bool CsvReader::Fill() {
    if (end_ - pos_ >= 3) return true;
    // The unread tail moves to the front before more is read. Once the stream has ended or failed,
    // nothing is read and only that tail is left.
    std::size_t left = end_ - pos_;
    std::copy(buf_.begin() + pos_, buf_.begin() + end_, buf_.begin());
    pos_ = 0;
    end_ = left;
    if (in_) {
        in_.read(buf_.data() + end_, static_cast<std::streamsize>(buf_.size() - end_));
        end_ += static_cast<std::size_t>(in_.gcount());
    }
    return end_ > pos_;
}

int CsvReader::Peek() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_]);
}

int CsvReader::Get() {
    int c = Peek();
    if (c >= 0) ++pos_;
    return c;
}

bool CsvReader::Next(std::vector<std::string>& fields, std::size_t& count, std::string& error) {
    error.clear();
    int c = Get();
    for (; c == '\n' || c == '\r'; c = Get()) {  // blank lines
        // A CRLF counts as one line: its CR is passed over here and its LF is counted.
        if (c == '\n' || Peek() != '\n') ++line_;
    }
    if (c < 0) return false;
    recordLine_ = line_;
    count = 0;
    // Growing `fields` can move its strings, so `field` must be set again from each call's result.
    auto newField = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        std::string& f = fields[count++];
        f.clear();
        return f;
    };
    std::string* field = &newField();
    bool quoted = false, afterQuote = false, started = false;
    auto fail = [&](const char* why) {
        if (error.empty()) error = why;
    };
    for (;; c = Get()) {
        if (c < 0) {
            // The unclosed record is still returned; the next call finds the end of input.
            if (quoted) fail("a quoted field is not closed");
            return true;
        }
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in quotes reads as a"b.
                if (Peek() == '"') {
                    Get();
                    *field += '"';
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // A line break inside quotes belongs to the field but still moves the line count,
                // which keeps later values of RecordLine right.
                if (c == '\n') ++line_;
                *field += static_cast<char>(c);
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && Peek() == '\n') Get();
            ++line_;
            return true;
        }
        if (c == ',') {
            field = &newField();
            afterQuote = started = false;
        } else if (c == '"' && !started) {
            quoted = started = true;
        } else if (afterQuote) {
            fail("text after a closing quote");
        } else if (c == '"') {
            fail("a quote inside an unquoted field");
        } else {
            started = true;
            *field += static_cast<char>(c);
        }
    }
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (char ch : field) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

}  // namespace pension::cli
