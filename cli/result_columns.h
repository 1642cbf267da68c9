#pragma once
// The columns of the CSV that pension-calc writes: the eight inputs, the
// outcome and the amounts, one calculation a row.

#include <string>

#include "engine/pension.h"

namespace pension::cli {

// The output header after the input columns, from its leading comma to the line end.
inline constexpr const char* ResultHeader =
    ",outcome,EmployeeTariff,EmployerTariff,EmployeeContribution,EmployerContribution,"
    "EmployeeContributionSum,EmployerContributionSum,EmployeeReserve,EmployerReserve,"
    "EmployeeAnnuity,EmployerAnnuity,EmployeePension,EmployerPension,TotalPension,"
    "PensionGuaranteed\n";
// The amount columns after the outcome.
inline constexpr int ResultColumns = 14;

// Appends the outcome's name and the amounts of `r`, or empty amount columns
// when the calculation did not complete.
void AppendOutcomeColumns(std::string& out, CalcOutcome outcome, const TCalcRecord& r);

// Appends the eight input columns as the batch input writes them: sex as a
// word, the rate as a percent or "guaranteed".
void AppendInputColumns(std::string& out, const CalcInputs& in);

// One whole output row of `in`, calculated on a fresh record.
void AppendCalculationRow(std::string& out, const CalcInputs& in);

}  // namespace pension::cli
