/*
 * Builds the JSON object of one calculation: the outcome's name, the record as it stands and the
 * pensions derived from it. The record is written whatever the outcome, while pensions are
 * computed only for a completed calculation. The function keeps no state and leaves turning the
 * object into text to its caller.
 */
#include "cli/json_output.h"

#include "engine/todays_roubles.h"

namespace pension::cli {

nlohmann::ordered_json CalculationJson(const TCalcRecord& r, CalcOutcome outcome,
                                       std::optional<int> inflationPercent) {
    nlohmann::ordered_json record;
// The key is made from the member's own name, so the two cannot drift apart. Ordered JSON keeps
// insertion order, which makes the order of these lines the order of the output.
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

    const bool done = outcome == CalcOutcome::Calculated;
    nlohmann::ordered_json j;
    j["outcome"] = OutcomeName(outcome);
    j["record"] = std::move(record);
    // The number is wrapped because a double and nullptr have no common type for the conditional.
    j["EmployeePension"] = done ? nlohmann::ordered_json(EmployeePension(r)) : nullptr;
    j["EmployerPension"] = done ? nlohmann::ordered_json(EmployerPension(r)) : nullptr;
    j["TotalPension"] = done ? nlohmann::ordered_json(TotalPension(r)) : nullptr;
    if (inflationPercent) {
        // The inflation is written even without a result; the amounts in today's roubles are then
        // absent, not null.
        j["Inflation"] = *inflationPercent;
        if (done) {
            const TodaysPensions today = TodaysPensionsOf(r, *inflationPercent);
            j["EmployeePensionToday"] = today.Employee;
            j["EmployerPensionToday"] = today.Employer;
            j["TotalPensionToday"] = today.Total;
        }
    }
    return j;
}

}  // namespace pension::cli
