/*
 * Tests the comparison's columns, cells, chart axis and marked choice. The first test compares one
 * variant's figures in nominal and in today's roubles, column by column. The axis test feeds small
 * hand-made sweeps through a table of cases, and the last test changes the inputs and checks which
 * argument is marked on each chart.
 */
#include "docs/comparison.h"

#include <gtest/gtest.h>

#include "engine/todays_roubles.h"
#include "testsupport/worked_examples.h"

namespace pension::docs {
namespace {

// The tests depend on this order in SweepCharts: age first, rate second.
const SweepChart& ByAge = SweepCharts[0];
const SweepChart& ByRate = SweepCharts[1];

// The columns named as pensions are exactly those today's roubles change, and
// only their titles change with the money.
TEST(Comparison, PensionColumnsAreThoseTodaysRoublesChange) {
    const CalcInputs in = worked::Savings.in;
    const VariantFigures nominal = CompareVariants(in)[in.VariantItem];
    const VariantFigures today = InMoney(CompareVariants(in), in, 4)[in.VariantItem];
    for (const ComparisonColumn& c : ComparisonColumns) {
        SCOPED_TRACE(c.title);
        // A column without a figure has no amounts to compare, but its title is still checked
        // below. The exact comparison of doubles is meant: an amount that is not a pension must
        // come through the change of money untouched.
        if (c.figure) {
            EXPECT_EQ(IsPension(c), nominal.*c.figure != today.*c.figure);
        }
        EXPECT_EQ(ColumnTitle(c, true) != c.title, IsPension(c));
        EXPECT_EQ(ColumnTitle(c, false), c.title);
    }
    EXPECT_EQ(Cells(today),
              (std::vector<std::string>{"6.2", "2480", "6842", "6686", "13529", "6339", "28.0", "1737899"}));
    // Only the outcome is given and the amounts stay zero; a rejected variant gives no cells at
    // all, not a row of zeros.
    EXPECT_TRUE(Cells(VariantFigures{CalcOutcome::JoinAgeError}).empty());
}

// Variants 0 and 2 get `a`, variants 1 and 3 get `b`, so a and b are the extremes at x.
SweepPoint Point(int x, double a, double b) { return {x, {a, b, a, b}}; }

TEST(Comparison, PensionAxisIsLogarithmicOnlyWhereAskedAndEveryTotalIsPositive) {
    const std::vector<SweepPoint> spread{Point(35, 1234, 2000), Point(80, 56789, 40000)};
    const std::vector<SweepPoint> withZero{Point(35, 0, 2000), Point(80, 56789, 40000)};
    struct Case {
        const char* what;
        const SweepChart& chart;
        const std::vector<SweepPoint>& points;
        bool today, logarithmic;
        double from, to, step;
    };
    // The last row's points are a temporary bound to a reference member; brace initialisation
    // keeps it alive as long as `cases`. On the logarithmic axis 1234 to 56789 widens to 1000 to
    // 100000, while 2000 and 5000 stay as they are. A single zero total is enough to make the axis
    // linear.
    const Case cases[] = {
        {"today, by age", ByAge, spread, true, true, 1000, 100000, 0},
        {"nominal, by age", ByAge, spread, false, false, 0, 60000, 20000},
        {"today, by rate", ByRate, spread, true, false, 0, 60000, 20000},
        {"a total of zero", ByAge, withZero, true, false, 0, 60000, 20000},
        {"round numbers kept", ByAge, {Point(35, 2000, 2000), Point(80, 5000, 5000)}, true, true, 2000, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PensionAxis axis = PensionAxisOf(c.chart, c.points, c.today);
        EXPECT_EQ(axis.logarithmic, c.logarithmic);
        EXPECT_EQ(axis.title.ends_with(", логарифмическая шкала"), c.logarithmic);
        EXPECT_EQ(axis.title.find(TodaysRoubles) != std::string::npos, c.today);
        EXPECT_DOUBLE_EQ(axis.from, c.from);
        EXPECT_DOUBLE_EQ(axis.to, c.to);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
    }
}

TEST(Comparison, TheChoiceIsMarkedAtThePensionAgeAndTheRateCalculatedAt) {
    CalcInputs in = worked::Savings.in;
    in.PensionAge = 58;
    in.GuaranteedRateChosen = true;
    in.RatePercent = 7;
    EXPECT_EQ(ChosenArgument(ByAge, in), 58);
    // With the guaranteed option on, the mark is at 4 although RatePercent holds 7.
    EXPECT_EQ(ChosenArgument(ByRate, in), 4);
    in.GuaranteedRateChosen = false;
    EXPECT_EQ(ChosenArgument(ByRate, in), 7);
}

}  // namespace
}  // namespace pension::docs
