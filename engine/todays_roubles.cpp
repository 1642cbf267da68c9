/*
 * Discounts pension amounts by compound inflation over the years from joining to pension age. The
 * overloads for records, variants and sweeps all end in the one formula for a single amount.
 */
#include "engine/todays_roubles.h"

#include <cmath>

namespace pension {

double InTodaysRoubles(double amount, int inflationPercent, int age, int pensionAge) {
    // At 10 percent, 12100 paid two years on is 12100 / 1.1^2 = 10000; with no years between, the
    // amount stays as it is.
    return amount / std::pow(1.0 + inflationPercent * 0.01, pensionAge - age);
}

TodaysPensions TodaysPensionsOf(const TCalcRecord& r, int inflationPercent) {
    auto today = [&](double amount) {
        return InTodaysRoubles(amount, inflationPercent, r.Age, r.PensionAge);
    };
    return {today(EmployeePension(r)), today(EmployerPension(r)), today(TotalPension(r))};
}

VariantFigures InTodaysRoubles(VariantFigures f, int inflationPercent, int age, int pensionAge) {
    // Without a calculated outcome the figures go back untouched.
    if (f.Outcome != CalcOutcome::Calculated) return f;
    // The pointers lead into the by-value copy, so the caller's figures stay unchanged.
    for (double* amount : {&f.EmployeePension, &f.EmployerPension, &f.TotalPension,
                           &f.AtGuaranteedRate, &f.ToHeirs})
        *amount = InTodaysRoubles(*amount, inflationPercent, age, pensionAge);
    return f;
}

std::vector<SweepPoint> InTodaysRoubles(std::vector<SweepPoint> points, int inflationPercent,
                                        const CalcInputs& in, bool xIsPensionAge) {
    for (SweepPoint& p : points)
        for (double& total : p.TotalPension)
            total = InTodaysRoubles(total, inflationPercent, in.Age,
                                    xIsPensionAge ? p.x : in.PensionAge);
    return points;
}

}  // namespace pension
