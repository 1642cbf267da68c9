#pragma once
// The columns of the CSV that pension-calc writes: the eight inputs, the
// outcome and the amounts, one calculation a row.

#include <optional>
#include <string>

#include "docs/batch_names.h"
#include "engine/pension.h"

namespace pension::cli {

using docs::ResultColumns;
using docs::ResultHeader;
using docs::TodayHeader;

// The whole output header, with TodayHeader when `today`, and its line end.
std::string OutputHeader(bool today);

// Appends the outcome's name and the amounts of `r`, or empty amount columns
// when the calculation did not complete.
void AppendOutcomeColumns(std::string& out, CalcOutcome outcome, const TCalcRecord& r);

// Appends the eight input columns as the batch input writes them: sex as a
// word, the rate as a percent or "guaranteed".
void AppendInputColumns(std::string& out, const CalcInputs& in);

// Appends the inflation and the three pensions in today's roubles, which are
// empty when the calculation did not complete.
void AppendTodayColumns(std::string& out, int inflationPercent, CalcOutcome outcome,
                        const TCalcRecord& r);

// One whole output row of `in`, calculated on a fresh record; with an
// inflation, the today's columns end it.
void AppendCalculationRow(std::string& out, const CalcInputs& in,
                          std::optional<int> inflationPercent = std::nullopt);

}  // namespace pension::cli
