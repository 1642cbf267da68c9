#include "cli/result_columns.h"

#include <charconv>

#include "cli/amount_text.h"
#include "cli/json_output.h"

namespace pension::cli {
namespace {

void AppendWhole(std::string& out, int v) {
    char buf[16];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendResults(std::string& out, const TCalcRecord& r) {
    out += ',';
    AppendTariffs(out, r);
    for (double v : {r.EmployeeContribution, r.EmployerContribution, r.EmployeeContributionSum,
                     r.EmployerContributionSum, r.EmployeeReserve, r.EmployerReserve}) {
        out += ',';
        AppendAmount(out, v);
    }
    out += ',';
    AppendAnnuities(out, r);
    for (double v : {EmployeePension(r), EmployerPension(r), TotalPension(r)}) {
        out += ',';
        AppendAmount(out, v);
    }
    out += ',';
    // A fresh record's zero here would read as a guaranteed pension of nothing.
    if (GuaranteedComparisonMade(r)) AppendAmount(out, r.PensionGuaranteed);
}

}  // namespace

void AppendOutcomeColumns(std::string& out, CalcOutcome outcome, const TCalcRecord& r) {
    out += OutcomeName(outcome);
    if (outcome == CalcOutcome::Calculated) AppendResults(out, r);
    else out.append(ResultColumns, ',');
}

void AppendInputColumns(std::string& out, const CalcInputs& in) {
    AppendWhole(out, in.Age);
    out += ',';
    out += SexWords[in.SexItem == 0 ? 0 : 1];
    for (int v : {in.VariantItem, in.PensionAge, in.StopAge, in.SalaryThousands, in.GrowthPercent}) {
        out += ',';
        AppendWhole(out, v);
    }
    out += ',';
    if (in.GuaranteedRateChosen) out += GuaranteedWord;
    else AppendWhole(out, in.RatePercent);
}

void AppendCalculationRow(std::string& out, const CalcInputs& in) {
    TCalcRecord record{};
    const CalcOutcome outcome = CalculatePension(in, record);
    AppendInputColumns(out, in);
    out += ',';
    AppendOutcomeColumns(out, outcome, record);
    out += '\n';
}

}  // namespace pension::cli
