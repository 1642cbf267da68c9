/*
 * Derives pension parts and report conditions from a filled record, computing them anew on each
 * call.
 */
#include "engine/calc_record.h"

#include <cmath>

#include "engine/tables.h"

namespace pension {

double EmployeePension(const TCalcRecord& r) {
    return std::floor(r.EmployeeReserve / r.EmployeeAnnuity);
}

double EmployerPension(const TCalcRecord& r) {
    return std::floor(r.EmployerReserve / r.EmployerAnnuity);
}

double TotalPension(const TCalcRecord& r) { return EmployeePension(r) + EmployerPension(r); }

bool SalaryGrowthModelled(const TCalcRecord& r) { return r.SalaryGrowth != 0.0; }

bool GuaranteedComparisonMade(const TCalcRecord& r) { return r.Rate != GuaranteedRate; }

// Joining at 50 and stopping at 54 gives 4, which is short; stopping at 55 gives 5, which is not.
bool ShortContributionPeriod(const TCalcRecord& r) { return r.StopAge - r.Age < 5; }

}  // namespace pension
