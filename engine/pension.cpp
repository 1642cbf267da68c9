#include "engine/pension.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "engine/actuarial.h"
#include "engine/fast_actuarial.h"
#include "engine/tables.h"

namespace pension {

namespace {

struct PlainEvaluation {
    static std::pair<double, double> Accumulate(const TCalcRecord& r, double loading, double rate,
                                                fast::Stream a, fast::Stream b) {
        return {AccumulateContributions(r.Age, r.StopAge, r.PensionAge, a.ignoreSurvival, r.Sex,
                                        loading, rate, a.contribution, r.SalaryGrowth),
                AccumulateContributions(r.Age, r.StopAge, r.PensionAge, b.ignoreSurvival, r.Sex,
                                        loading, rate, b.contribution, r.SalaryGrowth)};
    }
    static double Annuity(int startAge, bool ignoreSurvival, int sex, double rate) {
        return AnnuityFactor(startAge, ignoreSurvival, sex, rate);
    }
};

struct FastEvaluation {
    static std::pair<double, double> Accumulate(const TCalcRecord& r, double loading, double rate,
                                                fast::Stream a, fast::Stream b) {
        return fast::AccumulatePair(r.Age, r.StopAge, r.PensionAge, r.Sex, loading, rate,
                                    r.SalaryGrowth, a, b);
    }
    static double Annuity(int startAge, bool ignoreSurvival, int sex, double rate) {
        return fast::AnnuityFactor(startAge, ignoreSurvival, sex, rate);
    }
};

template <class Evaluation>
CalcOutcome Calculate(const CalcInputs& in, TCalcRecord& r) {
    r.Age = in.Age;
    r.Salary = in.SalaryThousands * 1000.0;
    r.SalaryGrowth = in.GrowthPercent * 0.01;
    r.PensionAge = in.PensionAge;
    r.StopAge = in.StopAge;
    r.Rate = in.GuaranteedRateChosen ? GuaranteedRate : in.RatePercent * 0.01;

    if (r.Age >= r.PensionAge || r.Age >= r.StopAge) return CalcOutcome::JoinAgeError;
    if (r.StopAge > r.PensionAge) return CalcOutcome::StopAgeError;

    r.Sex = in.SexItem == 0 ? 1 : 2;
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
    const fast::Stream employee{employeeSavings, r.EmployeeContribution};
    const fast::Stream employer{false, r.EmployerContribution};

    std::tie(r.EmployeeContributionSum, r.EmployerContributionSum) = Evaluation::Accumulate(
        r, 0.0, 0.0, {true, r.EmployeeContribution}, {true, r.EmployerContribution});
    std::tie(r.EmployeeReserve, r.EmployerReserve) =
        Evaluation::Accumulate(r, RiskLoading, r.Rate, employee, employer);
    r.EmployeeAnnuity = Evaluation::Annuity(r.PensionAge, employeeCertain, r.Sex, AnnuityRate);
    r.EmployerAnnuity = Evaluation::Annuity(r.PensionAge, false, r.Sex, AnnuityRate);

    if (r.Rate != GuaranteedRate) {
        std::tie(r.EmployeeReserveGuaranteed, r.EmployerReserveGuaranteed) =
            Evaluation::Accumulate(r, RiskLoading, GuaranteedRate, employee, employer);
        r.PensionGuaranteed = std::floor(r.EmployeeReserveGuaranteed / r.EmployeeAnnuity) +
                              std::floor(r.EmployerReserveGuaranteed / r.EmployerAnnuity);
    }
    return CalcOutcome::Calculated;
}

}  // namespace

CalcOutcome CalculatePension(const CalcInputs& in, TCalcRecord& record) {
    return Calculate<FastEvaluation>(in, record);
}

CalcOutcome CalculatePensionPlain(const CalcInputs& in, TCalcRecord& record) {
    return Calculate<PlainEvaluation>(in, record);
}

}  // namespace pension
