// A staff list in any of the CSV dialects a spreadsheet writes, any bytes: its
// separator and code page found, lines in bounded memory, the header's
// columns, each row's inputs within their ranges. Every field read is written
// back, under the separator found, as CSV that reads as the same field (a
// formula's guard aside).

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/staff_rows.h"
#include "staff/csv.h"
#include "staff/csv_rows.h"

using namespace pension;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    staff::CsvRows rows(in, "list.csv");
    std::vector<std::string_view> back;
    fuzz::CheckRows(rows, [&](std::string_view field) {
        const char separator = rows.Separator() ? rows.Separator() : ',';
        std::string written;
        staff::AppendCsvField(written, field, separator);
        fuzz::Check(staff::SplitCsvLine({written.data(), written.size()}, back, separator).empty() &&
                        back.size() == 1 && (back[0] == field || back[0] == "'" + std::string(field)),
                    "a field written reads back");
    });
    return 0;
}
