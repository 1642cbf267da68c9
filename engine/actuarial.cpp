/*
 * Evaluates reserves and annuities by summing month by month. The two factor functions move one
 * payment in time; the two sums call them for each month and, unless told otherwise, weight the
 * term by survivors relative to the pension or start age.
 */
#include "engine/actuarial.h"

#include <cmath>

#include "engine/tables.h"

namespace pension {

double AccumulationFactor(int year, int month, int pensionAge, double rate) {
    // The last month before pension earns nothing: age 59, month 11, pension at 60 gives 720 - 708
    // - 11 - 1 = 0.
    double n = pensionAge * 12 - year * 12 - month - 1;
    double b = 1.0 + rate;
    double q = std::pow(b, MonthlyExponent);
    return std::pow(q, n);
}

double DiscountFactor(int year, int month, int startAge, double rate) {
    double n = year * 12 + month - startAge * 12;
    double b = 1.0 + rate;
    double q = std::pow(b, -MonthlyExponent);
    return std::pow(q, n);
}

double AccumulateContributions(int joinAge, int stopAge, int pensionAge, bool ignoreSurvival,
                               int sex, double loading, double rate, double contribution,
                               double growth) {
    double L = ignoreSurvival ? 0.0 : Survivors(pensionAge * 12, sex);
    double g = 1.0 + growth;
    double S = 0.0;
    for (int i = joinAge; i < stopAge; ++i) {
        double C = std::pow(g, double(i - joinAge)) * contribution;
        for (int j = 0; j < 12; ++j) {
            double A = AccumulationFactor(i, j, pensionAge, rate);
            // Keep grouping and per-term division: rearranging can change the last bits.
            double term = ignoreSurvival ? A * C : A * ((Survivors(i * 12 + j + 1, sex) / L) * C);
            S += term / (1.0 + loading);
        }
    }
    return S;
}

double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate) {
    double L = ignoreSurvival ? 0.0 : Survivors(startAge * 12, sex);
    double S = 0.0;
    for (int i = startAge; i < 100; ++i) {
        for (int j = 0; j < 12; ++j) {
            double D = DiscountFactor(i, j, startAge, rate);
            // No + 1 here, as payments fall at the month's start.
            S += ignoreSurvival ? D : D * (Survivors(i * 12 + j, sex) / L);
        }
    }
    return S;
}

}  // namespace pension
