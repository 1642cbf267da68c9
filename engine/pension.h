#pragma once
// The pension calculation: inputs of the input window to amounts in the record.

#include "engine/calc_record.h"

namespace pension {

// The nine values of the input window, as its controls hold them.
struct CalcInputs {
    int Age = 30;             // years at joining
    int SalaryThousands = 15; // thousand roubles a month
    int GrowthPercent = 0;    // percent a year
    int PensionAge = 60;
    int StopAge = 60;
    bool GuaranteedRateChosen = true;
    int RatePercent = 10;     // used only when the guaranteed rate is not chosen
    int SexItem = 0;          // 0 male, otherwise female
    int VariantItem = 0;      // 0..3; other values leave Variant as it was
};

// Validates the ages and fills `record`; fields a calculation does not reach
// keep their previous values. Callers keep inputs within the window's ranges.
CalcOutcome CalculatePension(const CalcInputs& in, TCalcRecord& record = CalcRecord);

// The same calculation through the literal functions of actuarial.h; slow,
// kept as the oracle for CalculatePension.
CalcOutcome CalculatePensionPlain(const CalcInputs& in, TCalcRecord& record);

}  // namespace pension
