#include "engine/fast_actuarial.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/actuarial.h"
#include "engine/tables.h"

using namespace pension;

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Arguments the calculation never passes: a loading, rates and growth off the
// whole-percent tables, a pension age past them. Each must still give the
// literal sums bit for bit.
TEST(FastAccumulate, EqualsTheLiteralSumsOutsideTheCalculationsInputs) {
    struct Case {
        const char* what;
        fast::AccumulationInputs in;
    } cases[] = {
        {"loading, survival both", {20, 55, 60, 2, 0.03, 700.0, 300.0, false, 0.5, 0.07, true, 0.04}},
        {"loading, savings employee", {16, 80, 80, 1, 0.2, 1500.0, 20.0, true, 0.25, 0.2, true, 0.0}},
        {"rate off the table", {30, 60, 60, 1, 0.0, 1000.0, 500.0, false, 0.0, 0.035, true, 0.04}},
        {"comparison rate off the table", {30, 40, 60, 2, 0.05, 1000.0, 500.0, true, 0.0, 0.1, true, 0.045}},
        {"growth above 20 %", {30, 60, 60, 1, 0.25, 1000.0, 500.0, false, 0.0, 0.1, false, 0.0}},
        {"pension age past 80", {40, 90, 95, 2, 0.01, 1000.0, 500.0, false, 0.0, 0.04, false, 0.0}},
        {"no paying year", {50, 50, 60, 1, 0.0, 1000.0, 500.0, false, 0.0, 0.04, true, 0.1}},
    };
    for (const auto& c : cases) {
        const fast::Accumulations fast = fast::Accumulate(c.in);
        const fast::Accumulations literal = fast::AccumulateLiteral(c.in);
        EXPECT_EQ(Bits(fast.employeeSum), Bits(literal.employeeSum)) << c.what;
        EXPECT_EQ(Bits(fast.employerSum), Bits(literal.employerSum)) << c.what;
        EXPECT_EQ(Bits(fast.employeeReserve), Bits(literal.employeeReserve)) << c.what;
        EXPECT_EQ(Bits(fast.employerReserve), Bits(literal.employerReserve)) << c.what;
        EXPECT_EQ(Bits(fast.employeeComparison), Bits(literal.employeeComparison)) << c.what;
        EXPECT_EQ(Bits(fast.employerComparison), Bits(literal.employerComparison)) << c.what;
    }
}

TEST(FastAnnuityFactor, EqualsTheLiteralFactorAtEveryStartAge) {
    for (int age = 0; age <= 101; ++age)
        for (int sex : {1, 2})
            for (bool certain : {false, true}) {
                ASSERT_EQ(Bits(fast::AnnuityFactor(age, certain, sex, AnnuityRate)),
                          Bits(AnnuityFactor(age, certain, sex, AnnuityRate)))
                    << age << " " << sex << " " << certain;
            }
    EXPECT_EQ(Bits(fast::AnnuityFactor(60, false, 1, 0.05)), Bits(AnnuityFactor(60, false, 1, 0.05)));
}

}  // namespace
