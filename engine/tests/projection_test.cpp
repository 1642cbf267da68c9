/*
 * Checks the year-by-year projection against independent sources. Rows are recomputed through the
 * literal actuarial functions and compared bit for bit, and the row at the pension age is matched
 * with the calculation's record over a grid of inputs. The other tests cover refused ages, figures
 * worked out by hand and the conversion to roubles of the joining day. Exact comparison is used
 * where both sides should perform the same operations, and a tolerance where the expected figure
 * is rounded or computed another way.
 */
#include "engine/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/actuarial.h"
#include "engine/tables.h"
#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

// Comparing the bits is stricter than comparing doubles: 0.0 and -0.0 differ here, while two NaNs
// with the same bits are equal.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

#define EXPECT_BITS(actual, expected) EXPECT_EQ(Bits(actual), Bits(expected)) << #actual

// Each row against its definition through the literal functions, which
// recompute every power: any shortcut in the projection shows as a bit.
void ExpectRowsFollowTheDefinitions(const CalcInputs& in) {
    const Projection p = ProjectPension(in);
    // A fatal assertion, because the record and the rows mean nothing after an input error.
    ASSERT_EQ(p.Outcome, CalcOutcome::Calculated);
    const TCalcRecord& r = p.Record;
    // Both end ages have a row, hence the + 1: joining at 30 gives 99 - 30 + 1 = 70 rows.
    ASSERT_EQ(p.Rows.size(), std::size_t(ProjectionLastAge - r.Age + 1));
    const bool savings = r.Variant == 1 || r.Variant == 2;
    const bool certain = r.Variant == 2 || r.Variant == 3;
    const double g = 1.0 + r.SalaryGrowth;
    for (const ProjectionRow& row : p.Rows) {
        const int a = row.Age;
        SCOPED_TRACE("age " + std::to_string(a));
        // The row's offset in the vector must equal the years since joining. Other tests rely on
        // this when they index rows by age.
        ASSERT_EQ(a, r.Age + int(&row - p.Rows.data()));
        const bool paying = a < r.StopAge;
        const double growth = std::pow(g, double(a - r.Age));
        // The grouping of the products repeats the projection's own. Regrouping them can round
        // differently and fail the bit comparison without any real error.
        EXPECT_BITS(row.MonthlySalary, paying ? growth * r.Salary : 0.0);
        EXPECT_BITS(row.EmployeeContributions, paying ? 12.0 * (growth * r.EmployeeContribution) : 0.0);
        EXPECT_BITS(row.EmployerContributions, paying ? 12.0 * (growth * r.EmployerContribution) : 0.0);
        // Before the stop age contributions run only up to the row's age; afterwards they end at
        // the stop age while the accumulation goes on to the row's age. With a stop at 50, the row
        // for 47 stops at 47 and the row for 55 at 50.
        const int stop = std::min(r.StopAge, a);
        auto accumulate = [&](bool ignoreSurvival, double loading, double rate, double contribution) {
            return AccumulateContributions(r.Age, stop, a, ignoreSurvival, r.Sex, loading, rate,
                                           contribution, r.SalaryGrowth);
        };
        if (a <= r.PensionAge) {
            // Ignoring survival, with no loading and a rate of 0, leaves the bare sum of the
            // contributions, which is what has been paid in without interest.
            EXPECT_BITS(row.EmployeePaid, accumulate(true, 0.0, 0.0, r.EmployeeContribution));
            EXPECT_BITS(row.EmployerPaid, accumulate(true, 0.0, 0.0, r.EmployerContribution));
            EXPECT_BITS(row.EmployeeReserve, accumulate(savings, RiskLoading, r.Rate, r.EmployeeContribution));
            EXPECT_BITS(row.EmployerReserve, accumulate(false, RiskLoading, r.Rate, r.EmployerContribution));
            EXPECT_BITS(row.ToHeirs, savings ? row.EmployeeReserve : 0.0);
        } else {
            EXPECT_BITS(row.EmployeePaid, r.EmployeeContributionSum);
            EXPECT_BITS(row.EmployerPaid, r.EmployerContributionSum);
            // The division comes first, as in the projection, which computes the monthly amount
            // once and multiplies it by each age's factor. Multiplying before dividing could
            // change the last bit.
            EXPECT_BITS(row.EmployeeReserve, r.EmployeeReserve / r.EmployeeAnnuity *
                                                 AnnuityFactor(a, certain, r.Sex, AnnuityRate));
            EXPECT_BITS(row.EmployerReserve, r.EmployerReserve / r.EmployerAnnuity *
                                                 AnnuityFactor(a, false, r.Sex, AnnuityRate));
            EXPECT_BITS(row.ToHeirs, certain ? row.EmployeeReserve : 0.0);
        }
        // The pension age itself belongs to both phases: its reserve is still an accumulation
        // above, but the year's pension is already counted.
        EXPECT_BITS(row.YearPension, a >= r.PensionAge ? 12.0 * TotalPension(r) : 0.0);
    }
}

TEST(Projection, EveryRowFollowsItsDefinition) {
    const CalcInputs cases[] = {
        worked::StartUp.in,
        worked::Savings.in,
        worked::ShortPeriod.in,
        worked::EarlyStop.in,
        // The longest accumulation, growth at its top, the rate at zero.
        {.Age = 16, .SalaryThousands = 100, .GrowthPercent = 20, .PensionAge = 80, .StopAge = 80,
         .GuaranteedRateChosen = false, .RatePercent = 0, .SexItem = 1, .VariantItem = 1},
        // One paying year, a pension at the latest age.
        {.Age = 79, .SalaryThousands = 5, .GrowthPercent = 0, .PensionAge = 80, .StopAge = 80,
         .GuaranteedRateChosen = false, .RatePercent = 20, .SexItem = 0, .VariantItem = 2},
    };
    for (const CalcInputs& in : cases) {
        SCOPED_TRACE(worked::CsvRow(in));
        ExpectRowsFollowTheDefinitions(in);
    }
}

// The figures at the pension age are the calculation's own, bit for bit, over
// every variant, sex, growth and rate and ages from the first to the last.
TEST(Projection, AtThePensionAgeTheRecordsFigures) {
    struct Ages {
        int age, pensionAge, stopAge;
    };
    // The spans include a stop before the pension age, such as 45 to 50 with a pension at 60, and
    // a single paying year, as in 20 to 21 and 79 to 80.
    const Ages ages[] = {{16, 80, 80}, {30, 60, 60}, {45, 60, 50}, {50, 54, 54}, {20, 35, 21}, {79, 80, 80}};
    for (const Ages& span : ages)
        for (int variant = 0; variant <= VariantRange.hi; ++variant)
            for (int sex : {0, 1})
                for (int growth : {0, 3, 20})
                    for (int rate : {-1, 0, 4, 7, 20}) {
                        // A rate of -1 stands for the guaranteed rate; std::max then puts a
                        // harmless 0 in RatePercent, which is not read in that case. A rate of 4
                        // has the same value but arrives by the other choice.
                        const CalcInputs in{.Age = span.age, .SalaryThousands = 37, .GrowthPercent = growth,
                                            .PensionAge = span.pensionAge, .StopAge = span.stopAge,
                                            .GuaranteedRateChosen = rate < 0, .RatePercent = std::max(rate, 0),
                                            .SexItem = sex, .VariantItem = variant};
                        SCOPED_TRACE(worked::CsvRow(in));
                        const Projection p = ProjectPension(in);
                        ASSERT_EQ(p.Outcome, CalcOutcome::Calculated);
                        const TCalcRecord& r = p.Record;
                        // Rows start at the joining age, so a pension at 60 after joining at 45 is
                        // at index 15. The assertion below confirms the index before any figures
                        // are compared.
                        const ProjectionRow& at = p.Rows[std::size_t(r.PensionAge - r.Age)];
                        ASSERT_EQ(at.Age, r.PensionAge);
                        EXPECT_BITS(at.EmployeeReserve, r.EmployeeReserve);
                        EXPECT_BITS(at.EmployerReserve, r.EmployerReserve);
                        EXPECT_BITS(at.EmployeePaid, r.EmployeeContributionSum);
                        EXPECT_BITS(at.EmployerPaid, r.EmployerContributionSum);
                    }
}

TEST(Projection, AnInputErrorGivesNoRows) {
    struct Case {
        CalcInputs in;
        CalcOutcome outcome;
    } cases[] = {
        {{.Age = 30, .PensionAge = 30, .StopAge = 30}, CalcOutcome::JoinAgeError},
        {{.Age = 30, .PensionAge = 55, .StopAge = 56}, CalcOutcome::StopAgeError},
    };
    for (const Case& c : cases) {
        const Projection p = ProjectPension(c.in);
        EXPECT_EQ(p.Outcome, c.outcome);
        EXPECT_TRUE(p.Rows.empty());
    }
}

// Worked example 2 (savings): the account passes to heirs until the pension and,
// paid as an annuity certain, after it; at 99 one year of payments is left.
TEST(Projection, WhatPassesToHeirsInTheSavingsExample) {
    const Projection p = ProjectPension(worked::Savings.in);
    ASSERT_EQ(p.Rows.front().Age, 30);
    // Nothing has been paid in at month 0 of the joining age, so this reserve is exactly zero. The
    // loop at the end starts from index 1 for the same reason.
    EXPECT_EQ(p.Rows.front().EmployeeReserve, 0.0);
    // A salary of 40000 at 6.2 % gives 2480 a month. The rate is widened from single precision and
    // is not exactly 6.2, so the amount needs a tolerance.
    EXPECT_NEAR(p.Rows.front().EmployeeContributions, 12 * 2480.0, 0.06);
    EXPECT_EQ(p.Rows.front().MonthlySalary, 40000.0);
    // Joining at 30 puts age 55 at index 25, and index 24 is the last year without a pension.
    const ProjectionRow& atPension = p.Rows[25];
    EXPECT_EQ(atPension.MonthlySalary, 0.0);
    EXPECT_NEAR(atPension.ToHeirs, 4632953.25, 0.005);
    EXPECT_EQ(atPension.YearPension, 12 * 36065.0);
    EXPECT_EQ(p.Rows[24].YearPension, 0.0);
    // 4632953.25 / 253.995407 a month for the twelve months of age 99, worth
    // 11.786963564 times a month's payment at 4 % (worked out outside the program).
    EXPECT_NEAR(p.Rows.back().ToHeirs, 214997.79, 0.01);
    for (std::size_t i = 1; i < p.Rows.size(); ++i) EXPECT_GT(p.Rows[i].ToHeirs, 0.0) << i;
}

TEST(Projection, TodaysRoublesDivideByThePriceGrowthSinceJoining) {
    const Projection p = ProjectPension(worked::EarlyStop.in);
    const ProjectionRow& row = p.Rows[20];  // age 65
    const ProjectionRow today = InTodaysRoubles(row, 5, p.Record.Age);
    EXPECT_EQ(today.Age, 65);
    // The tolerance is relative to the amount. For a column that is zero in this row it is zero
    // too, and the test still passes because zero divided by the price growth is exactly zero.
    for (const ProjectionColumn& c : ProjectionMoneyColumns)
        EXPECT_NEAR(today.*c.money, row.*c.money / std::pow(1.05, 20), row.*c.money * 1e-14) << c.name;
    // At the joining age the exponent is 0 and the divisor exactly 1, so even 20 % inflation must
    // leave the amount unchanged and plain equality is right.
    const ProjectionRow first = InTodaysRoubles(p.Rows.front(), 20, p.Record.Age);
    EXPECT_EQ(first.MonthlySalary, p.Rows.front().MonthlySalary);  // the day of joining itself
}

}  // namespace
