#pragma once
// The rows that pension-calc writes of its own calculations: the eight
// inputs, the outcome and the amounts, one calculation a row.

#include <optional>

#include "docs/batch_names.h"
#include "engine/pension.h"
#include "staff/cells.h"

namespace pension::cli {

// The whole header row, with the today's columns when `today`.
void AddOutputHeader(staff::CellRows& rows, bool today);

// The eight input cells as the batch input writes them: sex as a word, the
// rate as a percent or "guaranteed".
void AddInputCells(staff::CellRows& rows, const CalcInputs& in);

// One whole row of `in`, calculated on a fresh record; with an inflation, the
// today's columns end it.
void AddCalculationRow(staff::CellRows& rows, const CalcInputs& in,
                       std::optional<int> inflationPercent = std::nullopt);

}  // namespace pension::cli
