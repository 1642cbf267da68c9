#pragma once
// --compare: the four scheme variants of the same inputs.

#include <string>

#include "engine/pension.h"

namespace pension::cli {

// {"variants": [...]}: the single calculation's JSON object of each variant in
// variant order, with "ReplacementRatio" (percent, unrounded) when it completed.
std::string ComparisonJson(const CalcInputs& in);

// A table like the comparison window's, or the calculation's error message.
std::string ComparisonText(const CalcInputs& in);

// The header and four rows in the batch output's columns.
std::string ComparisonCsv(const CalcInputs& in);

}  // namespace pension::cli
