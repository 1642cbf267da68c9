/*
 * Holds the fast accumulation and annuity functions to the literal ones bit for bit, with no
 * tolerance. The first test feeds both accumulation functions the same hand-made inputs and
 * compares all six results. The second goes through start ages, sexes and annuity kinds at the
 * usual rate, then tries one other rate. The literal functions act as the reference, so a change
 * to them moves the expected values as well.
 */
#include "engine/fast_actuarial.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/actuarial.h"
#include "engine/tables.h"

using namespace pension;

namespace {

// Comparing bit patterns is stricter than ==: 0.0 and -0.0 count as different, while a NaN with
// the same bits counts as equal.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Arguments the calculation never passes: a loading, rates and growth off the
// whole-percent tables, a pension age past them. Each must still give the
// literal sums bit for bit.
TEST(FastAccumulate, EqualsTheLiteralSumsOutsideTheCalculationsInputs) {
    // Each case departs from ordinary use in its own way: 0.035 and 0.045 are not whole percents,
    // growth 0.25 is above 20 %, and pension age 95 is beyond 80. In the last case joining and
    // stopping at 50 leaves no month to add up; CalculatePension would turn such ages away, so a
    // direct call is needed to reach it.
    struct Case {
        const char* what;
        fast::AccumulationInputs in;
    } cases[] = {
        {"loading, survival both",
         {.joinAge = 20, .stopAge = 55, .pensionAge = 60, .sex = 2,
          .growth = 0.03, .employeeContribution = 700.0,
          .employerContribution = 300.0, .employeeIgnoresSurvival = false,
          .loading = 0.5, .rate = 0.07, .compare = true, .comparisonRate = 0.04}},
        {"loading, savings employee",
         {.joinAge = 16, .stopAge = 80, .pensionAge = 80, .sex = 1,
          .growth = 0.2, .employeeContribution = 1500.0,
          .employerContribution = 20.0, .employeeIgnoresSurvival = true,
          .loading = 0.25, .rate = 0.2, .compare = true, .comparisonRate = 0.0}},
        {"rate off the table",
         {.joinAge = 30, .stopAge = 60, .pensionAge = 60, .sex = 1,
          .growth = 0.0, .employeeContribution = 1000.0,
          .employerContribution = 500.0, .employeeIgnoresSurvival = false,
          .loading = 0.0, .rate = 0.035, .compare = true, .comparisonRate = 0.04}},
        {"comparison rate off the table",
         {.joinAge = 30, .stopAge = 40, .pensionAge = 60, .sex = 2,
          .growth = 0.05, .employeeContribution = 1000.0,
          .employerContribution = 500.0, .employeeIgnoresSurvival = true,
          .loading = 0.0, .rate = 0.1, .compare = true, .comparisonRate = 0.045}},
        {"growth above 20 %",
         {.joinAge = 30, .stopAge = 60, .pensionAge = 60, .sex = 1,
          .growth = 0.25, .employeeContribution = 1000.0,
          .employerContribution = 500.0, .employeeIgnoresSurvival = false,
          .loading = 0.0, .rate = 0.1, .compare = false, .comparisonRate = 0.0}},
        {"pension age past 80",
         {.joinAge = 40, .stopAge = 90, .pensionAge = 95, .sex = 2,
          .growth = 0.01, .employeeContribution = 1000.0,
          .employerContribution = 500.0, .employeeIgnoresSurvival = false,
          .loading = 0.0, .rate = 0.04, .compare = false, .comparisonRate = 0.0}},
        {"no paying year",
         {.joinAge = 50, .stopAge = 50, .pensionAge = 60, .sex = 1,
          .growth = 0.0, .employeeContribution = 1000.0,
          .employerContribution = 500.0, .employeeIgnoresSurvival = false,
          .loading = 0.0, .rate = 0.04, .compare = true, .comparisonRate = 0.1}},
    };
    for (const auto& c : cases) {
        const fast::Accumulations fast = fast::Accumulate(c.in);
        // The local variable fast does not hide the namespace here, because a name before :: is
        // looked up among namespaces and types, not variables.
        const fast::Accumulations literal = fast::AccumulateLiteral(c.in);
        EXPECT_EQ(Bits(fast.employeeSum), Bits(literal.employeeSum)) << c.what;
        EXPECT_EQ(Bits(fast.employerSum), Bits(literal.employerSum)) << c.what;
        EXPECT_EQ(Bits(fast.employeeReserve), Bits(literal.employeeReserve)) << c.what;
        EXPECT_EQ(Bits(fast.employerReserve), Bits(literal.employerReserve)) << c.what;
        // These two fields are checked even where compare is false, so both functions must leave
        // the same values in them when no comparison is asked for.
        EXPECT_EQ(Bits(fast.employeeComparison), Bits(literal.employeeComparison)) << c.what;
        EXPECT_EQ(Bits(fast.employerComparison), Bits(literal.employerComparison)) << c.what;
    }
}

TEST(FastAnnuityFactor, EqualsTheLiteralFactorAtEveryStartAge) {
    // Goes past both ends of the useful range: at 100 and 101 no payment is left and the factor is
    // zero. That makes 102 ages * 2 sexes * 2 kinds = 408 comparisons.
    for (int age = 0; age <= 101; ++age)
        for (int sex : {1, 2})
            for (bool certain : {false, true}) {
                // An assertion stops at the first mismatch, which the message identifies by age,
                // sex and kind, instead of reporting hundreds.
                ASSERT_EQ(Bits(fast::AnnuityFactor(age, certain, sex, AnnuityRate)),
                          Bits(AnnuityFactor(age, certain, sex, AnnuityRate)))
                    << age << " " << sex << " " << certain;
            }
    // The loop uses AnnuityRate throughout, so this line covers a rate that differs from it.
    EXPECT_EQ(Bits(fast::AnnuityFactor(60, false, 1, 0.05)), Bits(AnnuityFactor(60, false, 1, 0.05)));
}

}  // namespace
