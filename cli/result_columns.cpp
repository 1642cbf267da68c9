#include "cli/result_columns.h"

namespace pension::cli {

using staff::CellRows;

void AddOutputHeader(CellRows& rows, bool today) {
    for (const docs::InputColumn& c : docs::InputColumns) rows.AddText(c.name);
    staff::AddResultNames(rows, today);
    rows.EndRow();
}

void AddInputCells(CellRows& rows, const CalcInputs& in) {
    rows.AddNumber(in.Age);
    rows.AddText(SexWords[in.SexItem == 0 ? 0 : 1]);
    for (int v : {in.VariantItem, in.PensionAge, in.StopAge, in.SalaryThousands, in.GrowthPercent})
        rows.AddNumber(v);
    if (in.GuaranteedRateChosen) rows.AddText(GuaranteedWord);
    else rows.AddNumber(in.RatePercent);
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
