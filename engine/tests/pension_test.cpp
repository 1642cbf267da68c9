/*
 * Checks the pension calculation through its results: worked examples digit by digit, the order of
 * the age checks, what a record keeps from one run to the next, and the table-driven calculation
 * against the plain one. The caller owns the record, and fields that a run does not reach keep
 * their earlier values, so the worked examples each start from a fresh TCalcRecord while the
 * lifecycle tests reuse one on purpose. Whole records are compared by SameBits, against an
 * expected record that WithInputs builds from a base and the six inputs.
 */
#include "engine/pension.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/tables.h"
#include "testsupport/digits.h"
#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

TEST(CalculatePension, ReproducesTheWorkedExamples) {
    for (const worked::Example* e : worked::All) {
        SCOPED_TRACE(e->what);
        const worked::Figures& f = e->figures;
        TCalcRecord r;
        ASSERT_EQ(CalculatePension(e->in, r), CalcOutcome::Calculated);
        // Seventeen significant digits tell any two doubles apart, so the tariffs are compared
        // exactly, while the amounts below are compared as rounded to two or six decimals.
        EXPECT_EQ(Digits("%.17g", r.EmployeeTariff), f.employeeTariff);
        EXPECT_EQ(Digits("%.17g", r.EmployerTariff), f.employerTariff);
        EXPECT_EQ(Digits("%.2f", r.EmployeeContribution), f.employeeContribution);
        EXPECT_EQ(Digits("%.2f", r.EmployerContribution), f.employerContribution);
        EXPECT_EQ(Digits("%.2f", r.EmployeeContributionSum), f.employeeSum);
        EXPECT_EQ(Digits("%.2f", r.EmployerContributionSum), f.employerSum);
        EXPECT_EQ(Digits("%.2f", r.EmployeeReserve), f.employeeReserve);
        EXPECT_EQ(Digits("%.2f", r.EmployerReserve), f.employerReserve);
        EXPECT_EQ(Digits("%.6f", r.EmployeeAnnuity), f.employeeAnnuity);
        EXPECT_EQ(Digits("%.6f", r.EmployerAnnuity), f.employerAnnuity);
        EXPECT_EQ(EmployeePension(r), f.employeePension);
        EXPECT_EQ(EmployerPension(r), f.employerPension);
        EXPECT_EQ(TotalPension(r), f.totalPension);
        // Without a comparison figure the example ran at the guaranteed rate itself. The
        // comparison fields are then still the zeros of the fresh record, because such a run does
        // not write them.
        if (!f.pensionGuaranteed) {
            EXPECT_EQ(r.Rate, GuaranteedRate);
            EXPECT_EQ(r.PensionGuaranteed, 0.0);
            EXPECT_EQ(r.EmployeeReserveGuaranteed, 0.0);
        } else {
            EXPECT_EQ(r.PensionGuaranteed, *f.pensionGuaranteed);
        }
        // The guaranteed reserves are optional on their own account, and the employee's figure
        // being there vouches for the employer's too.
        if (f.employeeGuaranteed) {
            EXPECT_EQ(Digits("%.2f", r.EmployeeReserveGuaranteed), f.employeeGuaranteed);
            EXPECT_EQ(Digits("%.2f", r.EmployerReserveGuaranteed), f.employerGuaranteed);
        }
    }
}

// With joining at 60, pension at 55 and stop at 61 both checks would fail, and the join error must
// be the one reported. Inputs that a case does not name take the defaults of CalcInputs.
TEST(CalculatePension, ValidatesAgesInOrder) {
    struct Case {
        const char* what;
        CalcInputs in;
        CalcOutcome expected;
    } cases[] = {
        {"joining at the pension age", {.Age = 30, .PensionAge = 30, .StopAge = 30},
         CalcOutcome::JoinAgeError},
        {"joining at the stop age", {.Age = 40, .PensionAge = 60, .StopAge = 40},
         CalcOutcome::JoinAgeError},
        {"stop above pension age", {.Age = 30, .PensionAge = 55, .StopAge = 56},
         CalcOutcome::StopAgeError},
        {"both wrong: join check wins", {.Age = 60, .PensionAge = 55, .StopAge = 61},
         CalcOutcome::JoinAgeError},
        {"stop below pension age is valid", {.Age = 45, .PensionAge = 60, .StopAge = 50},
         CalcOutcome::Calculated},
    };
    for (const auto& c : cases) {
        TCalcRecord r;
        EXPECT_EQ(CalculatePension(c.in, r), c.expected) << c.what;
    }
}

// The limit is tried from both sides: 54 - 50 = 4 years is still short, 55 - 50 = 5 is not.
TEST(CalculatePension, ShortPeriodIsAtMostFourYears) {
    TCalcRecord r;
    CalculatePension(CalcInputs{.Age = 50, .PensionAge = 54, .StopAge = 54}, r);
    EXPECT_TRUE(ShortContributionPeriod(r));
    CalculatePension(CalcInputs{.Age = 50, .PensionAge = 55, .StopAge = 55}, r);
    EXPECT_FALSE(ShortContributionPeriod(r));
}

// Compares bytes, not values: 0.0 and -0.0 differ here, and two NaNs with the same bits agree, the
// reverse of what == says.
bool SameBits(const TCalcRecord& a, const TCalcRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The six fields that every calculation writes before validating.
struct WrittenFirst {
    std::int32_t Age, PensionAge, StopAge;
    double Salary, SalaryGrowth, Rate;
};

// Takes the record by value, so the caller's base stays as it was and only the copy gets the six
// fields.
TCalcRecord WithInputs(TCalcRecord r, const WrittenFirst& w) {
    r.Age = w.Age;
    r.PensionAge = w.PensionAge;
    r.StopAge = w.StopAge;
    r.Salary = w.Salary;
    r.SalaryGrowth = w.SalaryGrowth;
    r.Rate = w.Rate;
    return r;
}

// Joining at 60 with the pension at 60 fails the first check. Sex item 1 and variant item 2 are
// given too, and must not show in the record, which otherwise equals a fresh one. The expected
// growth and rate are written as products, 3 * 0.01 and 7 * 0.01, because a decimal literal could
// differ in its last bit.
TEST(CalcRecordLifecycle, FirstErrorWritesOnlyTheSixInputs) {
    TCalcRecord r;
    const CalcInputs in{.Age = 60, .SalaryThousands = 20, .GrowthPercent = 3, .PensionAge = 60,
                        .StopAge = 60, .GuaranteedRateChosen = false, .RatePercent = 7,
                        .SexItem = 1, .VariantItem = 2};
    EXPECT_EQ(CalculatePension(in, r), CalcOutcome::JoinAgeError);
    EXPECT_TRUE(SameBits(r, WithInputs(TCalcRecord{}, {.Age = 60, .PensionAge = 60, .StopAge = 60,
                                                       .Salary = 20000, .SalaryGrowth = 3 * 0.01,
                                                       .Rate = 7 * 0.01})));
}

TEST(CalcRecordLifecycle, GuaranteedRunKeepsTheEarlierComparison) {
    TCalcRecord r;
    CalculatePension(CalcInputs{.GuaranteedRateChosen = false, .RatePercent = 10}, r);
    const double guaranteed = r.PensionGuaranteed, employeeG = r.EmployeeReserveGuaranteed;
    // A zero here would make the checks below pass even if the second run had cleared the fields.
    ASSERT_GT(guaranteed, 0.0);
    // The rate is left at its default, which is the guaranteed one, as the 0.04 expected below
    // shows. Such a run has nothing to compare with, so the figures of the 10 percent run stay.
    CalculatePension(CalcInputs{.Age = 35, .SalaryThousands = 20}, r);
    EXPECT_EQ(r.PensionGuaranteed, guaranteed);
    EXPECT_EQ(r.EmployeeReserveGuaranteed, employeeG);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.Rate), std::bit_cast<std::uint64_t>(0.04));
}

TEST(CalcRecordLifecycle, StopAgeErrorKeepsTheEarlierResults) {
    TCalcRecord r;
    CalculatePension(
        CalcInputs{.GuaranteedRateChosen = false, .RatePercent = 10, .SexItem = 1, .VariantItem = 3},
        r);
    // The copy is taken after the first run and before the failing one, so it holds full results
    // that the error must leave alone.
    TCalcRecord before = r;
    const CalcInputs in{.Age = 30, .SalaryThousands = 25, .GrowthPercent = 2, .PensionAge = 55,
                        .StopAge = 56, .GuaranteedRateChosen = false, .RatePercent = 5,
                        .SexItem = 0, .VariantItem = 1};
    // Joining at 30 passes the first check and 56 > 55 fails the second. Sex item 0 and variant
    // item 1 differ from the first run's 1 and 3, so the comparison would show either of them
    // being written before the stop age is checked.
    EXPECT_EQ(CalculatePension(in, r), CalcOutcome::StopAgeError);
    EXPECT_TRUE(SameBits(r, WithInputs(before, {.Age = 30, .PensionAge = 55, .StopAge = 56,
                                                .Salary = 25000, .SalaryGrowth = 2 * 0.01,
                                                .Rate = 5 * 0.01})));
}

TEST(CalcRecordLifecycle, UnknownVariantKeepsThePreviousOne) {
    TCalcRecord r;
    CalculatePension(CalcInputs{.VariantItem = 2}, r);
    CalculatePension(CalcInputs{.VariantItem = 7}, r);
    EXPECT_EQ(r.Variant, 2);
}

// The table-driven calculation must agree bit for bit with the literal one.
TEST(CalculatePension, FastEqualsPlainBitForBit) {
    // A fixed seed makes a failure repeatable with the same standard library; the distributions
    // may map the numbers differently in another one.
    std::mt19937 random(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto draw = [&](InputRange range) { return pick(range.lo, range.hi); };
    int calculated = 0;
    for (int n = 0; n < 3000; ++n) {
        // Designated members are initialised in order, so the draws keep their order.
        CalcInputs in{.Age = draw(AgeRange), .SalaryThousands = draw(SalaryRange),
                      .GrowthPercent = draw(GrowthRange), .PensionAge = draw(PensionAgeRange),
                      .StopAge = draw(StopAgeRange), .GuaranteedRateChosen = pick(0, 3) == 0,
                      .RatePercent = draw(RateRange), .SexItem = pick(0, 1),
                      .VariantItem = draw(VariantRange)};
        if (n % 2) in.StopAge = in.PensionAge;  // the common case: pay until retirement
        // Every third draw puts joining below the stop age. The max keeps the range from turning
        // empty, which the distribution does not allow, when the stop age is at or below the
        // lowest joining age. For n = 3 both adjustments apply: the stop age becomes the pension
        // age, then joining is drawn below it.
        if (n % 3 == 0) in.Age = pick(AgeRange.lo, std::max(AgeRange.lo, in.StopAge - 1));
        TCalcRecord fast, plain;
        CalcOutcome outcome = CalculatePension(in, fast);
        ASSERT_EQ(outcome, CalculatePensionPlain(in, plain));
        // Rejected inputs are compared as well, so both calculations must leave the same partly
        // written record on an error.
        ASSERT_TRUE(SameBits(fast, plain))
            << "age " << in.Age << " pension " << in.PensionAge << " stop " << in.StopAge;
        calculated += outcome == CalcOutcome::Calculated;
    }
    EXPECT_GT(calculated, 1000);  // enough inputs got past validation
}

}  // namespace
