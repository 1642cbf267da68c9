#include "engine/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

struct Case {
    const char* what;
    CalcInputs in;
    bool stopAtPension;
};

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

TCalcRecord Separate(CalcInputs in, int variant, CalcOutcome* outcome = nullptr) {
    in.VariantItem = variant;
    const worked::Calculation c = worked::Run(in);
    if (outcome) *outcome = c.outcome;
    return c.record;
}

// Leaves a recognisable process-wide record and checks that it stays.
class KeepsTheRecord : public ::testing::Test {
protected:
    TCalcRecord before_;
    void SetUp() override {
        const CalcInputs in{.Age = 40, .SalaryThousands = 55, .GrowthPercent = 2, .PensionAge = 62,
                            .StopAge = 61, .GuaranteedRateChosen = false, .RatePercent = 13,
                            .SexItem = 1, .VariantItem = 3};
        ASSERT_EQ(CalculatePension(in, CalcRecord), CalcOutcome::Calculated);
        before_ = CalcRecord;
    }
    void TearDown() override {
        EXPECT_EQ(std::memcmp(&before_, &CalcRecord, sizeof CalcRecord), 0);
    }
};

TEST_F(KeepsTheRecord, EachVariantEqualsASeparateCalculation) {
    for (const Case& c : Cases) {
        const auto figures = CompareVariants(c.in);
        for (int v = 0; v < VariantCount; ++v) {
            SCOPED_TRACE(std::string(c.what) + ", variant " + std::to_string(v));
            CalcOutcome outcome;
            const TCalcRecord r = Separate(c.in, v, &outcome);
            const VariantFigures& f = figures[v];
            ASSERT_EQ(f.Outcome, outcome);
            ASSERT_EQ(outcome, CalcOutcome::Calculated);
            EXPECT_EQ(f.EmployeeTariff, r.EmployeeTariff);
            EXPECT_EQ(f.EmployeeContribution, r.EmployeeContribution);
            EXPECT_EQ(f.EmployeePension, EmployeePension(r));
            EXPECT_EQ(f.EmployerPension, EmployerPension(r));
            EXPECT_EQ(f.TotalPension, TotalPension(r));
            EXPECT_EQ(f.AtGuaranteedRate,
                      GuaranteedComparisonMade(r) ? r.PensionGuaranteed : TotalPension(r));
            const double lastSalary =
                r.Salary * std::pow(1.0 + r.SalaryGrowth, r.StopAge - r.Age - 1);
            EXPECT_EQ(f.ReplacementRatio, TotalPension(r) / lastSalary * 100.0);
        }
    }
}

TEST_F(KeepsTheRecord, FiguresOfTheWorkedExamples) {
    const auto startup = CompareVariants(Cases[0].in);
    EXPECT_EQ(startup[0].TotalPension, 3530);
    EXPECT_EQ(startup[0].AtGuaranteedRate, 3530);  // no comparison at the guaranteed rate
    EXPECT_DOUBLE_EQ(startup[0].ReplacementRatio, 3530.0 / 15000.0 * 100.0);

    const auto second = CompareVariants(Cases[1].in);
    EXPECT_EQ(second[2].TotalPension, 36065);
    EXPECT_EQ(second[2].AtGuaranteedRate, 16900);
    EXPECT_DOUBLE_EQ(second[2].ReplacementRatio, 36065.0 / (40000.0 * std::pow(1.05, 24)) * 100.0);

    // A chosen 4 % is the guaranteed rate: the total stands in the guaranteed column.
    const auto four = CompareVariants(Cases[2].in);
    EXPECT_EQ(four[1].TotalPension, 702);
    EXPECT_EQ(four[1].AtGuaranteedRate, 702);

    const auto stop = CompareVariants(Cases[3].in);
    EXPECT_EQ(stop[3].TotalPension, 4250);
    EXPECT_EQ(stop[3].AtGuaranteedRate, 2974);
}

TEST_F(KeepsTheRecord, RejectedInputsGiveTheirOutcomeForEveryVariant) {
    const CalcInputs joinError{.Age = 60, .PensionAge = 60, .StopAge = 60};
    const CalcInputs stopError{.Age = 30, .PensionAge = 55, .StopAge = 56};
    const auto join = CompareVariants(joinError);
    const auto stop = CompareVariants(stopError);
    for (int v = 0; v < VariantCount; ++v) {
        EXPECT_EQ(join[v].Outcome, CalcOutcome::JoinAgeError);
        EXPECT_EQ(stop[v].Outcome, CalcOutcome::StopAgeError);
    }
    EXPECT_TRUE(RateSweep(stopError).empty());
}

TEST_F(KeepsTheRecord, PensionAgeSweepFollowsTheStopAgeRule) {
    struct Range {
        const char* what;
        int first;
    };
    const Range ranges[] = {{"from 35", 35}, {"from 35", 35}, {"from age + 1", 51},
                            {"from the stop age", 50}, {"from age + 1", 80}};
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const Case& c = Cases[i];
        SCOPED_TRACE(c.what);
        const auto points = PensionAgeSweep(c.in, c.stopAtPension);
        ASSERT_EQ(points.size(), std::size_t(80 - ranges[i].first + 1)) << ranges[i].what;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const SweepPoint& p = points[k];
            ASSERT_EQ(p.x, ranges[i].first + int(k));
            CalcInputs at = c.in;
            at.PensionAge = p.x;
            at.StopAge = c.stopAtPension ? p.x : c.in.StopAge;
            for (int v = 0; v < VariantCount; ++v)
                EXPECT_EQ(p.TotalPension[v], TotalPension(Separate(at, v))) << p.x << ' ' << v;
        }
    }
}

TEST_F(KeepsTheRecord, RateSweepIsChosenRatesFromZeroToTwenty) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const auto points = RateSweep(c.in);
        ASSERT_EQ(points.size(), 21u);
        for (int rate = 0; rate <= 20; ++rate) {
            ASSERT_EQ(points[rate].x, rate);
            CalcInputs at = c.in;
            at.GuaranteedRateChosen = false;
            at.RatePercent = rate;
            for (int v = 0; v < VariantCount; ++v)
                EXPECT_EQ(points[rate].TotalPension[v], TotalPension(Separate(at, v)));
        }
        // 4 % chosen is the guaranteed rate's figure.
        CalcInputs guaranteed = c.in;
        guaranteed.GuaranteedRateChosen = true;
        EXPECT_EQ(points[4].TotalPension[0], TotalPension(Separate(guaranteed, 0)));
    }
}

}  // namespace
