#pragma once
// Calculations over ranges of inputs (--sweep), as CSV rows in the batch
// output's columns.

#include <ostream>

#include "cli/options.h"

namespace pension::cli {

// Writes the header and one row per combination of the swept values, the first
// sweep outermost and, with o.allVariants, the variant innermost. Unless the
// stop age is given or swept it equals each row's pension age. A combination
// that the calculation rejects is a row with its outcome. Rows are computed on
// `jobs` threads and written in order. Returns 0, or 1 when writing failed
// (told on `err`).
int RunSweep(const CliOptions& o, std::ostream& out, std::ostream& err, unsigned jobs);

}  // namespace pension::cli
