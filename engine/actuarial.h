#pragma once
// Accumulation and annuity functions on the monthly grid t = age * 12 + month.
// Contributions fall due at the end of a month, pension payments at its start.
// These are the literal evaluations (every power per term); they are the
// reference that the fast calculation must match bit for bit.

namespace pension {

// Growth of one contribution from the end of (year, month) to pensionAge:
// q^n with q = (1 + rate)^(1/12), n = months from the end of that month.
double AccumulationFactor(int year, int month, int pensionAge, double rate);

// Value at startAge of 1 paid at the start of (year, month):
// q^n with q = (1 + rate)^(-1/12), n = months from startAge.
double DiscountFactor(int year, int month, int startAge, double rate);

// Reserve at pensionAge from monthly contributions paid for ages
// joinAge..stopAge-1, growing by `growth` once a year, at `rate`, each term
// divided by 1 + loading; survival-weighted unless ignoreSurvival.
// Preconditions: ages >= 0, pensionAge and stopAge <= 101 with survival.
double AccumulateContributions(int joinAge, int stopAge, int pensionAge, bool ignoreSurvival,
                               int sex, double loading, double rate, double contribution,
                               double growth);

// Value at startAge of 1 a month paid at the start of every month up to age 100,
// for life (survival-weighted) or certain. 0 for startAge >= 100.
double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate);

}  // namespace pension
