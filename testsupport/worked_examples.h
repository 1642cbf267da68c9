/*
 * Pairs engine inputs with the figures expected from them, as compile-time constants, and declares
 * helpers that run such inputs or write them as text. Tariffs, contributions, sums, reserves and
 * annuities are strings, to be compared with printed digits; the pensions are plain numbers. A
 * test can take one example by name or loop over All.
 */
#pragma once
// The calculator's published worked examples, inputs and figures, for every test.

#include <optional>
#include <string>
#include <vector>

#include "engine/pension.h"

namespace worked {

// The published figures, in the digits that printf writes for them.
struct Figures {
    // Seventeen digits show the single-precision value behind the tariff: 6.2 reads
    // 6.1999998092651367.
    const char* employeeTariff;  // as read, "%.17g"
    const char* employerTariff;
    // Salary in roubles times the tariff in percent: 40000 × 6.2 % = 2480.00 in Savings.
    const char* employeeContribution;  // "%.2f"
    const char* employerContribution;
    // Twelve contributions for each paying year: 980.00 × 12 × 4 = 47040.00 in ShortPeriod, where
    // the salary does not grow.
    const char* employeeSum;
    const char* employerSum;
    const char* employeeReserve;
    const char* employerReserve;
    const char* employeeAnnuity;  // "%.6f"
    const char* employerAnnuity;
    // In these examples a pension is the reserve divided by the annuity, with the fraction
    // dropped: 192652.88 / 109.096673 is about 1765.9 and gives 1765.
    double employeePension;
    double employerPension;
    // Adds the two pensions after their fractions are dropped: StartUp has 1765 + 1765 = 3530,
    // where adding the full quotients first would give 3531.
    double totalPension;
    std::optional<double> pensionGuaranteed;  // empty: no comparison is made
    // Reserves behind pensionGuaranteed. Divided by the same annuities, those of Savings give 8595
    // and 8305, together 16900. They stay null where not given, so check before use.
    const char* employeeGuaranteed = nullptr;  // "%.2f", where published
    const char* employerGuaranteed = nullptr;
};

// The examples below use designated initialisers, which must follow the order of declaration, so
// moving a member here or in Figures stops them compiling.
struct Example {
    const char* what;
    pension::CalcInputs in;
    Figures figures;
};

// The input window's start-up values.
inline constexpr Example StartUp{
    .what = "start-up values: 30, salary 15, 60/60, guaranteed rate, male, insurance",
    .in = {},
    .figures = {.employeeTariff = "1.2000000476837158",
                .employerTariff = "1.2000000476837158",
                .employeeContribution = "180.00",
                .employerContribution = "180.00",
                .employeeSum = "64800.00",
                .employerSum = "64800.00",
                .employeeReserve = "192652.88",
                .employerReserve = "192652.88",
                .employeeAnnuity = "109.096673",
                .employerAnnuity = "109.096673",
                .employeePension = 1765,
                .employerPension = 1765,
                .totalPension = 3530,
                .pensionGuaranteed = std::nullopt},
};

// Salary growth compounds yearly over 25 paying years: 2480.00 × 12 × 47.7271 is about 1420358,
// against 744000 without growth.
inline constexpr Example Savings{
    .what = "30, salary 40, growth 5 %, 55/55, rate 10 %, female, savings",
    .in = {.Age = 30, .SalaryThousands = 40, .GrowthPercent = 5, .PensionAge = 55,
           .StopAge = 55, .GuaranteedRateChosen = false, .RatePercent = 10, .SexItem = 1,
           .VariantItem = 2},
    .figures = {.employeeTariff = "6.1999998092651367",
                .employerTariff = "3.7000000476837158",
                .employeeContribution = "2480.00",
                .employerContribution = "1480.00",
                .employeeSum = "1420358.42",
                .employerSum = "847633.29",
                .employeeReserve = "4632953.25",
                .employerReserve = "2986583.30",
                .employeeAnnuity = "253.995407",
                .employerAnnuity = "167.545186",
                .employeePension = 18240,
                .employerPension = 17825,
                .totalPension = 36065,
                .pensionGuaranteed = 16900,
                .employeeGuaranteed = "2183296.43",
                .employerGuaranteed = "1391625.42"},
};

// A user rate of 4 % is the guaranteed one: no comparison; four paying years.
inline constexpr Example ShortPeriod{
    .what = "50, salary 20, 54/54, rate 4 % as other, male, savings-insurance",
    .in = {.Age = 50, .SalaryThousands = 20, .GrowthPercent = 0, .PensionAge = 54,
           .StopAge = 54, .GuaranteedRateChosen = false, .RatePercent = 4, .SexItem = 0,
           .VariantItem = 1},
    .figures = {.employeeTariff = "4.9000000953674316",
                .employerTariff = "3.5999999046325684",
                .employeeContribution = "980.00",
                .employerContribution = "720.00",
                .employeeSum = "47040.00",
                .employerSum = "34560.00",
                .employeeReserve = "50847.47",
                .employerReserve = "39569.97",
                .employeeAnnuity = "128.668645",
                .employerAnnuity = "128.668645",
                .employeePension = 395,
                .employerPension = 307,
                .totalPension = 702,
                .pensionGuaranteed = std::nullopt},
};

// Contributions run for five years, although the pension starts at 60: 2370.00 × 12 × 5.30914, the
// factor for five years at 3 % growth, gives 150991.82.
inline constexpr Example EarlyStop{
    .what = "45, salary 30, growth 3 %, pension at 60, stop at 50, rate 7 %, male, "
            "insurance-savings",
    .in = {.Age = 45, .SalaryThousands = 30, .GrowthPercent = 3, .PensionAge = 60,
           .StopAge = 50, .GuaranteedRateChosen = false, .RatePercent = 7, .SexItem = 0,
           .VariantItem = 3},
    .figures = {.employeeTariff = "7.9000000953674316",
                .employerTariff = "3.5999999046325684",
                .employeeContribution = "2370.00",
                .employerContribution = "1080.00",
                .employeeSum = "150991.82",
                .employerSum = "68806.40",
                .employeeReserve = "512261.80",
                .employerReserve = "233435.75",
                .employeeAnnuity = "242.628573",
                .employerAnnuity = "109.096673",
                .employeePension = 2111,
                .employerPension = 2139,
                .totalPension = 4250,
                .pensionGuaranteed = 2974},
};

// A new example takes part in loops over this array only once its address is added here.
inline constexpr const Example* All[] = {&StartUp, &Savings, &ShortPeriod, &EarlyStop};

// The outcome stands beside the record so that a test can check it before reading the figures.
struct Calculation {
    pension::TCalcRecord record;
    pension::CalcOutcome outcome;
};

// The calculation on a fresh record.
Calculation Run(const pension::CalcInputs& in);

// The inputs as pension-calc's options, every one given.
std::vector<std::string> CommandLine(const pension::CalcInputs& in);

// The inputs as a row of pension-calc's batch input, without its line end.
std::string CsvRow(const pension::CalcInputs& in);

}  // namespace worked
