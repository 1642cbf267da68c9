#pragma once
// --projection: the pension year by year, from the age of joining to 99. An
// inflation adds each amount in today's roubles. After an input error there are
// no rows, and each format gives the outcome as the single calculation does.

#include <optional>
#include <string>

#include "engine/projection.h"
#include "staff/cells.h"

namespace pension::cli {

// The table of the window in whole roubles, the pension age's row marked; with
// an inflation, a second table in today's roubles.
std::string ProjectionTextOf(const Projection& p, std::optional<int> inflationPercent);

// The single calculation's JSON object with "rows": an object an age, its
// members the columns by name, the today's ones last.
std::string ProjectionJson(const Projection& p, std::optional<int> inflationPercent);

// The header and a row an age, amounts as the exact numbers they are.
staff::CellRows ProjectionRows(const Projection& p, const CalcInputs& in,
                               std::optional<int> inflationPercent);

}  // namespace pension::cli
