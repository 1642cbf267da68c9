#include "engine/tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace pension;

namespace {

struct MonthlyCheck {
    int age, month;
    double male, female;
};

// Published monthly values; each must be the very double of its two decimals.
const MonthlyCheck Checks[] = {
    {0, 0, 100000, 100000},    {0, 1, 99822.95, 99869.23}, {0, 11, 98069.63, 98570.9},
    {1, 1, 97880.49, 98429.74}, {54, 9, 60742.6, 86960.01}, // male nearest a tie
    {59, 12, 50431, 82509},    // end of month 11 of age 59 is age 60, month 0
    {60, 1, 50250.4, 82415.42}, {60, 6, 49357.07, 81949.1}, {100, 1, 42.66, 133.32},
    {100, 11, 1.41, 1.56},     {101, 0, 1.0, 1.0},
};

TEST(SurvivalTable, MatchesPublishedMonthlyValues) {
    for (const auto& c : Checks) {
        int t = c.age * 12 + c.month;
        EXPECT_EQ(Survivors(t, 1), c.male) << "age " << c.age << " month " << c.month;
        EXPECT_EQ(Survivors(t, 2), c.female) << "age " << c.age << " month " << c.month;
    }
}

TEST(SurvivalTable, RecordsCarryTheirIndexAndFallStrictly) {
    const SurvivalRecord* table = SurvivalTable();
    for (int t = 0; t < SurvivalRecords; ++t) {
        ASSERT_EQ(table[t].Age, t / 12);
        ASSERT_EQ(table[t].Month, t % 12);
        if (t > 0) {
            ASSERT_LT(table[t].Male, table[t - 1].Male) << t;
            ASSERT_LT(table[t].Female, table[t - 1].Female) << t;
        }
    }
}

TEST(TariffTable, ReadsSinglePrecisionWidened) {
    EXPECT_EQ(EmployeeRate(2, 2, 30), 6.199999809265137);
    EXPECT_EQ(EmployeeRate(1, 0, 45), 3.5999999046325684);
    EXPECT_EQ(EmployeeRate(1, 0, 83), 3.5999999046325684);
    EXPECT_EQ(EmployeeRate(1, 0, 30), 1.2000000476837158);
    for (int age = 35; age <= 83; ++age) EXPECT_EQ(EmployeeRate(2, 3, age), 7.0) << age;
}

TEST(TariffTable, EmployerRateIsTheInsuranceArrayOfTheSex) {
    EXPECT_EQ(EmployeeRate(1, 2, 40), double(7.2f));
    EXPECT_EQ(EmployerRate(1, 40), double(2.3f));
    EXPECT_EQ(EmployeeRate(2, 2, 40), 7.5);
    EXPECT_EQ(EmployerRate(2, 40), double(4.6f));
}

TEST(Constants, AreTheStatedDoubles) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(AnnuityRate), 0x3FA47AE147AE147Bull);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(GuaranteedRate), 0x3FA47AE147AE147Bull);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(MonthlyExponent), 0x3FB5555555555555ull);
    EXPECT_EQ(RiskLoading, 0.0);
}

}  // namespace
