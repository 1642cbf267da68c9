#include "engine/projection.h"

#include <algorithm>
#include <cmath>

#include "engine/fast_actuarial.h"
#include "engine/tables.h"
#include "engine/todays_roubles.h"

namespace pension {

std::vector<ProjectionRow> ProjectionOf(const TCalcRecord& r) {
    // The principles of the calculation itself: the employee's part accumulates
    // without survival in variants 1 and 2 and is paid as an annuity certain in
    // 2 and 3; the employer's part is insurance throughout.
    const bool employeeSavings = r.Variant == 1 || r.Variant == 2;
    const bool employeeCertain = r.Variant == 2 || r.Variant == 3;
    const double growth = 1.0 + r.SalaryGrowth;
    // What a rouble of the annuity factor at each age is worth after the pension age.
    const double employeeMonthly = r.EmployeeReserve / r.EmployeeAnnuity;
    const double employerMonthly = r.EmployerReserve / r.EmployerAnnuity;
    const double yearPension = 12.0 * TotalPension(r);

    std::vector<ProjectionRow> rows;
    rows.reserve(std::max(0, ProjectionLastAge - r.Age + 1));
    for (int a = r.Age; a <= ProjectionLastAge; ++a) {
        ProjectionRow row;
        row.Age = a;
        if (a < r.StopAge) {
            const double g = std::pow(growth, double(a - r.Age));
            row.MonthlySalary = g * r.Salary;
            row.EmployeeContributions = 12.0 * (g * r.EmployeeContribution);
            row.EmployerContributions = 12.0 * (g * r.EmployerContribution);
        }
        if (a <= r.PensionAge) {
            // Each age its own accumulation, as the calculation makes it for the
            // pension age: the same function, the same order of addition.
            const fast::Accumulations sums = fast::Accumulate(
                {r.Age, std::min(r.StopAge, a), a, r.Sex, r.SalaryGrowth, r.EmployeeContribution,
                 r.EmployerContribution, employeeSavings, RiskLoading, r.Rate, false, 0.0});
            row.EmployeePaid = sums.employeeSum;
            row.EmployerPaid = sums.employerSum;
            row.EmployeeReserve = sums.employeeReserve;
            row.EmployerReserve = sums.employerReserve;
            if (employeeSavings) row.ToHeirs = row.EmployeeReserve;
        } else {
            row.EmployeePaid = r.EmployeeContributionSum;
            row.EmployerPaid = r.EmployerContributionSum;
            row.EmployeeReserve =
                employeeMonthly * fast::AnnuityFactor(a, employeeCertain, r.Sex, AnnuityRate);
            row.EmployerReserve = employerMonthly * fast::AnnuityFactor(a, false, r.Sex, AnnuityRate);
            // An annuity certain runs on for the beneficiary; a life annuity ends.
            if (employeeCertain) row.ToHeirs = row.EmployeeReserve;
        }
        if (a >= r.PensionAge) row.YearPension = yearPension;
        rows.push_back(row);
    }
    return rows;
}

Projection ProjectPension(const CalcInputs& in) {
    Projection p;
    p.Outcome = CalculatePension(in, p.Record);
    if (p.Outcome == CalcOutcome::Calculated) p.Rows = ProjectionOf(p.Record);
    return p;
}

ProjectionRow InTodaysRoubles(ProjectionRow row, int inflationPercent, int joinAge) {
    for (const ProjectionColumn& c : ProjectionMoneyColumns)
        row.*c.money = InTodaysRoubles(row.*c.money, inflationPercent, joinAge, row.Age);
    return row;
}

}  // namespace pension
