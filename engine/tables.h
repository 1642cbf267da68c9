#pragma once
// Built-in actuarial data: monthly survivors, contribution rates and fixed rates.

namespace pension {

inline constexpr int SurvivalRecords = 1213;  // t = age * 12 + month, ages 0..100 plus age 101 month 0
inline constexpr int TariffMinAge = 14;
inline constexpr int TariffMaxAge = 83;
inline constexpr int TariffAges = TariffMaxAge - TariffMinAge + 1;

// Survivors of `sex` (1 male, 2 female) at month index t (0..1212).
double Survivors(int t, int sex);
// The survivors column of `sex`, indexed by t, for hot loops. The columns are
// generated once from the yearly values by geometric interpolation rounded to 0.01.
const double* SurvivorsColumn(int sex);

// Eight arrays of 70 single-precision rates, k = 2 * variant + (sex - 1),
// element = age at joining - 14.
extern const float TariffTable[8][TariffAges];

// Employee rate for sex, variant 0..3 and age at joining 14..83, widened to double.
double EmployeeRate(int sex, int variant, int age);
// Employer (parity) rate: always the insurance array of that sex.
double EmployerRate(int sex, int age);

inline constexpr double AnnuityRate = 0.04;
inline constexpr double RiskLoading = 0.0;
inline constexpr double GuaranteedRate = 0.04;
inline constexpr double MonthlyExponent = 1.0 / 12.0;

}  // namespace pension
