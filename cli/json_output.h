#pragma once
// One calculation as a JSON object.

#include <nlohmann/json.hpp>
#include <optional>

#include "docs/batch_names.h"
#include "engine/calc_record.h"

namespace pension::cli {

using docs::OutcomeName;

// {"outcome", "record" (the 21 fields in their order), "EmployeePension",
// "EmployerPension", "TotalPension"}; the pension parts are null unless Calculated.
// With an inflation, "Inflation" (percent) follows, and when Calculated
// "EmployeePensionToday", "EmployerPensionToday" and "TotalPensionToday".
// Doubles dump in a form that parses back to the same double.
nlohmann::ordered_json CalculationJson(const TCalcRecord& r, CalcOutcome outcome,
                                       std::optional<int> inflationPercent = std::nullopt);

}  // namespace pension::cli
