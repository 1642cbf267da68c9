#pragma once
// The names a staff list and the results share with every front end: the
// input columns of a batch; the results' own are in docs/result_columns.h.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "docs/result_columns.h"
#include "engine/inputs.h"

namespace pension::docs {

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

// The input columns in their usual order, as a results header starts.
inline constexpr const char* BatchHeader =
    "age,sex,variant,pension_age,stop_age,salary,growth,rate";

constexpr bool HeaderListsInputColumns() {
    std::string_view rest = BatchHeader;
    for (const InputColumn& c : InputColumns) {
        const std::string_view name = c.name;
        if (!rest.starts_with(name)) return false;
        rest.remove_prefix(name.size());
        if (!rest.empty()) {
            if (rest[0] != ',') return false;
            rest.remove_prefix(1);
        }
    }
    return rest.empty();
}
static_assert(HeaderListsInputColumns());

}  // namespace pension::docs
