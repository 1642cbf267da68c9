#pragma once
// The results as a workbook of one sheet (see table_output.h).

#include <memory>
#include <ostream>

#include "staff/table_output.h"

namespace pension::staff {

// The input columns as they came (numbers as numbers), the results as numbers
// in whole roubles or with one decimal, the header row frozen. The workbook
// is made in a temporary file and written to `out` only when finished.
std::unique_ptr<TableOutput> MakeXlsxOutput(std::ostream& out, std::ostream& err);

}  // namespace pension::staff
