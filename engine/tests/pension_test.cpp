#include "engine/pension.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

#include "digits.h"
#include "engine/tables.h"

using namespace pension;

namespace {

CalcInputs Inputs(int age, int salary, int growth, int pensionAge, int stopAge, int rate,
                  int sexItem, int variant) {
    // rate < 0 stands for the guaranteed choice
    return {age, salary, growth, pensionAge, stopAge, rate < 0, rate < 0 ? 10 : rate, sexItem,
            variant};
}

struct WorkedExample {
    const char* what;
    CalcInputs in;
    const char *employeeTariff, *employerTariff;  // as read, 17 digits
    const char *employeeContribution, *employerContribution, *employeeSum, *employerSum,
        *employeeReserve, *employerReserve, *employeeAnnuity, *employerAnnuity;
    double employeePension, employerPension, totalPension;
    double pensionGuaranteed;  // < 0: step 10 writes nothing
    const char *employeeGuaranteed, *employerGuaranteed;
};

const WorkedExample Examples[] = {
    {"start-up values", Inputs(30, 15, 0, 60, 60, -1, 0, 0), "1.2000000476837158",
     "1.2000000476837158", "180.00", "180.00", "64800.00", "64800.00", "192652.88", "192652.88",
     "109.096673", "109.096673", 1765, 1765, 3530, -1, nullptr, nullptr},
    {"woman, savings, growth 5%, rate 10%", Inputs(30, 40, 5, 55, 55, 10, 1, 2),
     "6.1999998092651367", "3.7000000476837158", "2480.00", "1480.00", "1420358.42", "847633.29",
     "4632953.25", "2986583.30", "253.995407", "167.545186", 18240, 17825, 36065, 16900,
     "2183296.43", "1391625.42"},
    {"rate 4 chosen as other: no comparison, short period", Inputs(50, 20, 0, 54, 54, 4, 0, 1),
     "4.9000000953674316", "3.5999999046325684", "980.00", "720.00", "47040.00", "34560.00",
     "50847.47", "39569.97", "128.668645", "128.668645", 395, 307, 702, -1, nullptr, nullptr},
    {"stop at 50, insurance-savings, rate 7%", Inputs(45, 30, 3, 60, 50, 7, 0, 3),
     "7.9000000953674316", "3.5999999046325684", "2370.00", "1080.00", "150991.82", "68806.40",
     "512261.80", "233435.75", "242.628573", "109.096673", 2111, 2139, 4250, 2974, nullptr,
     nullptr},
};

TEST(CalculatePension, ReproducesTheWorkedExamples) {
    for (const auto& e : Examples) {
        TCalcRecord r;
        ASSERT_EQ(CalculatePension(e.in, r), CalcOutcome::Calculated) << e.what;
        EXPECT_EQ(Digits("%.17g", r.EmployeeTariff), e.employeeTariff) << e.what;
        EXPECT_EQ(Digits("%.17g", r.EmployerTariff), e.employerTariff) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployeeContribution), e.employeeContribution) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployerContribution), e.employerContribution) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployeeContributionSum), e.employeeSum) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployerContributionSum), e.employerSum) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployeeReserve), e.employeeReserve) << e.what;
        EXPECT_EQ(Digits("%.2f", r.EmployerReserve), e.employerReserve) << e.what;
        EXPECT_EQ(Digits("%.6f", r.EmployeeAnnuity), e.employeeAnnuity) << e.what;
        EXPECT_EQ(Digits("%.6f", r.EmployerAnnuity), e.employerAnnuity) << e.what;
        EXPECT_EQ(EmployeePension(r), e.employeePension) << e.what;
        EXPECT_EQ(EmployerPension(r), e.employerPension) << e.what;
        EXPECT_EQ(TotalPension(r), e.totalPension) << e.what;
        if (e.pensionGuaranteed < 0) {
            EXPECT_EQ(r.Rate, GuaranteedRate) << e.what;
            EXPECT_EQ(r.PensionGuaranteed, 0.0) << e.what;
            EXPECT_EQ(r.EmployeeReserveGuaranteed, 0.0) << e.what;
        } else {
            EXPECT_EQ(r.PensionGuaranteed, e.pensionGuaranteed) << e.what;
        }
        if (e.employeeGuaranteed) {
            EXPECT_EQ(Digits("%.2f", r.EmployeeReserveGuaranteed), e.employeeGuaranteed);
            EXPECT_EQ(Digits("%.2f", r.EmployerReserveGuaranteed), e.employerGuaranteed);
        }
    }
}

TEST(CalculatePension, ValidatesAgesInOrder) {
    struct Case {
        const char* what;
        int age, pensionAge, stopAge;
        CalcOutcome expected;
    } cases[] = {
        {"joining at the pension age", 30, 30, 30, CalcOutcome::JoinAgeError},
        {"joining at the stop age", 40, 60, 40, CalcOutcome::JoinAgeError},
        {"stop above pension age", 30, 55, 56, CalcOutcome::StopAgeError},
        {"both wrong: join check wins", 60, 55, 61, CalcOutcome::JoinAgeError},
        {"stop below pension age is valid", 45, 60, 50, CalcOutcome::Calculated},
    };
    for (const auto& c : cases) {
        TCalcRecord r;
        EXPECT_EQ(CalculatePension(Inputs(c.age, 15, 0, c.pensionAge, c.stopAge, -1, 0, 0), r),
                  c.expected)
            << c.what;
    }
}

TEST(CalculatePension, ShortPeriodIsAtMostFourYears) {
    TCalcRecord r;
    CalculatePension(Inputs(50, 15, 0, 54, 54, -1, 0, 0), r);
    EXPECT_TRUE(ShortContributionPeriod(r));
    CalculatePension(Inputs(50, 15, 0, 55, 55, -1, 0, 0), r);
    EXPECT_FALSE(ShortContributionPeriod(r));
}

bool SameBits(const TCalcRecord& a, const TCalcRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// `r` with the six fields that every calculation writes before validating.
TCalcRecord WithInputs(TCalcRecord r, int age, int pensionAge, int stopAge, double salary,
                       double growth, double rate) {
    r.Age = age;
    r.PensionAge = pensionAge;
    r.StopAge = stopAge;
    r.Salary = salary;
    r.SalaryGrowth = growth;
    r.Rate = rate;
    return r;
}

TEST(CalcRecordLifecycle, StartsAtZero) { EXPECT_TRUE(SameBits(CalcRecord, TCalcRecord{})); }

TEST(CalcRecordLifecycle, FirstErrorWritesOnlyTheSixInputs) {
    TCalcRecord r;
    EXPECT_EQ(CalculatePension(Inputs(60, 20, 3, 60, 60, 7, 1, 2), r), CalcOutcome::JoinAgeError);
    EXPECT_TRUE(SameBits(r, WithInputs(TCalcRecord{}, 60, 60, 60, 20000, 3 * 0.01, 7 * 0.01)));
}

TEST(CalcRecordLifecycle, GuaranteedRunKeepsTheEarlierComparison) {
    TCalcRecord r;
    CalculatePension(Inputs(30, 15, 0, 60, 60, 10, 0, 0), r);
    const double guaranteed = r.PensionGuaranteed, employeeG = r.EmployeeReserveGuaranteed;
    ASSERT_GT(guaranteed, 0.0);
    CalculatePension(Inputs(35, 20, 0, 60, 60, -1, 0, 0), r);
    EXPECT_EQ(r.PensionGuaranteed, guaranteed);
    EXPECT_EQ(r.EmployeeReserveGuaranteed, employeeG);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.Rate), std::bit_cast<std::uint64_t>(0.04));
}

TEST(CalcRecordLifecycle, StopAgeErrorKeepsTheEarlierResults) {
    TCalcRecord r;
    CalculatePension(Inputs(30, 15, 0, 60, 60, 10, 1, 3), r);
    TCalcRecord before = r;
    EXPECT_EQ(CalculatePension(Inputs(30, 25, 2, 55, 56, 5, 0, 1), r), CalcOutcome::StopAgeError);
    EXPECT_TRUE(SameBits(r, WithInputs(before, 30, 55, 56, 25000, 2 * 0.01, 5 * 0.01)));
}

TEST(CalcRecordLifecycle, UnknownVariantKeepsThePreviousOne) {
    TCalcRecord r;
    CalculatePension(Inputs(30, 15, 0, 60, 60, -1, 0, 2), r);
    CalculatePension(Inputs(30, 15, 0, 60, 60, -1, 0, 7), r);
    EXPECT_EQ(r.Variant, 2);
}

// The table-driven calculation must agree bit for bit with the literal one.
TEST(CalculatePension, FastEqualsPlainBitForBit) {
    std::mt19937 random(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int calculated = 0;
    for (int n = 0; n < 3000; ++n) {
        CalcInputs in{pick(16, 80), pick(5, 100), pick(0, 20), pick(35, 80), pick(16, 80),
                      pick(0, 3) == 0, pick(0, 20), pick(0, 1), pick(0, 3)};
        if (n % 2) in.StopAge = in.PensionAge;  // the common case: pay until retirement
        if (n % 3 == 0) in.Age = pick(16, std::max(16, in.StopAge - 1));
        TCalcRecord fast, plain;
        CalcOutcome outcome = CalculatePension(in, fast);
        ASSERT_EQ(outcome, CalculatePensionPlain(in, plain));
        ASSERT_TRUE(SameBits(fast, plain))
            << "age " << in.Age << " pension " << in.PensionAge << " stop " << in.StopAge;
        calculated += outcome == CalcOutcome::Calculated;
    }
    EXPECT_GT(calculated, 1000);  // enough inputs got past validation
}

}  // namespace
