/*
 * Compares the survival and tariff tables with expected values by exact equality of doubles, so a
 * difference in the last bit fails. Survival is looked up by age in months and sex (1 male, 2
 * female), tariff rates by whole years of age. The tests share only the constant list of monthly
 * values and can run in any order.
 */
#include "engine/tables.h"

#include <gtest/gtest.h>

using namespace pension;

namespace {

struct MonthlyCheck {
    int age, month;
    double male, female;
};

// Published monthly values; each must be the very double of its two decimals.
const MonthlyCheck Checks[] = {
    {.age = 0, .month = 0, .male = 100000, .female = 100000},
    {.age = 0, .month = 1, .male = 99822.95, .female = 99869.23},
    {.age = 0, .month = 11, .male = 98069.63, .female = 98570.9},
    {.age = 1, .month = 1, .male = 97880.49, .female = 98429.74},
    {.age = 54, .month = 9, .male = 60742.6, .female = 86960.01},  // male nearest a tie
    // The end of month 11 of age 59 is age 60, month 0.
    {.age = 59, .month = 12, .male = 50431, .female = 82509},
    {.age = 60, .month = 1, .male = 50250.4, .female = 82415.42},
    {.age = 60, .month = 6, .male = 49357.07, .female = 81949.1},
    {.age = 100, .month = 1, .male = 42.66, .female = 133.32},
    {.age = 100, .month = 11, .male = 1.41, .female = 1.56},
    {.age = 101, .month = 0, .male = 1.0, .female = 1.0},
};

TEST(SurvivalTable, MatchesPublishedMonthlyValues) {
    for (const auto& c : Checks) {
        // Age 54, month 9 gives 54 * 12 + 9 = 657; month 12 needs no special case, since age 59
        // then gives 720 = 60 * 12.
        int t = c.age * 12 + c.month;
        EXPECT_EQ(Survivors(t, 1), c.male) << "age " << c.age << " month " << c.month;
        EXPECT_EQ(Survivors(t, 2), c.female) << "age " << c.age << " month " << c.month;
    }
}

TEST(SurvivalTable, SurvivorsFallStrictlyMonthByMonth) {
    for (int sex : {1, 2}) {
        const double* column = SurvivorsColumn(sex);
        for (int t = 1; t < SurvivalRecords; ++t) {
            // ASSERT ends the test at the first break, where EXPECT could report every later month
            // too.
            ASSERT_LT(column[t], column[t - 1]) << "sex " << sex << ", t " << t;
            ASSERT_EQ(column[t], Survivors(t, sex));
        }
    }
}

TEST(TariffTable, ReadsSinglePrecisionWidened) {
    // The float nearest 6.2, widened to double; the literal 6.2 would not compare equal.
    EXPECT_EQ(EmployeeRate(2, 2, 30), 6.199999809265137);
    EXPECT_EQ(EmployeeRate(1, 0, 45), 3.5999999046325684);
    EXPECT_EQ(EmployeeRate(1, 0, 83), 3.5999999046325684);
    EXPECT_EQ(EmployeeRate(1, 0, 30), 1.2000000476837158);
    for (int age = 35; age <= 83; ++age) EXPECT_EQ(EmployeeRate(2, 3, age), 7.0) << age;
}

TEST(TariffTable, EmployerRateIsTheInsuranceArrayOfTheSex) {
    EXPECT_EQ(EmployeeRate(1, 2, 40), double(7.2f));
    EXPECT_EQ(EmployerRate(1, 40), double(2.3f));
    // 7.5 is exact in single precision, so it needs no float literal as 7.2 does.
    EXPECT_EQ(EmployeeRate(2, 2, 40), 7.5);
    EXPECT_EQ(EmployerRate(2, 40), double(4.6f));
}

}  // namespace
