#pragma once
// Table-driven evaluation for CalculatePension. Every value equals, bit for bit,
// the literal evaluation in actuarial.h: powers are the same pow() calls, made
// once and reused, and each sum keeps its order of addition.

#include <utility>

namespace pension::fast {

// One contribution stream of an accumulation: its survival flag and its
// first-year monthly contribution.
struct Stream {
    bool ignoreSurvival;
    double contribution;
};

// AccumulateContributions for two streams that share every other argument,
// evaluated in one pass. Requires joinAge < stopAge <= pensionAge <= 80.
std::pair<double, double> AccumulatePair(int joinAge, int stopAge, int pensionAge, int sex,
                                         double loading, double rate, double growth, Stream a,
                                         Stream b);

// AnnuityFactor, remembered per argument set.
double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate);

}  // namespace pension::fast
