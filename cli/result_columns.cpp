/*
 * Spells one calculation as a row of cells: the inputs, then the outcome and the amounts. The
 * header and the rows agree only if both are given the same choice of today's columns.
 */
#include "cli/result_columns.h"

#include <algorithm>

namespace pension::cli {

using staff::CellRows;

void AddOutputHeader(CellRows& rows, bool today) {
    for (const docs::InputColumn& c : docs::InputColumns) rows.AddText(c.column);
    staff::AddResultNames(rows, today);
    rows.EndRow();
}

void AddInputCells(CellRows& rows, const CalcInputs& in) {
    for (const InputDeclaration& d : InputDeclarations) {
        const int value = in.*d.value;
        // The clamp keeps the index from 0 to hi - lo, so a value outside its range gives the
        // range's first or last word.
        if (d.kind == InputKind::Word)
            rows.AddText(d.words[std::clamp(value - d.range.lo, 0, d.range.hi - d.range.lo)]);
        else if (d.flag && in.*d.flag)
            rows.AddText(d.words[0]);
        else
            rows.AddNumber(value);
    }
}

void AddCalculationRow(CellRows& rows, const CalcInputs& in, std::optional<int> inflationPercent) {
    TCalcRecord record{};
    const CalcOutcome outcome = CalculatePension(in, record);
    AddInputCells(rows, in);
    staff::AddResultCells(rows, docs::ValuesOf(record, outcome, inflationPercent),
                          inflationPercent.has_value());
    rows.EndRow();
}

}  // namespace pension::cli
