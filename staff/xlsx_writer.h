#pragma once
// The results as a workbook of one sheet (see table_output.h).

#include <memory>
#include <ostream>

#include "staff/table_output.h"

namespace pension::staff {

// The user's own cells with their types and number formats (a CSV's plain
// numbers as numbers), the results as numbers in whole roubles or with one
// decimal, the header row bold and frozen. The workbook
// is made in a temporary file and written to `out` only when finished.
std::unique_ptr<TableOutput> MakeXlsxOutput(std::ostream& out, std::ostream& err);

}  // namespace pension::staff
