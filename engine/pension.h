#pragma once
// The pension calculation: inputs of the input window to amounts in the record.

#include "engine/calc_record.h"
#include "engine/inputs.h"

namespace pension {

// Validates the ages and fills `record`; fields a calculation does not reach
// keep their previous values. Callers keep inputs within the window's ranges.
CalcOutcome CalculatePension(const CalcInputs& in, TCalcRecord& record);

// The outcome the ages alone decide, before anything is calculated:
// Calculated when the calculation goes ahead.
CalcOutcome AgesOutcome(const CalcInputs& in);

// The same calculation through the literal functions of actuarial.h; slow,
// kept as the oracle for CalculatePension.
CalcOutcome CalculatePensionPlain(const CalcInputs& in, TCalcRecord& record);

}  // namespace pension
