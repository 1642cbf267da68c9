// What only the tests call, bound into the module they load (pension_module)
// and not into the page's: the batch's reading of one row, against the touchstone.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "docs/batch_names.h"
#include "engine/inputs.h"
#include "engine/pension.h"

using emscripten::val;
using namespace pension;

namespace {

// The inputs from texts as the batch reads them (an absent or
// empty text takes its default), and the record of one fresh calculation.
val Resolve(val texts) {
    std::vector<std::string> held;
    held.reserve(std::size(docs::InputColumns));  // the views point into it
    InputTexts t;
    for (const docs::InputColumn& c : docs::InputColumns) {
        const val v = texts[c.column];
        if (v.isUndefined() || v.as<std::string>().empty()) continue;
        t[c.field] = held.emplace_back(v.as<std::string>());
    }
    CalcInputs in;
    InputError error;
    val result = val::object();
    if (!ResolveInputs(t, in, error)) {
        result.set("error", error.why);
        return result;
    }
    TCalcRecord r{};
    const CalcOutcome outcome = CalculatePension(in, r);
    result.set("outcome", std::string(docs::OutcomeName(outcome)));
    const std::pair<const char*, double> amounts[] = {
        {"EmployeeTariff", r.EmployeeTariff},
        {"EmployerTariff", r.EmployerTariff},
        {"EmployeeContribution", r.EmployeeContribution},
        {"EmployerContribution", r.EmployerContribution},
        {"EmployeeContributionSum", r.EmployeeContributionSum},
        {"EmployerContributionSum", r.EmployerContributionSum},
        {"EmployeeReserve", r.EmployeeReserve},
        {"EmployerReserve", r.EmployerReserve},
        {"EmployeeAnnuity", r.EmployeeAnnuity},
        {"EmployerAnnuity", r.EmployerAnnuity}};
    for (const auto& [name, value] : amounts) result.set(name, value);
    if (outcome == CalcOutcome::Calculated) {
        result.set("EmployeePension", EmployeePension(r));
        result.set("EmployerPension", EmployerPension(r));
        result.set("TotalPension", TotalPension(r));
        if (GuaranteedComparisonMade(r)) result.set("PensionGuaranteed", r.PensionGuaranteed);
    }
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(pension_tests) {
    emscripten::function("resolve", &Resolve);
}
