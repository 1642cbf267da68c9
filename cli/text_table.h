#pragma once
// Rows of cells as a plain-text table in columns.

#include <string>
#include <vector>

namespace pension::cli {

using TextRows = std::vector<std::vector<std::string>>;

// The rows in columns, titles (the first row) and names to the left, numbers
// to the right; no trailing blanks.
std::string TextTable(const TextRows& rows);

}  // namespace pension::cli
