#pragma once
// The columns of a batch: which of the header's columns feed the inputs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inputs.h"

namespace pension::cli {

// A column that feeds an input; any other column travels through to the
// output untouched. A column may come anywhere in the header; an optional one
// may be left out, and then its input takes its start-up value.
struct InputColumn {
    const char* name;
    std::optional<std::string_view> InputTexts::*text;
    InputField field;
    bool required = true;
    bool emptyIsDefault = false;  // an empty field takes the input's default too
};

inline constexpr InputColumn InputColumns[] = {
    {"age", &InputTexts::Age, InputField::Age},
    {"sex", &InputTexts::Sex, InputField::Sex},
    {"variant", &InputTexts::Variant, InputField::Variant},
    {"pension_age", &InputTexts::PensionAge, InputField::PensionAge, true, true},
    {"stop_age", &InputTexts::StopAge, InputField::StopAge, true, true},
    {"salary", &InputTexts::Salary, InputField::Salary},
    {"growth", &InputTexts::Growth, InputField::Growth},
    {"rate", &InputTexts::Rate, InputField::Rate},
};
inline constexpr std::size_t InputColumnCount = std::size(InputColumns);

// The optional column of the inflation for today's roubles. Unlike the other
// inputs it is not written in its place but as the first of the today's
// columns after all others, as every mode writes them.
inline constexpr std::string_view InflationColumn = "inflation";

// Where a row's fields go, from the header.
struct BatchColumns {
    std::array<int, InputColumnCount> input;  // the field of each input column; -1: absent
    int inflation = -1;                       // the field of the inflation; -1: absent
    int name = -1;                            // the field that names a row's statement
    std::size_t count = 0;                    // the fields of a row

    // Whether the field at `at` is written in its place.
    bool Echoed(std::size_t at) const { return int(at) != inflation; }
};

// "expected a header with the columns age,...,rate (in any order, among any others)"
const std::string& HeaderNeeds();

// Finds the input columns among the header's `names`, and the column
// `nameColumn` if given, or says why it cannot.
bool ReadHeader(const std::vector<std::string_view>& names,
                const std::optional<std::string>& nameColumn, BatchColumns& columns,
                std::string& why);

// Fills `in` and `inflation` from a row of `columns.count` fields, or returns
// false with the column and the reason in `why`. An empty inflation takes its
// start-up value.
bool ReadRow(const std::vector<std::string_view>& fields, const BatchColumns& columns,
             CalcInputs& in, int& inflation, std::string& why);

}  // namespace pension::cli
