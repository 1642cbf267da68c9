/*
 * Builds CSV rows by appending to a string the caller owns. AppendCalculationRow runs the
 * calculation and then calls the column functions in the order of the header. Each group leaves
 * the comma before it to its caller or writes it itself, so a change in one place must be matched
 * in the other and in the header.
 */
#include "cli/result_columns.h"

#include <charconv>

#include "cli/amount_text.h"
#include "cli/batch.h"
#include "cli/json_output.h"
#include "engine/todays_roubles.h"

namespace pension::cli {
namespace {

void AppendWhole(std::string& out, int v) {
    // A 32-bit int takes at most 11 characters, so to_chars cannot run out of room.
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

std::string OutputHeader(bool today) {
    std::string header = std::string(BatchHeader) + ResultHeader;
    // Goes in before the last character, the line end, so the header stays one line.
    if (today) header.insert(header.size() - 1, TodayHeader);
    return header;
}

void AppendOutcomeColumns(std::string& out, CalcOutcome outcome, const TCalcRecord& r) {
    out += OutcomeName(outcome);
    if (outcome == CalcOutcome::Calculated) AppendResults(out, r);
    else out.append(ResultColumns, ',');
}

void AppendInputColumns(std::string& out, const CalcInputs& in) {
    AppendWhole(out, in.Age);
    out += ',';
    // Item 0 is the first word; any other value gives the second.
    out += SexWords[in.SexItem == 0 ? 0 : 1];
    for (int v : {in.VariantItem, in.PensionAge, in.StopAge, in.SalaryThousands, in.GrowthPercent}) {
        out += ',';
        AppendWhole(out, v);
    }
    out += ',';
    if (in.GuaranteedRateChosen) out += GuaranteedWord;
    else AppendWhole(out, in.RatePercent);
}

void AppendTodayColumns(std::string& out, int inflationPercent, CalcOutcome outcome,
                        const TCalcRecord& r) {
    out += ',';
    AppendWhole(out, inflationPercent);
    if (outcome != CalcOutcome::Calculated) {
        // The inflation is still written; these commas stand for the three empty pensions.
        out.append(3, ',');
        return;
    }
    const TodaysPensions today = TodaysPensionsOf(r, inflationPercent);
    for (double v : {today.Employee, today.Employer, today.Total}) {
        out += ',';
        AppendAmount(out, v);
    }
}

void AppendCalculationRow(std::string& out, const CalcInputs& in,
                          std::optional<int> inflationPercent) {
    TCalcRecord record{};
    // Runs before any column is written, since the outcome decides whether the amounts are filled
    // or left empty.
    const CalcOutcome outcome = CalculatePension(in, record);
    AppendInputColumns(out, in);
    out += ',';
    AppendOutcomeColumns(out, outcome, record);
    if (inflationPercent) AppendTodayColumns(out, *inflationPercent, outcome, record);
    out += '\n';
}

}  // namespace pension::cli
