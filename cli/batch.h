#pragma once
// Many calculations from a CSV stream, one row at a time.

#include <istream>
#include <ostream>
#include <string_view>

#include "engine/pension.h"

namespace pension::cli {

using Calculator = pension::CalcOutcome (*)(const pension::CalcInputs&, pension::TCalcRecord&);

// The input header, exactly.
inline constexpr const char* BatchHeader =
    "age,sex,variant,pension_age,stop_age,salary,growth,rate";

// Reads rows under BatchHeader from `in`, computes each on a fresh record with
// `calc` and writes the input columns, the outcome and the amounts as CSV to
// `out`. Returns 0; 1 when a row was bad or writing failed (it stops there); 2
// when the header is wrong or reading failed. Failures are told on `err`, which
// names the input `inputName`.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             Calculator calc = &pension::CalculatePension,
             std::string_view inputName = "standard input");
int RunBatch(std::istream& in, std::ostream& out, Calculator calc = &pension::CalculatePension);

}  // namespace pension::cli
