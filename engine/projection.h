#pragma once
// The pension year by year: from joining to age 99, what is paid in, what the
// reserves hold, what passes to heirs on death and what is paid out. Every
// amount comes from the engine's own accumulation and annuity functions, so
// that at the pension age the reserves are the calculation's own.

#include <array>
#include <string_view>
#include <vector>

#include "engine/pension.h"

namespace pension {

inline constexpr int ProjectionLastAge = 99;

// The figures at month 0 of one whole age.
struct ProjectionRow {
    int Age = 0;
    double MonthlySalary = 0.0;          // 0 from the stop age on
    double EmployeeContributions = 0.0;  // the year's, 0 from the stop age on
    double EmployerContributions = 0.0;
    double EmployeePaid = 0.0;  // everything paid in before this age, without interest
    double EmployerPaid = 0.0;
    // Up to the pension age the part's reserve (under the insurance principle the
    // reserve per surviving member); after it the value of the payments still to come.
    double EmployeeReserve = 0.0;
    double EmployerReserve = 0.0;
    double ToHeirs = 0.0;      // what passes to a beneficiary on death at this age
    double YearPension = 0.0;  // 12 x TotalPension from the pension age on
};

// The money columns in their order, each named as the tables and files name it.
struct ProjectionColumn {
    std::string_view name;
    double ProjectionRow::*money;
};
inline constexpr std::string_view ProjectionAgeName = "Age";
inline constexpr std::array<ProjectionColumn, 9> ProjectionMoneyColumns{{
    {"MonthlySalary", &ProjectionRow::MonthlySalary},
    {"EmployeeContributions", &ProjectionRow::EmployeeContributions},
    {"EmployerContributions", &ProjectionRow::EmployerContributions},
    {"EmployeePaid", &ProjectionRow::EmployeePaid},
    {"EmployerPaid", &ProjectionRow::EmployerPaid},
    {"EmployeeReserve", &ProjectionRow::EmployeeReserve},
    {"EmployerReserve", &ProjectionRow::EmployerReserve},
    {"ToHeirs", &ProjectionRow::ToHeirs},
    {"YearPension", &ProjectionRow::YearPension},
}};
// What a money column's name gains in today's roubles.
inline constexpr std::string_view TodaySuffix = "Today";

// One row for each age from r.Age to ProjectionLastAge. Requires a record of a
// Calculated outcome.
std::vector<ProjectionRow> ProjectionOf(const TCalcRecord& r);

struct Projection {
    CalcOutcome Outcome = CalcOutcome::Calculated;
    TCalcRecord Record;                // of the calculation the rows come from
    std::vector<ProjectionRow> Rows;  // none after an input error
};

// `in` calculated on a record of its own, and its rows when it is Calculated.
Projection ProjectPension(const CalcInputs& in);

// The row's money in roubles of the day of joining at `joinAge`: each amount
// divided by (1 + inflation)^(row.Age - joinAge).
ProjectionRow InTodaysRoubles(ProjectionRow row, int inflationPercent, int joinAge);

}  // namespace pension
