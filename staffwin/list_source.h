#pragma once
// A staff list's file opened for reading: a CSV in any dialect the command
// line reads, or a sheet of a workbook.

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "staff/rows.h"

namespace pension::staffwin {

struct ListSource {
    std::unique_ptr<std::ifstream> file;    // a CSV's
    std::unique_ptr<staff::RowReader> rows;  // null when it cannot be read
    std::vector<std::string> sheets;        // a workbook's, in its order
    std::string sheet;                      // the one read
};

// Opens `path` (UTF-8): its sheet `sheet`, or the first with the input columns.
// On failure no rows, and why in Russian in `why`.
ListSource OpenList(const std::string& path, const std::optional<std::string>& sheet,
                    std::string& why);

// The file's name without its folder, for messages.
std::string FileName(const std::string& path);

}  // namespace pension::staffwin
