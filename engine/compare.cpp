/*
 * Runs CalculatePension repeatedly on altered copies of one set of inputs and collects the
 * results. CompareVariants changes only the variant and turns each record into figures through
 * FiguresOf. The two sweeps change the pension age or the rate and get each point from PointOf,
 * which itself runs all the variants. The caller's inputs are never modified.
 */
#include "engine/compare.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/projection.h"

namespace pension {
namespace {

// The total pension of every variant, or nothing when the inputs are rejected.
std::optional<SweepPoint> PointOf(CalcInputs in, int x) {
    SweepPoint point{x, {}};
    for (int v = 0; v < VariantCount; ++v) {
        in.VariantItem = v;
        TCalcRecord r{};
        // One rejected variant drops the whole point, so a point that is returned has a real total
        // for every variant.
        if (CalculatePension(in, r) != CalcOutcome::Calculated) return std::nullopt;
        point.TotalPension[v] = TotalPension(r);
    }
    return point;
}

}  // namespace

double ReplacementRatio(const TCalcRecord& r) {
    // Salary rises once a year after the first, so joining at 30 and stopping at 55 gives 25
    // paying years and 24 rises. With a single paying year the exponent is 0 and the first salary
    // is used.
    const double lastSalary = r.Salary * std::pow(1.0 + r.SalaryGrowth, r.StopAge - r.Age - 1);
    return TotalPension(r) / lastSalary * 100.0;
}

double PensionAtGuaranteedRate(const TCalcRecord& r) {
    return GuaranteedComparisonMade(r) ? r.PensionGuaranteed : TotalPension(r);
}

VariantFigures FiguresOf(const TCalcRecord& r, CalcOutcome outcome) {
    VariantFigures f;
    f.Outcome = outcome;
    // The amounts of a rejected calculation are undefined, so they keep their zeros and Outcome
    // tells the reader to ignore them.
    if (outcome != CalcOutcome::Calculated) return f;
    f.EmployeeTariff = r.EmployeeTariff;
    f.EmployeeContribution = r.EmployeeContribution;
    f.EmployeePension = EmployeePension(r);
    f.EmployerPension = EmployerPension(r);
    f.TotalPension = TotalPension(r);
    f.AtGuaranteedRate = PensionAtGuaranteedRate(r);
    f.ReplacementRatio = ReplacementRatio(r);
    f.ToHeirs = ToHeirsAtPensionAge(r);
    return f;
}

std::array<VariantFigures, VariantCount> CompareVariants(const CalcInputs& in) {
    std::array<VariantFigures, VariantCount> figures;
    CalcInputs one = in;
    for (int v = 0; v < VariantCount; ++v) {
        one.VariantItem = v;
        TCalcRecord r{};
        const CalcOutcome outcome = CalculatePension(one, r);
        figures[v] = FiguresOf(r, outcome);
    }
    return figures;
}

std::vector<SweepPoint> PensionAgeSweep(const CalcInputs& in, bool stopAtPension) {
    std::vector<SweepPoint> points;
    // For someone aged 50 the sweep starts at 51; if contributions stop at a fixed 54, the next
    // line moves the start to 54.
    int first = std::max(PensionAgeRange.lo, in.Age + 1);
    if (!stopAtPension) first = std::max(first, in.StopAge);
    for (int age = first; age <= PensionAgeRange.hi; ++age) {
        CalcInputs at = in;
        at.PensionAge = age;
        // Stop age must follow the pension age here, or every point would keep the caller's
        // contribution period.
        if (stopAtPension) at.StopAge = age;
        if (auto point = PointOf(at, age)) points.push_back(*point);
    }
    return points;
}

std::vector<SweepPoint> RateSweep(const CalcInputs& in) {
    std::vector<SweepPoint> points;
    for (int rate = RateRange.lo; rate <= RateRange.hi; ++rate) {
        CalcInputs at = in;
        // Cleared at every point so that a caller's choice of the guaranteed option does not carry
        // into the sweep.
        at.GuaranteedRateChosen = false;
        at.RatePercent = rate;
        if (auto point = PointOf(at, rate)) points.push_back(*point);
    }
    return points;
}

}  // namespace pension
