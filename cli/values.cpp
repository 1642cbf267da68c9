/*
 * Turns the text of one input into a checked number or choice, or into a message with what was
 * given and what is accepted. The readers share ParseInt for the number and Got for the start of
 * the message, and they write their results just on success, so a caller's earlier value survives
 * a bad text.
 */
#include "cli/values.h"

#include <charconv>

namespace pension::cli {
namespace {

std::string Got(std::string_view text) {
    std::string s = "got \"";
    s.append(text);
    s += "\", expected ";
    return s;
}

std::string WholeFromTo(Range range) {
    return "a whole number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi);
}

// The whole text must be the number: "30x" stops before the end, " 30" and "+30" do not start as
// one, and a number too big for int gives an error code.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

bool ReadWhole(std::string_view text, Range range, int& value, std::string& why) {
    int v = 0;
    if (ParseInt(text, v) && v >= range.lo && v <= range.hi) {
        value = v;
        return true;
    }
    why = Got(text) + WholeFromTo(range);
    return false;
}

bool ReadSex(std::string_view text, int& sexItem, std::string& why) {
    if (text == "male" || text == "female") {
        sexItem = text == "male" ? 0 : 1;
        return true;
    }
    why = Got(text) + "male or female";
    return false;
}

bool ReadRate(std::string_view text, bool& guaranteed, int& percent, std::string& why) {
    if (text == "guaranteed") {
        // The percent is left as it was, so it means something just when guaranteed is false.
        guaranteed = true;
        return true;
    }
    int v = 0;
    if (ParseInt(text, v) && v >= RateRange.lo && v <= RateRange.hi) {
        guaranteed = false;
        percent = v;
        return true;
    }
    why = Got(text) + WholeFromTo(RateRange) + " or guaranteed";
    return false;
}

}  // namespace pension::cli
