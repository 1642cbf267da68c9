#pragma once
// --compare: the four scheme variants of the same inputs. An inflation adds
// each variant's pensions in today's roubles.

#include <optional>
#include <string>

#include "engine/pension.h"
#include "staff/cells.h"

namespace pension::cli {

// {"variants": [...]}: the single calculation's JSON object of each variant in
// variant order, with "ReplacementRatio" (percent, unrounded) when it completed.
std::string ComparisonJson(const CalcInputs& in, std::optional<int> inflationPercent = std::nullopt);

// A table like the comparison window's, or the calculation's error message;
// with an inflation, a second table of the pensions in today's roubles.
std::string ComparisonText(const CalcInputs& in, std::optional<int> inflationPercent = std::nullopt);

// The header and four rows in the batch output's columns.
staff::CellRows ComparisonRows(const CalcInputs& in, std::optional<int> inflationPercent = std::nullopt);

}  // namespace pension::cli
