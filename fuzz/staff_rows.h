#pragma once
// What every staff-list reader promises, whatever it reads: rows until its end
// or a failure it names, the header's columns found or refused with a reason,
// and every row read with its inputs within their ranges.

#include <optional>
#include <string>

#include "engine/inputs.h"
#include "fuzz/check.h"
#include "staff/batch_columns.h"
#include "staff/rows.h"

namespace pension::fuzz {

inline bool Within(int value, InputRange range) { return value >= range.lo && value <= range.hi; }

// Reads `rows` to the end; `eachField` sees every field read.
template <class Field>
void CheckRows(staff::RowReader& rows, Field eachField) {
    staff::Row row;
    std::optional<staff::BatchColumns> columns;
    std::string why;
    for (staff::RowReader::Status s; (s = rows.Next(row)) != staff::RowReader::Status::End;) {
        if (s == staff::RowReader::Status::Failed) {
            Check(!rows.Failure().empty(), "a failure is named");
            return;
        }
        for (const std::string_view field : row.fields) eachField(field);
        if (!row.problem.empty()) continue;
        if (!columns) {
            // The first row names the columns; its first field may name the statements.
            staff::BatchColumns header;
            const std::optional<std::string> nameColumn =
                row.fields.empty() ? std::nullopt : std::optional<std::string>(row.fields[0]);
            if (!staff::ReadHeader(row.fields, nameColumn, header, why) &&
                !staff::ReadHeader(row.fields, std::nullopt, header, why)) {
                Check(!why.empty(), "a header refused says why");
                return;
            }
            Check(header.count == row.fields.size(), "the header counts its columns");
            columns = header;
            continue;
        }
        if (row.fields.size() != columns->count) continue;
        CalcInputs in;
        int inflation = StartInflationPercent;
        why.clear();
        if (!staff::ReadRow(row.fields, *columns, rows.DecimalComma(), in, inflation, why)) {
            Check(!why.empty(), "a bad row says why");
            continue;
        }
        Check(Within(in.Age, AgeRange) && Within(in.PensionAge, PensionAgeRange) &&
                  Within(in.StopAge, StopAgeRange) && Within(in.SalaryThousands, SalaryRange) &&
                  Within(in.GrowthPercent, GrowthRange) && Within(in.RatePercent, RateRange) &&
                  Within(in.VariantItem, VariantRange) &&
                  (columns->inflation < 0 || Within(inflation, InflationRange)),
              "a row's inputs within their ranges");
    }
}

}  // namespace pension::fuzz
