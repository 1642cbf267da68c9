#include "engine/inputs.h"

#include <charconv>
#include <cstdio>

#include "engine/utf8_character.h"

namespace pension {
namespace {

// Bytes in the well-formed UTF-8 character at the start of `s`, or 0 when it is
// malformed or a C1 control, which some terminals obey as escapes.
std::size_t PrintableUtf8(std::string_view s) {
    char32_t cp = 0;
    const std::size_t n = Utf8Character(s, cp);
    return cp < 0xA0 ? 0 : n;
}

std::string Got(std::string_view text) {
    std::string s = "got \"";
    s += Printable(text);
    s += "\", expected ";
    return s;
}

std::string WholeFromTo(InputRange range) {
    return "a whole number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi);
}

// A sign is refused rather than read, so that "-0" and "+5" fare alike.
std::string SignHint(std::string_view text) {
    return !text.empty() && (text[0] == '-' || text[0] == '+') ? " (digits only, no sign)" : "";
}

bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char escaped[5];
        std::string_view piece;
        std::size_t used = 1;
        if (c >= 0x20 && c < 0x7F && c != '\\') piece = text.substr(i, 1);
        else if (c == '\\') piece = "\\\\";
        else if (c == '\t') piece = "\\t";
        else if (c == '\n') piece = "\\n";
        else if (c == '\r') piece = "\\r";
        else if ((used = PrintableUtf8(text.substr(i))) != 0) piece = text.substr(i, used);
        else {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            piece = escaped;
            used = 1;
        }
        const std::size_t width = used > 1 ? 1 : piece.size();
        if (shown + width > limit) {
            out += "\u2026";
            break;
        }
        out += piece;
        shown += width;
        i += used;
    }
    return out;
}

bool ReadWhole(std::string_view text, InputRange range, int& value, std::string& why) {
    int v = 0;
    if (ParseInt(text, v) && v >= range.lo && v <= range.hi) {
        value = v;
        return true;
    }
    why = Got(text) + WholeFromTo(range) + SignHint(text);
    return false;
}

bool ReadSex(std::string_view text, int& sexItem, std::string& why) {
    for (std::size_t item = 0; item < SexWords.size(); ++item) {
        if (text == SexWords[item]) {
            sexItem = static_cast<int>(item);
            return true;
        }
    }
    why = Got(text) + SexWords[0] + " or " + SexWords[1];
    return false;
}

bool ReadRate(std::string_view text, bool& guaranteed, int& percent, std::string& why) {
    if (text == GuaranteedWord) {
        guaranteed = true;
        return true;
    }
    int v = 0;
    if (ParseInt(text, v) && v >= RateRange.lo && v <= RateRange.hi) {
        guaranteed = false;
        percent = v;
        return true;
    }
    why = Got(text) + WholeFromTo(RateRange) + " or " + GuaranteedWord + SignHint(text);
    return false;
}

bool ResolveInputs(const InputTexts& texts, CalcInputs& in, InputError& error) {
    auto fail = [&](InputField field) {
        error.field = field;
        return false;
    };
    auto whole = [&](const std::optional<std::string_view>& text, InputField field,
                     InputRange range, int& value) {
        return !text || ReadWhole(*text, range, value, error.why) || fail(field);
    };
    in = CalcInputs{};
    if (!whole(texts.Age, InputField::Age, AgeRange, in.Age)) return false;
    if (texts.Sex && !ReadSex(*texts.Sex, in.SexItem, error.why)) return fail(InputField::Sex);
    if (!whole(texts.Variant, InputField::Variant, VariantRange, in.VariantItem)) return false;
    in.PensionAge = DefaultPensionAge(in.SexItem);
    if (!whole(texts.PensionAge, InputField::PensionAge, PensionAgeRange, in.PensionAge))
        return false;
    in.StopAge = in.PensionAge;
    if (!whole(texts.StopAge, InputField::StopAge, StopAgeRange, in.StopAge)) return false;
    if (!whole(texts.Salary, InputField::Salary, SalaryRange, in.SalaryThousands)) return false;
    if (!whole(texts.Growth, InputField::Growth, GrowthRange, in.GrowthPercent)) return false;
    if (texts.Rate && !ReadRate(*texts.Rate, in.GuaranteedRateChosen, in.RatePercent, error.why))
        return fail(InputField::Rate);
    return true;
}

}  // namespace pension
