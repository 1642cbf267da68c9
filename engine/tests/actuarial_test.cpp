/*
 * Pins the literal actuarial functions to known values, from empty ranges and zero rates, where
 * the answer is plain arithmetic, to interest, survival, loading and growth together. Boundary and
 * monthly factors are compared as exact doubles, while the longer sums are compared as text of
 * twelve significant digits. The functions are called directly, without a calculation record.
 */
#include "engine/actuarial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testsupport/digits.h"

using namespace pension;

namespace {

TEST(Actuarial, EmptyRangesGiveZero) {
    EXPECT_EQ(AccumulateContributions(40, 40, 60, false, 1, 0.0, 0.1, 1000.0, 0.0), 0.0);
    // A joining age past the stop age must give zero as well, not a negative or wrapped count of
    // months.
    EXPECT_EQ(AccumulateContributions(50, 40, 60, true, 2, 0.0, 0.1, 1000.0, 0.0), 0.0);
    // Payments end with age 99, so a start at 100 or later has nothing to add up.
    EXPECT_EQ(AnnuityFactor(100, false, 1, 0.04), 0.0);
    EXPECT_EQ(AnnuityFactor(101, true, 2, 0.04), 0.0);
}

TEST(Actuarial, FirstFactorsAreExactlyOne) {
    for (double rate : {0.0, 0.04, 0.07, 0.1, 0.2}) {
        // Money paid in the last month before the pension age earns no interest, and the first
        // pension payment is not discounted: both exponents are zero, whatever the rate.
        EXPECT_EQ(AccumulationFactor(59, 11, 60, rate), 1.0) << rate;
        EXPECT_EQ(DiscountFactor(60, 0, 60, rate), 1.0) << rate;
    }
}

TEST(Actuarial, ZeroRateGivesPlainSums) {
    // Without interest or survival each payment counts as 1: 40 years from 60 to 100 times 12 is
    // 480, for either sex.
    EXPECT_EQ(AnnuityFactor(60, true, 1, 0.0), 480.0);
    EXPECT_EQ(AnnuityFactor(60, true, 2, 0.0), 480.0);
    // 30 years * 12 months * 1000 = 360000.
    EXPECT_EQ(AccumulateContributions(30, 60, 60, true, 1, 0.0, 0.0, 1000.0, 0.0), 360000.0);
}

TEST(Actuarial, MonthlyFactorsAreThePublishedDoubles) {
    // The monthly factor is the one-month power of each function.
    EXPECT_EQ(AccumulationFactor(59, 10, 60, 0.04), 1.003273739782199);
    // One month past the pension age, so this is 1.04 to the power -1/12. The comparison is exact,
    // and a change in the last bit of the power function fails here.
    EXPECT_EQ(DiscountFactor(60, 1, 60, 0.04), 0.9967369426185624);
    EXPECT_EQ(AccumulationFactor(59, 10, 60, 0.10), 1.0079741404289038);
    EXPECT_EQ(DiscountFactor(60, 1, 60, 0.10), 0.992088943446991);
}

struct Example {
    const char* what;
    double value;
    const char* expected;  // twelve significant digits
};

TEST(Actuarial, WorkedExamplesToTwelveDigits) {
    // Some rows can be checked by hand. The first covers 359 months, not 360, so it is
    // 1.1^(359/12). Month 5 of the second year is 17 months on: 1.04^(-17/12). Growth without
    // interest is 12000 * (1.05^30 - 1) / 0.05. In the one-year rows 12000 is paid in at zero
    // rate, so anything above that comes from the survival weights.
    const Example examples[] = {
        {"accumulation over 30 years at 10%", AccumulationFactor(30, 0, 60, 0.10), "17.3113590607"},
        {"discount of month 5 of the second year", DiscountFactor(61, 5, 60, 0.04), "0.945952732364"},
        {"discount of the last payment", DiscountFactor(99, 11, 60, 0.04), "0.208970928795"},
        {"life annuity, man at 60", AnnuityFactor(60, false, 1, 0.04), "109.096673337"},
        {"life annuity, woman at 60", AnnuityFactor(60, false, 2, 0.04), "146.100651695"},
        {"annuity certain from 60", AnnuityFactor(60, true, 1, 0.04), "242.628572774"},
        {"life annuity, man at 55", AnnuityFactor(55, false, 1, 0.04), "125.427465416"},
        {"life annuity, woman at 80", AnnuityFactor(80, false, 2, 0.04), "62.8322388774"},
        {"insurance accumulation",
         AccumulateContributions(30, 60, 60, false, 1, 0.0, 0.10, 1000.0, 0.0), "3400165.36106"},
        {"loading 0.5 divides every term",
         AccumulateContributions(30, 60, 60, false, 1, 0.5, 0.10, 1000.0, 0.0), "2266776.90738"},
        {"savings accumulation",
         AccumulateContributions(30, 60, 60, true, 1, 0.0, 0.10, 1000.0, 0.0), "2062843.31403"},
        {"contributions stop ten years early",
         AccumulateContributions(30, 50, 60, false, 1, 0.0, 0.10, 1000.0, 0.0), "3156203.79757"},
        {"growth without interest",
         AccumulateContributions(30, 60, 60, true, 1, 0.0, 0.0, 1000.0, 0.05), "797266.170036"},
        {"growth with survival, woman",
         AccumulateContributions(40, 55, 55, false, 2, 0.0, 0.04, 1000.0, 0.05), "356265.516279"},
        {"one year of survival weights, man",
         AccumulateContributions(59, 60, 60, false, 1, 0.0, 0.0, 1000.0, 0.0), "12224.7591759"},
        {"one year of survival weights, woman",
         AccumulateContributions(59, 60, 60, false, 2, 0.0, 0.0, 1000.0, 0.0), "12067.5763856"},
    };
    // Comparing rounded text leaves room for differences beyond the twelfth digit, unlike the
    // exact checks above.
    for (const auto& e : examples) EXPECT_EQ(Digits("%.12g", e.value), e.expected) << e.what;
}

}  // namespace
