/*
 * Checks the conversion to today's roubles along its three routes: from a record, from a set of
 * figures and from the points of a sweep. The first two must give the same amounts for one worked
 * example, and the sweeps must use the right number of years for each point.
 */
#include "engine/todays_roubles.h"

#include <gtest/gtest.h>

#include <optional>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

// The expected figures are the published whole-rouble pensions divided by the
// price growth, worked out to ten decimals outside the program.
struct Case {
    const worked::Example* example;
    int inflation;
    double employee, employer, total;
    std::optional<double> guaranteed;
};

const Case Cases[] = {
    // 1765 / 1.04^30
    {&worked::StartUp, 4, 544.1824489731, 544.1824489731, 1088.3648979462, std::nullopt},
    // 36065 / 1.04^25
    {&worked::Savings, 4, 6842.1304731123, 6686.4570001769, 13528.5874732892, 6339.4739580920},
    {&worked::ShortPeriod, 0, 395, 307, 702, std::nullopt},
    // The years run from joining at 45 to the pension at 60, not to the stop at 50.
    {&worked::EarlyStop, 20, 137.0154503763, 138.8328035789, 275.8482539552, 193.0288722971},
};

// The relative part allows for rounding in pow and the division, the absolute part for expected
// figures cut to ten decimals. For 395 the tolerance is 3.95e-10 + 1e-10.
void ExpectClose(double actual, double expected) {
    EXPECT_NEAR(actual, expected, expected * 1e-12 + 1e-10);
}

TEST(TodaysRoubles, WorkedExamples) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.example->what) + ", inflation " + std::to_string(c.inflation));
        const worked::Calculation run = worked::Run(c.example->in);
        ASSERT_EQ(run.outcome, CalcOutcome::Calculated);
        const TodaysPensions today = TodaysPensionsOf(run.record, c.inflation);
        ExpectClose(today.Employee, c.employee);
        ExpectClose(today.Employer, c.employer);
        ExpectClose(today.Total, c.total);

        const VariantFigures nominal = FiguresOf(run.record, run.outcome);
        const VariantFigures f =
            InTodaysRoubles(nominal, c.inflation, c.example->in.Age, c.example->in.PensionAge);
        ExpectClose(f.EmployeePension, c.employee);
        ExpectClose(f.EmployerPension, c.employer);
        ExpectClose(f.TotalPension, c.total);
        // An example without a figure of its own already ran at the guaranteed rate, so its total
        // is expected here.
        ExpectClose(f.AtGuaranteedRate, c.guaranteed.value_or(c.total));
        // These three are copied, not converted, hence the exact comparison.
        EXPECT_EQ(f.EmployeeTariff, nominal.EmployeeTariff);
        EXPECT_EQ(f.EmployeeContribution, nominal.EmployeeContribution);
        EXPECT_EQ(f.ReplacementRatio, nominal.ReplacementRatio);
    }
}

// Savings joins at 30, so the points at 55 and 65 are divided over 25 and 35 years. In the rate
// sweep x is a percentage, and the years come from the example's own pension age.
TEST(TodaysRoubles, SweepsDivideByTheirOwnYears) {
    const CalcInputs& in = worked::Savings.in;
    const auto byAge = InTodaysRoubles(PensionAgeSweep(in, true), 4, in, true);
    const auto byRate = InTodaysRoubles(RateSweep(in), 4, in, false);
    // A missing point is reported as a failure and read as 0, so the test goes on to the other
    // points.
    auto at = [](const std::vector<SweepPoint>& points, int x) {
        for (const SweepPoint& p : points)
            if (p.x == x) return p.TotalPension[2];
        ADD_FAILURE() << "no point at " << x;
        return 0.0;
    };
    ExpectClose(at(byAge, 55), 13528.5874732892);  // 36065 / 1.04^25
    ExpectClose(at(byAge, 65), 36416.3099744532);  // 143702 / 1.04^35
    ExpectClose(at(byRate, 10), 13528.5874732892);
}

}  // namespace
