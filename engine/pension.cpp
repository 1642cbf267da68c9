/*
 * Turns the input window's items and percentages into contributions, reserves and annuity factors
 * in one record. Both public calculations run the same template and differ only in the
 * accumulation and annuity functions passed to it. The ages are judged first, then the rates give
 * the contributions, and these feed the accumulation.
 */
#include "engine/pension.h"

#include <cmath>

#include "engine/actuarial.h"
#include "engine/fast_actuarial.h"
#include "engine/tables.h"

namespace pension {

namespace {

// Accumulate and Annuity: fast::Accumulate and fast::AnnuityFactor or their literal forms.
template <auto Accumulate, auto Annuity>
CalcOutcome Calculate(const CalcInputs& in, TCalcRecord& r) {
    r.Age = in.Age;
    r.Salary = in.SalaryThousands * 1000.0;
    r.SalaryGrowth = in.GrowthPercent * 0.01;
    r.PensionAge = in.PensionAge;
    r.StopAge = in.StopAge;
    r.Rate = in.GuaranteedRateChosen ? GuaranteedRate : in.RatePercent * 0.01;

    // The fields above are already written when the ages are refused, so the record then holds the
    // new inputs beside older results.
    if (const CalcOutcome ages = AgesOutcome(in); ages != CalcOutcome::Calculated) return ages;

    r.Sex = in.SexItem == 0 ? 1 : 2;
    // An item outside 0..3 leaves the record's earlier Variant in force, and the rates and
    // principles below follow that one.
    if (in.VariantItem >= 0 && in.VariantItem <= 3) r.Variant = in.VariantItem;

    r.EmployerTariff = EmployerRate(r.Sex, r.Age);
    r.EmployeeTariff = EmployeeRate(r.Sex, r.Variant, r.Age);
    r.EmployeeContribution = (r.Salary * r.EmployeeTariff) * 0.01;
    r.EmployerContribution = (r.Salary * r.EmployerTariff) * 0.01;

    // Savings variants (1, 2) accumulate the employee's part without survival;
    // variants 2 and 3 pay it as an annuity certain. The employer's part is
    // always insurance.
    const bool employeeSavings = r.Variant == 1 || r.Variant == 2;
    const bool employeeCertain = r.Variant == 2 || r.Variant == 3;
    // The exact comparison works because 4 * 0.01 is the same double as 0.04: a chosen rate of 4
    // skips the comparison just as the guaranteed rate does.
    const bool compare = r.Rate != GuaranteedRate;
    const fast::Accumulations sums = Accumulate(
        {r.Age, r.StopAge, r.PensionAge, r.Sex, r.SalaryGrowth, r.EmployeeContribution,
         r.EmployerContribution, employeeSavings, RiskLoading, r.Rate, compare, GuaranteedRate});
    r.EmployeeContributionSum = sums.employeeSum;
    r.EmployerContributionSum = sums.employerSum;
    r.EmployeeReserve = sums.employeeReserve;
    r.EmployerReserve = sums.employerReserve;
    r.EmployeeAnnuity = Annuity(r.PensionAge, employeeCertain, r.Sex, AnnuityRate);
    r.EmployerAnnuity = Annuity(r.PensionAge, false, r.Sex, AnnuityRate);

    if (compare) {
        r.EmployeeReserveGuaranteed = sums.employeeComparison;
        r.EmployerReserveGuaranteed = sums.employerComparison;
        // Each part is rounded down before the addition: 100.6 and 200.7 give 300, not 301.
        r.PensionGuaranteed = std::floor(r.EmployeeReserveGuaranteed / r.EmployeeAnnuity) +
                              std::floor(r.EmployerReserveGuaranteed / r.EmployerAnnuity);
    }
    return CalcOutcome::Calculated;
}

}  // namespace

CalcOutcome AgesOutcome(const CalcInputs& in) {
    // The joining age is judged first, so ages 60, 55 and 61 give JoinAgeError although the stop
    // age is wrong too. Past both checks, Age < StopAge <= PensionAge holds.
    if (in.Age >= in.PensionAge || in.Age >= in.StopAge) return CalcOutcome::JoinAgeError;
    if (in.StopAge > in.PensionAge) return CalcOutcome::StopAgeError;
    return CalcOutcome::Calculated;
}

CalcOutcome CalculatePension(const CalcInputs& in, TCalcRecord& record) {
    return Calculate<&fast::Accumulate, &fast::AnnuityFactor>(in, record);
}

CalcOutcome CalculatePensionPlain(const CalcInputs& in, TCalcRecord& record) {
    return Calculate<&fast::AccumulateLiteral, &AnnuityFactor>(in, record);
}

}  // namespace pension
