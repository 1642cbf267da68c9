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

// The inputs in the order they are read; the first bad one stops the reading.
// The inflation is given beside them, for today's roubles, and is not one of
// the calculation's own.
enum class InputField { Age, Sex, Variant, PensionAge, StopAge, Salary, Growth, Rate, Inflation };

// The inputs of a calculation: the fields before Inflation.
inline constexpr std::size_t InputCount = static_cast<std::size_t>(InputField::Inflation);

// The texts of one calculation's inputs, by field. An absent one takes its
// start-up value, except that the pension age follows the sex
// (DefaultPensionAge) and the stop age follows the pension age.
struct InputTexts {
    std::array<std::optional<std::string_view>, InputCount> texts;

    std::optional<std::string_view>& operator[](InputField field) { return texts[std::size_t(field)]; }
    const std::optional<std::string_view>& operator[](InputField field) const {
        return texts[std::size_t(field)];
    }
};

// How an input's text is read.
enum class InputKind {
    Whole,        // a whole number in the range
    Word,         // one of the words, giving its item
    WholeOrWord,  // a whole number in the range, or the one word, which sets the flag
};

// The items of the sex and variant lists, in item order (UTF-8).
inline constexpr std::array<const char*, 2> SexItemNames{"мужской", "женский"};
inline constexpr std::array<const char*, 4> VariantNames{
    "страховой", "сберегательно-страховой", "сберегательный", "страхово-сберегательный"};
// The sex items as the command line writes them.
inline constexpr std::array<const char*, 2> SexWords{"male", "female"};
inline constexpr std::array<const char*, 1> RateWords{"guaranteed"};
// The guaranteed rate chosen, as the command line writes it.
inline constexpr const char* GuaranteedWord = RateWords[0];

// One input as every front end knows it. The command line's options, help and
// sweeps, a staff list's columns, a link's names, the window's spin ranges and
// the messages about a bad value all come from here.
struct InputDeclaration {
    InputField field;
    const char* option;  // pension-calc's option without its "--", and the name in a link
    const char* column;  // the staff list's column
    InputKind kind = InputKind::Whole;
    InputRange range;         // the values, or the items of the words
    int CalcInputs::*value = nullptr;  // where the value goes; its default is the start-up value
    const char* const* words = nullptr;  // the words, one per item or the one of WholeOrWord
    bool CalcInputs::*flag = nullptr;    // WholeOrWord: true for the word, false for a number
    // The command line's one-line help: {range} is "lo-hi", {words} the words
    // joined by "or", {start} the start-up value, {start-female} that of a woman.
    const char* help = "";
    bool swept = false;          // --sweep may run through its range
    bool emptyIsDefault = false; // an empty field of a staff list takes the start-up value

    int WordCount() const { return kind == InputKind::Word ? range.hi - range.lo + 1 : words ? 1 : 0; }
};

// The inputs of a calculation, in the order of InputField.
inline constexpr InputDeclaration InputDeclarations[] = {
    {.field = InputField::Age, .option = "age", .column = "age", .kind = InputKind::Whole,
     .range = {16, 80}, .value = &CalcInputs::Age,
     .help = "age at joining, {range} (default {start})", .swept = true},
    {.field = InputField::Sex, .option = "sex", .column = "sex", .kind = InputKind::Word,
     .range = {0, 1}, .value = &CalcInputs::SexItem, .words = SexWords.data(),
     .help = "{words} (default {start})"},
    {.field = InputField::Variant, .option = "variant", .column = "variant", .kind = InputKind::Whole,
     .range = {0, 3}, .value = &CalcInputs::VariantItem,
     .help = "scheme variant {range} (default {start})"},
    {.field = InputField::PensionAge, .option = "pension-age", .column = "pension_age",
     .kind = InputKind::Whole, .range = {35, 80}, .value = &CalcInputs::PensionAge,
     .help = "{range} (default {start}, {start-female} for --sex female)", .swept = true,
     .emptyIsDefault = true},
    {.field = InputField::StopAge, .option = "stop-age", .column = "stop_age", .kind = InputKind::Whole,
     .range = {16, 80}, .value = &CalcInputs::StopAge,
     .help = "age contributions stop, {range} (default the pension age)", .swept = true,
     .emptyIsDefault = true},
    {.field = InputField::Salary, .option = "salary", .column = "salary", .kind = InputKind::Whole,
     .range = {5, 100}, .value = &CalcInputs::SalaryThousands,
     .help = "thousand roubles a month, {range} (default {start})", .swept = true},
    {.field = InputField::Growth, .option = "growth", .column = "growth", .kind = InputKind::Whole,
     .range = {0, 20}, .value = &CalcInputs::GrowthPercent,
     .help = "salary growth, % a year, {range} (default {start})", .swept = true},
    {.field = InputField::Rate, .option = "rate", .column = "rate", .kind = InputKind::WholeOrWord,
     .range = {0, 20}, .value = &CalcInputs::RatePercent, .words = RateWords.data(),
     .flag = &CalcInputs::GuaranteedRateChosen,
     .help = "% a year, {range}, or {words} (the default)", .swept = true},
};

// The inflation assumed for pensions in today's roubles, percent a year.
inline constexpr InputDeclaration InflationInput{
    .field = InputField::Inflation, .option = "inflation", .column = "inflation",
    .kind = InputKind::Whole, .range = {0, 20}, .value = nullptr,
    .help = "% a year, {range}: adds the pensions in today's roubles (text, json, csv)", .swept = true};
inline constexpr int StartInflationPercent = 4;

constexpr const InputDeclaration& Declared(InputField field) {
    return field == InputField::Inflation ? InflationInput : InputDeclarations[static_cast<int>(field)];
}

constexpr bool DeclaredInFieldOrder() {
    int i = 0;
    for (const InputDeclaration& d : InputDeclarations)
        if (static_cast<int>(d.field) != i++) return false;
    return true;
}
static_assert(DeclaredInFieldOrder() && std::size(InputDeclarations) == InputCount);

// The input window's spin ranges; the engine relies on them for its table indexes.
inline constexpr InputRange AgeRange = Declared(InputField::Age).range;
inline constexpr InputRange PensionAgeRange = Declared(InputField::PensionAge).range;
inline constexpr InputRange StopAgeRange = Declared(InputField::StopAge).range;
inline constexpr InputRange SalaryRange = Declared(InputField::Salary).range;
inline constexpr InputRange GrowthRange = Declared(InputField::Growth).range;
inline constexpr InputRange RateRange = Declared(InputField::Rate).range;
inline constexpr InputRange VariantRange = Declared(InputField::Variant).range;
inline constexpr InputRange InflationRange = InflationInput.range;
static_assert(VariantRange.hi + 1 == int(VariantNames.size()) &&
              Declared(InputField::Sex).range.hi + 1 == int(SexItemNames.size()));

// The start-up value of an input.
constexpr int StartValue(const InputDeclaration& d) {
    return d.value ? CalcInputs{}.*d.value : StartInflationPercent;
}

// The retirement age that picking a sex sets.
inline constexpr int MalePensionAge = 60;
inline constexpr int FemalePensionAge = 55;
constexpr int DefaultPensionAge(int sexItem) {
    return sexItem == 0 ? MalePensionAge : FemalePensionAge;
}

static_assert(CalcInputs{}.PensionAge == DefaultPensionAge(CalcInputs{}.SexItem) &&
              CalcInputs{}.StopAge == CalcInputs{}.PensionAge);

// The name of a variant code, or nullptr outside VariantRange.
constexpr const char* VariantName(int variant) {
    return variant >= VariantRange.lo && variant <= VariantRange.hi ? VariantNames[variant]
                                                                    : nullptr;
}

// An input's range as "16<dash>80".
std::string SpanText(InputRange range, std::string_view dash);
// The words of an input joined by `between` ("male or female").
std::string WordsText(const InputDeclaration& d, std::string_view between);
// What an input's text may be: "a whole number from 16 to 80", "male or female".
std::string Expected(const InputDeclaration& d);
// The command line's help of an input, from its declared help.
std::string OptionHelp(const InputDeclaration& d);

// Reads the text of an input into `in`, or returns false and says in `why`
// what it got and what it accepts.
bool ReadInput(const InputDeclaration& d, std::string_view text, CalcInputs& in, std::string& why);
// Sets an input of the kinds Whole and WholeOrWord to a number (a rate is then
// a chosen one).
void SetInput(CalcInputs& in, const InputDeclaration& d, int value);

// Input text as it may appear in a message: control bytes, C1 controls, invalid
// UTF-8 and backslashes escaped (\t, \x1b, \\), cut after `limit` characters with "…".
std::string Printable(std::string_view text, std::size_t limit = 80);

// Returns false and says in `why` what it got and what it accepts.
// Numbers are ASCII digits only, without a sign.
bool ReadWhole(std::string_view text, InputRange range, int& value, std::string& why);

struct InputError {
    InputField field = InputField::Age;
    std::string why;
};

// Fills `in` from `texts`, or returns false with the first bad input in `error`.
bool ResolveInputs(const InputTexts& texts, CalcInputs& in, InputError& error);

}  // namespace pension
