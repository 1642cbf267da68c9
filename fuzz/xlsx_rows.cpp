// A workbook, any bytes: refused with a reason, or its first sheet read as
// rows within the reader's bounds, each row's inputs within their ranges.

#include <cstdint>
#include <string>

#include "fuzz/staff_rows.h"
#include "staff/xlsx_rows.h"

using namespace pension;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto rows = staff::XlsxRows::Open("", {reinterpret_cast<const char*>(data), size}, "list.xlsx", why);
    if (!rows) {
        fuzz::Check(!why.empty(), "a workbook refused says why");
        return 0;
    }
    fuzz::CheckRows(*rows, [](std::string_view) {});
    return 0;
}
