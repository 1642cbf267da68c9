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

struct ResultColumn {
    const char* name;
    ResultKind kind;
    // The value; nullopt leaves the cell empty. Called only for a Calculated
    // record unless `always`.
    std::optional<double> (*read)(const ResultValues&);
    bool always = false;
    const char* json = nullptr;  // its key at the top of a calculation's JSON, if it has one
};

namespace result_detail {
template <double TCalcRecord::*Field>
std::optional<double> Of(const ResultValues& v) { return v.record.*Field; }
template <double (*Read)(const TCalcRecord&)>
std::optional<double> Figure(const ResultValues& v) { return Read(v.record); }
inline std::optional<double> Guaranteed(const ResultValues& v) {
    // A fresh record's zero here would read as a guaranteed pension of nothing.
    if (!GuaranteedComparisonMade(v.record)) return std::nullopt;
    return v.record.PensionGuaranteed;
}
inline std::optional<double> None(const ResultValues&) { return std::nullopt; }
}  // namespace result_detail

// The outcome and the amounts of every calculation.
inline constexpr ResultColumn ResultColumns[] = {
    {"outcome", ResultKind::Outcome, &result_detail::None, true, "outcome"},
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
    {"EmployeePension", ResultKind::WholeRoubles, &result_detail::Figure<&EmployeePension>, false,
     "EmployeePension"},
    {"EmployerPension", ResultKind::WholeRoubles, &result_detail::Figure<&EmployerPension>, false,
     "EmployerPension"},
    {"TotalPension", ResultKind::WholeRoubles, &result_detail::Figure<&TotalPension>, false,
     "TotalPension"},
    {"PensionGuaranteed", ResultKind::Amount, &result_detail::Guaranteed},
};

// The columns an inflation adds after all others.
inline constexpr ResultColumn TodayColumns[] = {
    {"inflation", ResultKind::Percent,
     [](const ResultValues& v) -> std::optional<double> { return v.inflationPercent; }, true,
     "Inflation"},
    {"EmployeePensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> std::optional<double> { return v.today.Employee; }, false,
     "EmployeePensionToday"},
    {"EmployerPensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> std::optional<double> { return v.today.Employer; }, false,
     "EmployerPensionToday"},
    {"TotalPensionToday", ResultKind::WholeRoubles,
     [](const ResultValues& v) -> std::optional<double> { return v.today.Total; }, false,
     "TotalPensionToday"},
};

// The optional input column of the inflation, which the today's columns start with.
inline constexpr std::string_view InflationColumn = TodayColumns[0].name;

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

// A column's value of `v`: nullopt when its cell stays empty.
inline std::optional<double> ValueOf(const ResultColumn& c, const ResultValues& v) {
    if (!c.always && v.outcome != CalcOutcome::Calculated) return std::nullopt;
    return c.read(v);
}

}  // namespace pension::docs
