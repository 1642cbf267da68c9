#pragma once
// The rows of a workbook's first sheet (.xlsx): its cells as text, numbers in
// their shortest form, shared and inline strings, the values formulas were
// last computed to. The sheet is read as a stream, a part at a time, within
// the bounds of staff/limits.h.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "staff/rows.h"

namespace pension::staff {

class XlsxRows final : public RowReader {
public:
    // The workbook in the file `path` or, with `path` empty, in `bytes` (which
    // must outlive the reader). `name` names it in failures. Nullptr and why
    // in `why` when it is no workbook to read.
    static std::unique_ptr<XlsxRows> Open(const std::string& path, std::string_view bytes,
                                          std::string_view name, std::string& why);
    ~XlsxRows() override;

    Status Next(Row& row) override;
    const std::string& Failure() const override { return failure_; }
    const char* Unit() const override { return "row"; }
    bool DecimalComma() const override { return true; }
    std::string Notes() const override;

    struct Parts;

private:
    XlsxRows();
    bool Fill();

    std::unique_ptr<Parts> parts_;
    std::string failure_;
    std::vector<std::string> current_;
};

}  // namespace pension::staff
