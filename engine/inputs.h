#pragma once
// The nine inputs of a calculation: their ranges, start-up values, names and
// text forms. The input window holds the same ranges and items in its layout.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pension {

// The nine values of the input window, as its controls hold them; the member
// defaults are the window's start-up values.
struct CalcInputs {
    int Age = 30;             // years at joining
    int SalaryThousands = 15; // thousand roubles a month
    int GrowthPercent = 0;    // percent a year
    int PensionAge = 60;
    int StopAge = 60;
    bool GuaranteedRateChosen = true;
    int RatePercent = 10;     // used only when the guaranteed rate is not chosen
    int SexItem = 0;          // 0 male, otherwise female
    int VariantItem = 0;      // 0..3; other values leave Variant as it was
};

struct InputRange {
    int lo;
    int hi;
};

// The input window's spin ranges; the engine relies on them for its table indexes.
inline constexpr InputRange AgeRange{16, 80};
inline constexpr InputRange PensionAgeRange{35, 80};
inline constexpr InputRange StopAgeRange{16, 80};
inline constexpr InputRange SalaryRange{5, 100};
inline constexpr InputRange GrowthRange{0, 20};
inline constexpr InputRange RateRange{0, 20};
inline constexpr InputRange VariantRange{0, 3};
// The inflation assumed for pensions in today's roubles, percent a year; not an
// input of the calculation itself.
inline constexpr InputRange InflationRange{0, 20};
inline constexpr int StartInflationPercent = 4;

// The retirement age that picking a sex sets.
inline constexpr int MalePensionAge = 60;
inline constexpr int FemalePensionAge = 55;
constexpr int DefaultPensionAge(int sexItem) {
    return sexItem == 0 ? MalePensionAge : FemalePensionAge;
}

static_assert(CalcInputs{}.PensionAge == DefaultPensionAge(CalcInputs{}.SexItem) &&
              CalcInputs{}.StopAge == CalcInputs{}.PensionAge);

// The items of the sex and variant lists, in item order (UTF-8).
inline constexpr std::array<const char*, 2> SexItemNames{"мужской", "женский"};
inline constexpr std::array<const char*, 4> VariantNames{
    "страховой", "сберегательно-страховой", "сберегательный", "страхово-сберегательный"};
// The sex items as the command line writes them.
inline constexpr std::array<const char*, 2> SexWords{"male", "female"};
// The guaranteed rate chosen, as the command line writes it.
inline constexpr const char* GuaranteedWord = "guaranteed";

// The name of a variant code, or nullptr outside VariantRange.
constexpr const char* VariantName(int variant) {
    return variant >= VariantRange.lo && variant <= VariantRange.hi ? VariantNames[variant]
                                                                    : nullptr;
}

// Input text as it may appear in a message: control bytes, C1 controls, invalid
// UTF-8 and backslashes escaped (\t, \x1b, \\), cut after `limit` characters with "…".
std::string Printable(std::string_view text, std::size_t limit = 80);

// Each reader returns false and says in `why` what it got and what it accepts.
// Numbers are ASCII digits only, without a sign.
bool ReadWhole(std::string_view text, InputRange range, int& value, std::string& why);
// A word of SexWords gives its item.
bool ReadSex(std::string_view text, int& sexItem, std::string& why);
// A whole percent in RateRange, or GuaranteedWord.
bool ReadRate(std::string_view text, bool& guaranteed, int& percent, std::string& why);

// The inputs in the order they are read; the first bad one stops the reading.
enum class InputField { Age, Sex, Variant, PensionAge, StopAge, Salary, Growth, Rate };

// The texts of one calculation's inputs. An absent one takes its start-up
// value, except that the pension age follows the sex (DefaultPensionAge) and
// the stop age follows the pension age.
struct InputTexts {
    std::optional<std::string_view> Age, Sex, Variant, PensionAge, StopAge, Salary, Growth, Rate;
};

struct InputError {
    InputField field = InputField::Age;
    std::string why;
};

// Fills `in` from `texts`, or returns false with the first bad input in `error`.
bool ResolveInputs(const InputTexts& texts, CalcInputs& in, InputError& error);

}  // namespace pension
