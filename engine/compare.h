#pragma once
// The four scheme variants side by side, and the pension as the pension age or
// the rate of return moves. Every figure is a CalculatePension of its own on a
// record of its own.

#include <array>
#include <vector>

#include "engine/pension.h"

namespace pension {

inline constexpr int VariantCount = int(VariantNames.size());

// What the comparison shows of one calculation. Amounts are defined only when
// Outcome is Calculated.
struct VariantFigures {
    CalcOutcome Outcome = CalcOutcome::Calculated;
    double EmployeeTariff = 0.0;        // percent of salary
    double EmployeeContribution = 0.0;  // roubles a month in the first year
    double EmployeePension = 0.0;       // whole roubles a month
    double EmployerPension = 0.0;
    double TotalPension = 0.0;
    double AtGuaranteedRate = 0.0;  // PensionGuaranteed, or TotalPension when the rate is 4 %
    double ReplacementRatio = 0.0;  // percent
    double ToHeirs = 0.0;  // what passes to a beneficiary on death at the pension age
};

// The total pension against the monthly salary of the last paying year, in
// percent: TotalPension / (Salary x (1 + SalaryGrowth)^(StopAge - Age - 1)) x 100.
// Requires a record of a Calculated outcome.
double ReplacementRatio(const TCalcRecord& r);

// The pension at the guaranteed rate: PensionGuaranteed when the calculation
// compared rates, otherwise the total pension itself. Requires Calculated.
double PensionAtGuaranteedRate(const TCalcRecord& r);

// The figures of a record after `outcome`.
VariantFigures FiguresOf(const TCalcRecord& r, CalcOutcome outcome);

// `in` calculated once per variant, in variant order (in.VariantItem is ignored).
std::array<VariantFigures, VariantCount> CompareVariants(const CalcInputs& in);

// Total pension of each variant at one value of the swept input.
struct SweepPoint {
    int x = 0;
    std::array<double, VariantCount> TotalPension{};
};

// Pension ages from the larger of 35 and Age + 1 to 80. With `stopAtPension`
// contributions run to each pension age; otherwise they stop at in.StopAge and
// pension ages below it are left out. Points whose inputs are rejected are left out.
std::vector<SweepPoint> PensionAgeSweep(const CalcInputs& in, bool stopAtPension);

// Rates of return 0 to 20 % a year, each a chosen rate, never the guaranteed
// option. Empty when the inputs are rejected.
std::vector<SweepPoint> RateSweep(const CalcInputs& in);

}  // namespace pension
