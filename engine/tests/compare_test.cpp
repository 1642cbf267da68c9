/*
 * Checks the side-by-side comparison of variants and the sweeps over pension age and rate against
 * separate calculations of the same inputs. Each test walks a shared list of cases, changes the
 * one input that the compared function varies, and runs the ordinary calculation through Separate.
 * Figures worked out by hand and rejected ages are covered too, so an error shared by both routes
 * can still show up.
 */
#include "engine/compare.h"

#include <gtest/gtest.h>

#include <iterator>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

struct Case {
    const char* what;
    CalcInputs in;
    // Passed to PensionAgeSweep: true makes the stop age move with the pension age, false holds it
    // at the case's own value.
    bool stopAtPension;
};

// Two tests below pair their own rows with these cases by index, so a case added, removed or moved
// here needs the same change in the ranges, and in the rows if it is among the first four.
const Case Cases[] = {
    {worked::StartUp.what, worked::StartUp.in, true},
    {worked::Savings.what, worked::Savings.in, true},
    {worked::ShortPeriod.what, worked::ShortPeriod.in, true},
    {worked::EarlyStop.what, worked::EarlyStop.in, false},
    {"joining at 79",
     {.Age = 79, .SalaryThousands = 100, .GrowthPercent = 20, .PensionAge = 80, .StopAge = 80,
      .GuaranteedRateChosen = false, .RatePercent = 20, .SexItem = 1, .VariantItem = 0},
     true},
};

// Takes the inputs by value, so setting the variant leaves the caller's case alone. The outcome is
// handed back when a pointer is given.
TCalcRecord Separate(CalcInputs in, int variant, CalcOutcome* outcome = nullptr) {
    in.VariantItem = variant;
    const worked::Calculation c = worked::Run(in);
    if (outcome) *outcome = c.outcome;
    return c.record;
}

TEST(Compare, EachVariantEqualsASeparateCalculation) {
    for (const Case& c : Cases) {
        const auto figures = CompareVariants(c.in);
        for (int v = 0; v < VariantCount; ++v) {
            SCOPED_TRACE(std::string(c.what) + ", variant " + std::to_string(v));
            CalcOutcome outcome;
            const TCalcRecord r = Separate(c.in, v, &outcome);
            const VariantFigures& f = figures[v];
            // The outcomes are asserted before any amount, because a rejected calculation leaves
            // the amounts unfilled and comparing them would prove nothing.
            ASSERT_EQ(f.Outcome, outcome);
            ASSERT_EQ(outcome, CalcOutcome::Calculated);
            EXPECT_EQ(f.EmployeeTariff, r.EmployeeTariff);
            EXPECT_EQ(f.EmployeeContribution, r.EmployeeContribution);
            EXPECT_EQ(f.EmployeePension, EmployeePension(r));
            EXPECT_EQ(f.EmployerPension, EmployerPension(r));
            EXPECT_EQ(f.TotalPension, TotalPension(r));
            // Without a comparison the record has no guaranteed figure of its own, and the total
            // is expected in that column instead.
            EXPECT_EQ(f.AtGuaranteedRate,
                      GuaranteedComparisonMade(r) ? r.PensionGuaranteed : TotalPension(r));
        }
    }
}

TEST(Compare, FiguresOfTheWorkedExamples) {
    // The ratio is the total against the salary of the last year with contributions
    // (the year before the stop age), worked out on paper.
    struct Row {
        int variant;
        double total, atGuaranteed, ratioPercent;
    };
    // Rows follow the order of Cases. Salary growth applies from the second year: 25 years of
    // contributions raise the salary 24 times.
    const Row rows[] = {
        // 3530 / 15000
        {0, 3530, 3530, 23.5333333333},  // no comparison at the guaranteed rate
        // 40000 * 1.05^24 = 129003.99775 (ages 30 to 54); 36065 / 129003.99775
        {2, 36065, 16900, 27.9564979609},
        // 702 / 20000; a chosen 4 % is the guaranteed rate: the total stands in its column
        {1, 702, 702, 3.51},
        // 30000 * 1.03^4 = 33765.2643 (ages 45 to 49, stopping at 50); 4250 / 33765.2643
        {3, 4250, 2974, 12.5868998455},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(Cases[i].what);
        const VariantFigures f = CompareVariants(Cases[i].in)[rows[i].variant];
        EXPECT_EQ(f.TotalPension, rows[i].total);
        EXPECT_EQ(f.AtGuaranteedRate, rows[i].atGuaranteed);
        // The expected ratio is a rounded decimal, hence the tolerance; the pensions are whole
        // numbers and must match exactly.
        EXPECT_NEAR(f.ReplacementRatio, rows[i].ratioPercent, 1e-9);
    }
}

TEST(Compare, RejectedInputsGiveTheirOutcomeForEveryVariant) {
    // Joining at 60 with pension age 60 breaks the first age rule; the next line breaks the other
    // one, as stop age 56 is past pension age 55.
    const CalcInputs joinError{.Age = 60, .PensionAge = 60, .StopAge = 60};
    const CalcInputs stopError{.Age = 30, .PensionAge = 55, .StopAge = 56};
    const auto join = CompareVariants(joinError);
    const auto stop = CompareVariants(stopError);
    for (int v = 0; v < VariantCount; ++v) {
        EXPECT_EQ(join[v].Outcome, CalcOutcome::JoinAgeError);
        EXPECT_EQ(stop[v].Outcome, CalcOutcome::StopAgeError);
    }
    // A sweep has no outcome field to carry an error, so rejected ages are reported as an empty
    // list.
    EXPECT_TRUE(RateSweep(stopError).empty());
}

TEST(Compare, PensionAgeSweepFollowsTheStopAgeRule) {
    struct Range {
        const char* what;
        int first;
    };
    // The first point is the lowest pension age that passes every check: at least 35, above the
    // joining age, and not below a fixed stop age. Joining at 30 would allow 31, but the range
    // begins at 35; joining at 79 leaves 80 alone.
    const Range ranges[] = {{"from 35", 35}, {"from 35", 35}, {"from age + 1", 51},
                            {"from the stop age", 50}, {"from age + 1", 80}};
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const Case& c = Cases[i];
        SCOPED_TRACE(c.what);
        const auto points = PensionAgeSweep(c.in, c.stopAtPension);
        // Both ends count: from 35 to 80 is 46 points, and from 80 it is one. Asserting the size
        // also keeps the loop from passing on an empty sweep.
        ASSERT_EQ(points.size(), std::size_t(80 - ranges[i].first + 1)) << ranges[i].what;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const SweepPoint& p = points[k];
            ASSERT_EQ(p.x, ranges[i].first + int(k));
            CalcInputs at = c.in;
            at.PensionAge = p.x;
            // Rebuilds what the sweep should have used at this point, with the stop age either
            // following or held.
            at.StopAge = c.stopAtPension ? p.x : c.in.StopAge;
            for (int v = 0; v < VariantCount; ++v)
                EXPECT_EQ(p.TotalPension[v], TotalPension(Separate(at, v))) << p.x << ' ' << v;
        }
    }
}

TEST(Compare, RateSweepIsChosenRatesFromZeroToTwenty) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const auto points = RateSweep(c.in);
        // The rates 0 to 20 with both ends included, so a rate is also its own index.
        ASSERT_EQ(points.size(), 21u);
        for (int rate = 0; rate <= 20; ++rate) {
            ASSERT_EQ(points[rate].x, rate);
            CalcInputs at = c.in;
            // The sweep replaces the case's own choice of rate, so a case that starts with the
            // guaranteed rate has to be switched over too.
            at.GuaranteedRateChosen = false;
            at.RatePercent = rate;
            for (int v = 0; v < VariantCount; ++v)
                EXPECT_EQ(points[rate].TotalPension[v], TotalPension(Separate(at, v)));
        }
        // 4 % chosen is the guaranteed rate's figure.
        CalcInputs guaranteed = c.in;
        // RatePercent still holds the case's own value here, but it has no effect once the
        // guaranteed rate is chosen.
        guaranteed.GuaranteedRateChosen = true;
        EXPECT_EQ(points[4].TotalPension[0], TotalPension(Separate(guaranteed, 0)));
    }
}

}  // namespace
