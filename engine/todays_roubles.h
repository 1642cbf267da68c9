#pragma once
// Pensions in today's roubles: a pension's first month in the money of the day
// of joining, which is the day of the calculation, at an assumed inflation
// (whole percent a year within InflationRange).

#include <vector>

#include "engine/compare.h"

namespace pension {

// `amount` paid at `pensionAge` in roubles of the day of joining at `age`:
// amount / (1 + inflation)^(pensionAge - age).
double InTodaysRoubles(double amount, int inflationPercent, int age, int pensionAge);

struct TodaysPensions {
    double Employee = 0.0;
    double Employer = 0.0;
    double Total = 0.0;
};

// The whole-rouble pension parts and total of a Calculated record in today's
// roubles, unrounded.
TodaysPensions TodaysPensionsOf(const TCalcRecord& r, int inflationPercent);

// The four pension amounts of `f` (both parts, total, at the guaranteed rate)
// and what passes to heirs in today's roubles; tariff, contribution and
// replacement ratio as they are.
VariantFigures InTodaysRoubles(VariantFigures f, int inflationPercent, int age, int pensionAge);

// The totals of a sweep in today's roubles. A point's pension age is its x when
// `xIsPensionAge`, otherwise in.PensionAge.
std::vector<SweepPoint> InTodaysRoubles(std::vector<SweepPoint> points, int inflationPercent,
                                        const CalcInputs& in, bool xIsPensionAge);

}  // namespace pension
