#pragma once
// Table-driven evaluation for CalculatePension. Every value equals, bit for bit,
// the literal evaluation in actuarial.h: powers are the same pow() calls, made
// once and kept in tables, and each sum keeps its own order of addition.
// The tables are built once, on first use, and only read afterwards, so every
// function here may be called from several threads at once.

namespace pension::fast {

// The accumulations of one calculation. The employer's part is always
// survival-weighted; the employee's part is unless employeeIgnoresSurvival.
struct AccumulationInputs {
    int joinAge, stopAge, pensionAge, sex;
    double growth;
    double employeeContribution, employerContribution;
    bool employeeIgnoresSurvival;
    double loading;  // of the reserves; the contribution sums have none
    double rate;
    bool compare;           // also accumulate the reserves at comparisonRate
    double comparisonRate;
};

struct Accumulations {
    // AccumulateContributions at rate 0, loading 0, survival ignored.
    double employeeSum = 0.0, employerSum = 0.0;
    // At `rate` and `loading`, each part with its survival principle.
    double employeeReserve = 0.0, employerReserve = 0.0;
    // The same at `comparisonRate`; left 0 unless `compare`.
    double employeeComparison = 0.0, employerComparison = 0.0;
};

// All accumulations of a calculation in one pass over the months, each survival
// weight divided once. Any arguments the literal evaluation accepts are taken;
// those outside the tables (a loading, rates or growth other than whole percents
// 0..20, ages outside 0 <= joinAge < stopAge <= pensionAge <= 80) go the literal way.
Accumulations Accumulate(const AccumulationInputs& in);

// The six AccumulateContributions calls of actuarial.h that Accumulate stands for.
Accumulations AccumulateLiteral(const AccumulationInputs& in);

// AnnuityFactor; at the annuity rate with startAge 0..100 a table lookup.
double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate);

}  // namespace pension::fast
