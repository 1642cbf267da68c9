#pragma once
// The calculation record: the inputs of a calculation and every amount it computed.

#include <cstdint>

namespace pension {

struct TCalcRecord {
    std::int32_t Sex = 0;         // 1 male, 2 female
    std::int32_t Variant = 0;     // 0 insurance .. 3 insurance-savings
    std::int32_t Age = 0;         // age at joining, years
    std::int32_t PensionAge = 0;  // years
    std::int32_t StopAge = 0;     // contributions paid up to, not including, this age
    double Salary = 0.0;          // roubles a month in the first year
    double EmployeeTariff = 0.0;  // percent of salary, single precision widened
    double EmployerTariff = 0.0;
    double EmployeeContribution = 0.0;  // roubles a month in the first year
    double EmployerContribution = 0.0;
    double EmployeeAnnuity = 0.0;  // roubles of reserve per rouble of monthly pension
    double EmployerAnnuity = 0.0;
    double SalaryGrowth = 0.0;     // yearly fraction
    double EmployeeReserve = 0.0;  // at PensionAge, at Rate
    double EmployerReserve = 0.0;
    double EmployeeContributionSum = 0.0;  // without interest
    double EmployerContributionSum = 0.0;
    double EmployeeReserveGuaranteed = 0.0;  // at GuaranteedRate
    double EmployerReserveGuaranteed = 0.0;
    double PensionGuaranteed = 0.0;  // whole roubles
    double Rate = 0.0;               // yearly fraction
};

enum class CalcOutcome { Calculated, JoinAgeError, StopAgeError };

// Whole-rouble monthly pension parts, floors of reserve / annuity factor.
// Defined only after an outcome of Calculated (the factors are then positive).
double EmployeePension(const TCalcRecord& r);
double EmployerPension(const TCalcRecord& r);
// Sum of the two floored parts, never the floor of the summed quotients.
double TotalPension(const TCalcRecord& r);

// Conditions the reports test after Calculated.
bool SalaryGrowthModelled(const TCalcRecord& r);
bool GuaranteedComparisonMade(const TCalcRecord& r);
bool ShortContributionPeriod(const TCalcRecord& r);

}  // namespace pension
