#include "engine/fast_actuarial.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/actuarial.h"
#include "engine/tables.h"

namespace pension::fast {

namespace {

// Rates and growth come from whole percents 0..20; each has a row of powers.
constexpr int TabledPercents = 21;
constexpr int MaxMonths = 80 * 12;  // months from joining (>= 0) to a pension age <= 80
constexpr int MaxYears = 80;
constexpr int AnnuityAges = 101;    // start ages 0..100
constexpr int AnnuityMonths = 100 * 12;

// The row of `value` when it is the double k * 0.01 of a whole percent k in
// 0..20, the very value whose powers the row holds; otherwise -1.
int PercentRow(double value) {
    if (!(value >= 0.0 && value <= 0.2)) return -1;
    const int k = int(std::lround(value * 100.0));
    return k * 0.01 == value ? k : -1;
}

// monthly[n] = ((1 + k%)^(1/12))^n, the AccumulationFactor of n months;
// yearly[y] = (1 + k%)^y, the growth of a contribution after y years.
struct PowerRow {
    double monthly[MaxMonths];
    double yearly[MaxYears];
};

// A row is built when its percent is first asked for: one calculation needs
// two or three of the 21, and building all would cost it more than it saves.
const PowerRow& Powers(int k) {
    static PowerRow rows[TabledPercents];
    static std::once_flag built[TabledPercents];  // initialisation is thread-safe
    std::call_once(built[k], [k] {
        PowerRow& row = rows[k];
        const double b = 1.0 + k * 0.01;
        const double q = std::pow(b, MonthlyExponent);
        for (int n = 0; n < MaxMonths; ++n) row.monthly[n] = std::pow(q, double(n));
        for (int y = 0; y < MaxYears; ++y) row.yearly[y] = std::pow(b, double(y));
    });
    return rows[k];
}

// DiscountFactor of n months at the annuity rate.
struct Discounts {
    std::array<double, AnnuityMonths> of;

    Discounts() {
        const double q = std::pow(1.0 + AnnuityRate, -MonthlyExponent);
        for (int n = 0; n < AnnuityMonths; ++n) of[n] = std::pow(q, double(n));
    }
};

// The annuity factors from a start age for one sex, {life, certain}, each built
// when first asked for, like the power rows.
const std::array<double, 2>& Annuities(int age, int sex) {
    static std::array<double, 2> factors[AnnuityAges][2];
    static std::once_flag built[AnnuityAges][2];
    std::call_once(built[age][sex - 1], [age, sex] {
        static const Discounts discount;  // initialisation is thread-safe
        const double* survivors = SurvivorsColumn(sex);
        const double L = survivors[age * 12];
        double life = 0.0, certain = 0.0;
        for (int t = age * 12; t < AnnuityMonths; ++t) {
            const double D = discount.of[t - age * 12];
            certain += D;
            life += D * (survivors[t] / L);
        }
        factors[age][sex - 1] = {life, certain};
    });
    return factors[age][sex - 1];
}

// Two lanes, employee and employer. Each lane is rounded exactly as the
// scalar operation would be, so pairing the parts changes no bit.
typedef double Pair __attribute__((vector_size(16)));

struct Pass {
    const double* survivors;  // survivors[k]: at the end of paying month k
    double L;                 // survivors at the pension age
    const double* powers;     // AccumulationFactor at the rate, by months to go
    const double* comparisonPowers;
    const double* yearly;     // contribution growth by years since joining
    int years, nmax;          // nmax: months to go from the end of the first month
    Pair contribution;        // first-year monthly contributions
};

// The months in increasing order; every sum adds its terms in that order.
template <bool EmployeeSurvival, bool Compare>
Accumulations Run(const Pass& p) {
    Pair sums{}, reserves{}, comparison{};
    const double* A = p.powers + p.nmax;  // A[-k]: factor of month k
    const double* B = p.comparisonPowers + p.nmax;
    for (int y = 0, k = 0; y < p.years; ++y) {
        const Pair C = p.yearly[y] * p.contribution;
        for (int j = 0; j < 12; j += 2, k += 2) {
            Pair s;
            std::memcpy(&s, p.survivors + k, sizeof s);
            const Pair w = s / p.L;  // the weights of two months in one division
            for (int m = 0; m < 2; ++m) {
                // Without survival the employee's weight is 1.0: 1.0 * C is C exactly.
                const Pair x = (EmployeeSurvival ? Pair{w[m], w[m]} : Pair{1.0, w[m]}) * C;
                reserves += A[-(k + m)] * x;
                if constexpr (Compare) comparison += B[-(k + m)] * x;
                // At rate 0 every factor is 1.0: the term is C.
                sums += C;
            }
        }
    }
    Accumulations out{sums[0], sums[1], reserves[0], reserves[1]};
    if constexpr (Compare) {
        out.employeeComparison = comparison[0];
        out.employerComparison = comparison[1];
    }
    return out;
}

using Runner = Accumulations (*)(const Pass&);

// The instance of Run for run-time flags, fixed left to right.
template <bool... Fixed, class... Rest>
Runner Choose(bool flag, Rest... rest) {
    if constexpr (sizeof...(Rest) == 0)
        return flag ? &Run<Fixed..., true> : &Run<Fixed..., false>;
    else
        return flag ? Choose<Fixed..., true>(rest...) : Choose<Fixed..., false>(rest...);
}

}  // namespace

Accumulations Accumulate(const AccumulationInputs& in) {
    const int rateRow = PercentRow(in.rate);
    const int growthRow = PercentRow(in.growth);
    const int comparisonRow = in.compare ? PercentRow(in.comparisonRate) : rateRow;
    // The scheme's reserves carry no loading; the literal way takes any other.
    const bool tabled = in.loading == 0.0 && rateRow >= 0 && growthRow >= 0 && comparisonRow >= 0 &&
                        0 <= in.joinAge && in.joinAge < in.stopAge &&
                        in.stopAge <= in.pensionAge && in.pensionAge * 12 <= MaxMonths;
    if (!tabled) return AccumulateLiteral(in);

    const double* survivors = SurvivorsColumn(in.sex);
    const Pass pass{survivors + in.joinAge * 12 + 1,
                    survivors[in.pensionAge * 12],
                    Powers(rateRow).monthly,
                    Powers(comparisonRow).monthly,
                    Powers(growthRow).yearly,
                    in.stopAge - in.joinAge,
                    in.pensionAge * 12 - in.joinAge * 12 - 1,
                    Pair{in.employeeContribution, in.employerContribution}};
    return Choose(!in.employeeIgnoresSurvival, in.compare)(pass);
}

Accumulations AccumulateLiteral(const AccumulationInputs& in) {
    auto run = [&](bool ignoreSurvival, double loading, double rate, double contribution) {
        return AccumulateContributions(in.joinAge, in.stopAge, in.pensionAge, ignoreSurvival,
                                       in.sex, loading, rate, contribution, in.growth);
    };
    Accumulations out;
    out.employeeSum = run(true, 0.0, 0.0, in.employeeContribution);
    out.employerSum = run(true, 0.0, 0.0, in.employerContribution);
    out.employeeReserve =
        run(in.employeeIgnoresSurvival, in.loading, in.rate, in.employeeContribution);
    out.employerReserve = run(false, in.loading, in.rate, in.employerContribution);
    if (in.compare) {
        out.employeeComparison = run(in.employeeIgnoresSurvival, in.loading, in.comparisonRate,
                                     in.employeeContribution);
        out.employerComparison =
            run(false, in.loading, in.comparisonRate, in.employerContribution);
    }
    return out;
}

double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate) {
    if (rate != AnnuityRate || startAge < 0 || startAge >= AnnuityAges)
        return pension::AnnuityFactor(startAge, ignoreSurvival, sex, rate);
    return Annuities(startAge, sex == 1 ? 1 : 2)[ignoreSurvival ? 1 : 0];
}

}  // namespace pension::fast
