#pragma once
// The names a staff list and the results share with every front end: the
// input columns of a batch and the outcomes of a calculation.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/calc_record.h"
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

// The optional column of the inflation for today's roubles. Unlike the other
// inputs it is not written in its place but as the first of the today's
// columns after all others, as every mode writes them.
inline constexpr std::string_view InflationColumn = "inflation";

// The results header after the input columns, from its leading comma to the line end.
inline constexpr const char* ResultHeader =
    ",outcome,EmployeeTariff,EmployerTariff,EmployeeContribution,EmployerContribution,"
    "EmployeeContributionSum,EmployerContributionSum,EmployeeReserve,EmployerReserve,"
    "EmployeeAnnuity,EmployerAnnuity,EmployeePension,EmployerPension,TotalPension,"
    "PensionGuaranteed\n";
// The amount columns after the outcome.
inline constexpr int ResultColumns = 14;
// The columns an inflation adds after all others, from the leading comma.
inline constexpr const char* TodayHeader =
    ",inflation,EmployeePensionToday,EmployerPensionToday,TotalPensionToday";

// "Calculated", "JoinAgeError" or "StopAgeError".
constexpr const char* OutcomeName(CalcOutcome outcome) {
    switch (outcome) {
        case CalcOutcome::Calculated: return "Calculated";
        case CalcOutcome::JoinAgeError: return "JoinAgeError";
        case CalcOutcome::StopAgeError: return "StopAgeError";
    }
    return "?";
}

}  // namespace pension::docs
