#pragma once
// The rows of a workbook's sheet (.xlsx): its cells as text, numbers in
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
    // The sheet called `sheet` (with `sheet` empty, the first) of the workbook
    // in the file `path` or, with `path` empty, in `bytes` (which must outlive
    // the reader). `name` names it in failures. Nullptr and why in `why` when
    // it is no workbook to read or has no such sheet.
    static std::unique_ptr<XlsxRows> Open(const std::string& path, std::string_view bytes,
                                          std::string_view name, std::string& why,
                                          std::string_view sheet = {});
    // Every sheet's name, in the workbook's order, and the one read.
    const std::vector<std::string>& SheetNames() const;
    const std::string& SheetName() const;
    // The sheet was chosen by name: the notes do not tell that others were left.
    void Chosen();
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
