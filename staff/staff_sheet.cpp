/*
 * Chooses which sheet of a workbook to read as the staff list and hands back a reader for it. A
 * sheet named by the caller, or the only one, is opened and returned unread. Otherwise each
 * sheet's first row is read in workbook order until one has all the input columns. That row is
 * then already consumed, so the reader is wrapped to give it once more before going on.
 */
#include "staff/staff_sheet.h"

#include "staff/batch_columns.h"
#include "engine/inputs.h"
#include "staff/xlsx_rows.h"

namespace pension::staff {
namespace {

// A sheet's rows with its header, read already to choose the sheet, given again first.
class HeaderAgain final : public RowReader {
public:
    HeaderAgain(std::unique_ptr<XlsxRows> rows, Row header, Status status, std::string note)
        : rows_(std::move(rows)), header_(std::move(header)), status_(status),
          note_(std::move(note)) {}

    Status Next(Row& row) override {
        // The wrapped reader is not advanced while the header is given again, since its next row
        // would invalidate the header's fields. An end or a failure met while choosing is replayed
        // the same way, through the stored status.
        if (given_) return rows_->Next(row);
        given_ = true;
        row = header_;
        return status_;
    }
    const std::string& Failure() const override { return rows_->Failure(); }
    const char* Unit() const override { return rows_->Unit(); }
    bool DecimalComma() const override { return rows_->DecimalComma(); }
    std::string Notes() const override { return note_ + rows_->Notes(); }

private:
    std::unique_ptr<XlsxRows> rows_;
    Row header_;  // its fields are the reader's until its next row
    Status status_;
    std::string note_;
    bool given_ = false;
};

bool HasInputColumns(RowReader::Status status, const Row& header) {
    return status == RowReader::Status::Row && header.problem.empty() &&
           InputColumnsAmong(header.fields) == int(InputColumnCount);
}

}  // namespace

StaffSheet OpenStaffSheet(const std::string& path, std::string_view name,
                          const std::optional<std::string>& sheet, std::string& why) {
    StaffSheet s;
    auto first = XlsxRows::Open(path, {}, name, why, sheet ? std::string_view(*sheet) : "");
    if (!first) return s;
    s.sheets = first->SheetNames();
    s.sheet = first->SheetName();
    if (sheet || s.sheets.size() < 2) {
        // Without this the reader's notes would say that the first sheet was read for want of a
        // choice.
        if (sheet) first->Chosen();
        s.rows = std::move(first);
        return s;
    }
    Row header;
    const RowReader::Status status = first->Next(header);
    if (!HasInputColumns(status, header)) {
        for (std::size_t i = 1; i < s.sheets.size(); ++i) {
            // A sheet that cannot be opened is passed over, and its reason is kept out of `why`.
            std::string ignored;
            auto other = XlsxRows::Open(path, {}, name, ignored, s.sheets[i]);
            if (!other) continue;
            Row otherHeader;
            const RowReader::Status otherStatus = other->Next(otherHeader);
            if (!HasInputColumns(otherStatus, otherHeader)) continue;
            other->Chosen();
            s.sheet = s.sheets[i];
            const std::string note = "read sheet \"" + Printable(s.sheet) +
                                     "\", the first of its " + std::to_string(s.sheets.size()) +
                                     " sheets whose header has the input columns\n";
            s.rows = std::make_unique<HeaderAgain>(std::move(other), std::move(otherHeader),
                                                   otherStatus, note);
            return s;
        }
    }
    // Reached when the first sheet has the columns or no sheet has; not marked as chosen, so its
    // own note tells that the first was read.
    s.rows = std::make_unique<HeaderAgain>(std::move(first), std::move(header), status, "");
    return s;
}

}  // namespace pension::staff
