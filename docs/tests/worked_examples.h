#pragma once
// The calculator's worked examples, computed through the engine.

#include "engine/pension.h"

namespace worked {

// Age 30, salary 15, no growth, 60/60, guaranteed rate, male, insurance.
inline pension::CalcInputs Defaults() { return {}; }

// Age 30, salary 40, growth 5 %, 55/55, rate 10 %, female, savings.
inline pension::CalcInputs Savings() {
    return {.Age = 30, .SalaryThousands = 40, .GrowthPercent = 5, .PensionAge = 55, .StopAge = 55,
            .GuaranteedRateChosen = false, .RatePercent = 10, .SexItem = 1, .VariantItem = 2};
}

// Age 50, salary 20, 54/54, a user rate of 4 %, male, savings-insurance: short period.
inline pension::CalcInputs ShortPeriod() {
    return {.Age = 50, .SalaryThousands = 20, .GrowthPercent = 0, .PensionAge = 54, .StopAge = 54,
            .GuaranteedRateChosen = false, .RatePercent = 4, .SexItem = 0, .VariantItem = 1};
}

// Age 45, salary 30, growth 3 %, pension at 60, contributions until 50, rate 7 %,
// male, insurance-savings.
inline pension::CalcInputs EarlyStop() {
    return {.Age = 45, .SalaryThousands = 30, .GrowthPercent = 3, .PensionAge = 60, .StopAge = 50,
            .GuaranteedRateChosen = false, .RatePercent = 7, .SexItem = 0, .VariantItem = 3};
}

struct Calculation {
    pension::TCalcRecord record;
    pension::CalcOutcome outcome;
};

inline Calculation Run(const pension::CalcInputs& in) {
    Calculation c{};
    c.outcome = pension::CalculatePension(in, c.record);
    return c;
}

}  // namespace worked
