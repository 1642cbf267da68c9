#pragma once
// The columns a calculation adds to its inputs' row, in their order: each one's
// name, what it holds and how it is read off the calculation. Every table and
// the JSON take their names and values from here.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calc_record.h"
#include "engine/inputs.h"
#include "engine/todays_roubles.h"

namespace pension::docs {

enum class ResultKind {
    WholeRoubles,   // a pension, roubles a month as the window rounds it
    Amount,         // roubles and kopecks
    Tariff,         // per 1,000 roubles
    AnnuityFactor,
    Percent,        // a whole percent
    Text,
    Outcome,        // the calculation's outcome by name
};

// One calculation as its columns read it.
struct ResultValues {
    const TCalcRecord& record;
    CalcOutcome outcome;
    int inflationPercent = 0;   // with the today's columns
    TodaysPensions today{};     // of a Calculated record, with the today's columns
};

// When a column's cell holds a value; otherwise it stays empty.
enum class Shown {
    Always,
    Calculated,  // the calculation completed
    Compared,    // it completed, and with a chosen rate it was compared with the guaranteed one
};

struct ResultColumn {
    const char* name;
    ResultKind kind;
    double (*read)(const ResultValues&);  // called only when the cell is Shown
    Shown shown = Shown::Calculated;
    const char* json = nullptr;  // its key at the top of a calculation's JSON, if it has one
};

namespace result_detail {
template <double TCalcRecord::*Field>
double Of(const ResultValues& v) { return v.record.*Field; }
template <double (*Read)(const TCalcRecord&)>
double Figure(const ResultValues& v) { return Read(v.record); }
inline double None(const ResultValues&) { return 0; }
}  // namespace result_detail

// The outcome and the amounts of every calculation.
inline constexpr ResultColumn ResultColumns[] = {
    {"outcome", ResultKind::Outcome, &result_detail::None, Shown::Always, "outcome"},
    {"EmployeeTariff", ResultKind::Tariff, &result_detail::Of<&TCalcRecord::EmployeeTariff>},
    {"EmployerTariff", ResultKind::Tariff, &result_detail::Of<&TCalcRecord::EmployerTariff>},
    {"EmployeeContribution", ResultKind::Amount,
     &result_detail::Of<&TCalcRecord::EmployeeContribution>},
    {"EmployerContribution", ResultKind::Amount,
     &result_detail::Of<&TCalcRecord::EmployerContribution>},
    {"EmployeeContributionSum", ResultKind::Amount,
     &result_detail::Of<&TCalcRecord::EmployeeContributionSum>},
    {"EmployerContributionSum", ResultKind::Amount,
     &result_detail::Of<&TCalcRecord::EmployerContributionSum>},
    {"EmployeeReserve", ResultKind::Amount, &result_detail::Of<&TCalcRecord::EmployeeReserve>},
    {"EmployerReserve", ResultKind::Amount, &result_detail::Of<&TCalcRecord::EmployerReserve>},
    {"EmployeeAnnuity", ResultKind::AnnuityFactor,
     &result_detail::Of<&TCalcRecord::EmployeeAnnuity>},
    {"EmployerAnnuity", ResultKind::AnnuityFactor,
     &result_detail::Of<&TCalcRecord::EmployerAnnuity>},
    {"EmployeePension", ResultKind::WholeRoubles, &result_detail::Figure<&EmployeePension>, Shown::Calculated,
     "EmployeePension"},
    {"EmployerPension", ResultKind::WholeRoubles, &result_detail::Figure<&EmployerPension>, Shown::Calculated,
     "EmployerPension"},
    {"TotalPension", ResultKind::WholeRoubles, &result_detail::Figure<&TotalPension>, Shown::Calculated,
     "TotalPension"},
    // A fresh record's zero here would read as a guaranteed pension of nothing.
    {"PensionGuaranteed", ResultKind::Amount, &result_detail::Of<&TCalcRecord::PensionGuaranteed>,
     Shown::Compared},
};

// The columns an inflation adds after all others.
inline constexpr ResultColumn TodayColumns[] = {
    {InflationInput.column, ResultKind::Percent,
     [](const ResultValues& v) -> double { return v.inflationPercent; }, Shown::Always,
     "Inflation"},
    {"EmployeePensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> double { return v.today.Employee; }, Shown::Calculated,
     "EmployeePensionToday"},
    {"EmployerPensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> double { return v.today.Employer; }, Shown::Calculated,
     "EmployerPensionToday"},
    {"TotalPensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> double { return v.today.Total; }, Shown::Calculated,
     "TotalPensionToday"},
};

// The optional input column of the inflation, which the today's columns start with.
inline constexpr std::string_view InflationColumn = InflationInput.column;

// "Calculated", "JoinAgeError" or "StopAgeError".
constexpr const char* OutcomeName(CalcOutcome outcome) {
    switch (outcome) {
        case CalcOutcome::Calculated: return "Calculated";
        case CalcOutcome::JoinAgeError: return "JoinAgeError";
        case CalcOutcome::StopAgeError: return "StopAgeError";
    }
    return "?";
}

// The values of `record`, with the today's pensions when `inflationPercent`.
inline ResultValues ValuesOf(const TCalcRecord& record, CalcOutcome outcome,
                             std::optional<int> inflationPercent) {
    ResultValues v{record, outcome};
    if (inflationPercent) {
        v.inflationPercent = *inflationPercent;
        if (outcome == CalcOutcome::Calculated) v.today = TodaysPensionsOf(record, *inflationPercent);
    }
    return v;
}

// Whether column `c` has a value of `v`.
inline bool HasValue(const ResultColumn& c, const ResultValues& v) {
    if (c.shown == Shown::Always) return true;
    if (v.outcome != CalcOutcome::Calculated) return false;
    return c.shown == Shown::Calculated || GuaranteedComparisonMade(v.record);
}

}  // namespace pension::docs
