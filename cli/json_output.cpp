/*
 * Turns one calculated record into a JSON object whose keys follow the order of the declared
 * result columns. The record's own fields are gathered first in a separate object, which is then
 * placed right after the outcome. The ordered JSON type keeps insertion order, so the order of the
 * statements is the order of the output.
 */
#include "cli/json_output.h"

namespace pension::cli {

nlohmann::ordered_json CalculationJson(const TCalcRecord& r, CalcOutcome outcome,
                                       std::optional<int> inflationPercent) {
    nlohmann::ordered_json record;
// The key is the member's name as spelled here, so renaming a member also renames its key in the
// output.
#define PENSION_FIELD(name) record[#name] = r.name
    PENSION_FIELD(Sex);
    PENSION_FIELD(Variant);
    PENSION_FIELD(Age);
    PENSION_FIELD(PensionAge);
    PENSION_FIELD(StopAge);
    PENSION_FIELD(Salary);
    PENSION_FIELD(EmployeeTariff);
    PENSION_FIELD(EmployerTariff);
    PENSION_FIELD(EmployeeContribution);
    PENSION_FIELD(EmployerContribution);
    PENSION_FIELD(EmployeeAnnuity);
    PENSION_FIELD(EmployerAnnuity);
    PENSION_FIELD(SalaryGrowth);
    PENSION_FIELD(EmployeeReserve);
    PENSION_FIELD(EmployerReserve);
    PENSION_FIELD(EmployeeContributionSum);
    PENSION_FIELD(EmployerContributionSum);
    PENSION_FIELD(EmployeeReserveGuaranteed);
    PENSION_FIELD(EmployerReserveGuaranteed);
    PENSION_FIELD(PensionGuaranteed);
    PENSION_FIELD(Rate);
#undef PENSION_FIELD

    // The declared columns that have a key, in their order; the record follows the outcome.
    const docs::ResultValues values = docs::ValuesOf(r, outcome, inflationPercent);
    nlohmann::ordered_json j;
    // A column without a value becomes null among the main columns, but is left out among today's
    // columns.
    auto add = [&](const docs::ResultColumn& c, bool nullWhenEmpty) {
        if (!c.json) return;
        if (c.kind == docs::ResultKind::Outcome) {
            j[c.json] = OutcomeName(outcome);
            // Moved, not copied: the record is empty afterwards, so the walk can meet one Outcome
            // column only.
            j["record"] = std::move(record);
            return;
        }
        if (!docs::HasValue(c, values)) {
            if (nullWhenEmpty) j[c.json] = nullptr;
        } else if (c.kind == docs::ResultKind::Percent) {
            // Stored as an integer, so 4 is written as 4; a double would come out as 4.0.
            j[c.json] = int(c.read(values));
        } else {
            j[c.json] = c.read(values);
        }
    };
    for (const docs::ResultColumn& c : docs::ResultColumns) add(c, true);
    if (inflationPercent)
        for (const docs::ResultColumn& c : docs::TodayColumns) add(c, false);
    return j;
}

}  // namespace pension::cli
