/*
 * Builds the display side of the variant comparison: texts for the table, names for the charts,
 * and their value axis. Sweep points come from SweepOf, pass through InMoney, and then go to
 * PensionAxisOf, which measures them as given and converts nothing. The `today` flag affects
 * titles and the choice of scale only, so it has to agree with whether an inflation percentage was
 * passed to InMoney.
 */
#include "docs/comparison.h"

#include <algorithm>
#include <cmath>

#include "docs/number_format.h"
#include "engine/tables.h"
#include "engine/todays_roubles.h"

namespace pension::docs {
namespace {

// The nearest of 1, 2 and 5 times a power of ten at or below `v` (or above it).
double RoundNumberBelow(double v) {
    // Needs v > 0, as the logarithm has no finite value otherwise. For 3700 the logarithm is about
    // 3.57, so the decade is 1000 and the result 2000.
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    return v >= 5 * decade ? 5 * decade : v >= 2 * decade ? 2 * decade : decade;
}
double RoundNumberAbove(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)));
    // A value already round stays put: 2000 gives 2000, 3700 gives 5000, 7000 gives 10000.
    return v <= decade ? decade : v <= 2 * decade ? 2 * decade : v <= 5 * decade ? 5 * decade : 10 * decade;
}

}  // namespace

std::string ColumnTitle(const ComparisonColumn& c, bool today) {
    return std::string(today && IsPension(c) ? c.todayStem : c.title) +
           (today && IsPension(c) ? std::string(TodaysRoubles) : std::string());
}

std::string Cell(const ComparisonColumn& c, const VariantFigures& f) {
    // Dereferences the member pointer, so the name column, whose figure is nullptr, must be
    // skipped beforehand as Cells does.
    return FormatFixed(f.*c.figure, c.decimals);
}

std::vector<std::string> Cells(const VariantFigures& f) {
    std::vector<std::string> cells;
    if (f.Outcome != CalcOutcome::Calculated) return cells;
    for (const ComparisonColumn& c : ComparisonColumns)
        if (c.figure) cells.push_back(Cell(c, f));
    return cells;
}

std::array<VariantFigures, VariantCount> InMoney(std::array<VariantFigures, VariantCount> figures,
                                                 const CalcInputs& in,
                                                 std::optional<int> inflationPercent) {
    // Tests presence, not value: an inflation of 0 still goes through the conversion.
    if (inflationPercent)
        for (VariantFigures& f : figures) f = InTodaysRoubles(f, *inflationPercent, in.Age, in.PensionAge);
    return figures;
}

std::string ChartName(const SweepChart& chart, bool today) {
    return std::string(TotalColumn.todayStem) + (today ? std::string(TodaysRoubles) : std::string()) +
           ' ' + std::string(chart.about);
}

std::string VariantTitle(int variant, bool today) {
    return VariantNames[variant] + (today ? std::string(TodaysRoubles) : std::string());
}

std::vector<SweepPoint> SweepOf(const SweepChart& chart, const CalcInputs& in, bool stopAtPension) {
    // The rate sweep has no use for stopAtPension.
    return chart.argument == SweepArgument::PensionAge ? PensionAgeSweep(in, stopAtPension) : RateSweep(in);
}

std::vector<SweepPoint> InMoney(const SweepChart& chart, std::vector<SweepPoint> points,
                                const CalcInputs& in, std::optional<int> inflationPercent) {
    if (!inflationPercent) return points;
    return InTodaysRoubles(std::move(points), *inflationPercent, in,
                           chart.argument == SweepArgument::PensionAge);
}

int ChosenArgument(const SweepChart& chart, const CalcInputs& in) {
    if (chart.argument == SweepArgument::PensionAge) return in.PensionAge;
    // Rounded, because a binary product just under a whole percent would truncate to the percent
    // below.
    return in.GuaranteedRateChosen ? int(std::lround(GuaranteedRate * 100)) : in.RatePercent;
}

PensionAxis PensionAxisOf(const SweepChart& chart, const std::vector<SweepPoint>& points, bool today) {
    // Reads the first point before the loop, hence the need for a non-empty vector.
    double top = 0, bottom = points.front().TotalPension[0];
    for (const SweepPoint& p : points) {
        const auto [low, high] = std::minmax_element(p.TotalPension.begin(), p.TotalPension.end());
        top = std::max(top, *high);
        bottom = std::min(bottom, *low);
    }
    PensionAxis axis{ColumnTitle(TotalColumn, today), ColumnTitle(TotalColumn, today)};
    axis.logarithmic = today && chart.logarithmicToday && bottom > 0;
    if (axis.logarithmic) {
        axis.title += ", логарифмическая шкала";
        axis.from = RoundNumberBelow(bottom);
        axis.to = RoundNumberAbove(top);
        return axis;
    }
    // Leaves 5 % above the highest total; the fallback of 1 keeps the step above zero when no
    // total is positive.
    const double upper = top > 0 ? top * 1.05 : 1;
    // A top of 40000 gives upper 42000, a fifth of it 8400, step 10000 and an axis end of 50000.
    axis.step = RoundNumberAbove(upper / 5);
    axis.to = std::ceil(upper / axis.step) * axis.step;
    return axis;
}

}  // namespace pension::docs
