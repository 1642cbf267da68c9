#include "engine/inputs.h"

#include <charconv>

namespace pension {
namespace {

std::string Got(std::string_view text) {
    std::string s = "got \"";
    s.append(text);
    s += "\", expected ";
    return s;
}

std::string WholeFromTo(InputRange range) {
    return "a whole number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi);
}

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

bool ReadWhole(std::string_view text, InputRange range, int& value, std::string& why) {
    int v = 0;
    if (ParseInt(text, v) && v >= range.lo && v <= range.hi) {
        value = v;
        return true;
    }
    why = Got(text) + WholeFromTo(range);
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
    if (text == "guaranteed") {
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
