#pragma once
// The sheet of a workbook that holds the staff list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "staff/rows.h"

namespace pension::staff {

struct StaffSheet {
    std::unique_ptr<RowReader> rows;  // null when the workbook cannot be read
    std::vector<std::string> sheets;  // every sheet's name, in the workbook's order
    std::string sheet;                // the one read
};

// The rows of the sheet `sheet` of the workbook in the file `path`, or without
// `sheet` of the first whose header has every input column (the first sheet
// when none has, whose header then says what is missing); the reader's notes
// say which was read when the workbook has others. `name` names the workbook
// in failures; why the workbook cannot be read goes to `why`.
StaffSheet OpenStaffSheet(const std::string& path, std::string_view name,
                          const std::optional<std::string>& sheet, std::string& why);

}  // namespace pension::staff
