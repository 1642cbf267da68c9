#include "engine/fast_actuarial.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/actuarial.h"
#include "engine/tables.h"

namespace pension::fast {

namespace {

constexpr int MaxMonths = 81 * 12;  // longest accumulation stays below this
constexpr int MaxYears = 81;
constexpr std::size_t MaxCachedKeys = 64;  // inputs give at most 22 distinct rates
// Pension ages 35..80, two sexes, life or certain: 184 factors at the annuity rate.
constexpr std::size_t MaxCachedAnnuities = 512;

using Powers = std::array<double, MaxMonths>;

// Cache of pow(base, n) tables keyed by the bits of the base; bounded so that
// arbitrary callers cannot grow it without limit.
template <std::size_t N>
const double* PowerTable(double base, double exponentStep) {
    thread_local std::unordered_map<std::uint64_t, std::unique_ptr<std::array<double, N>>> cache;
    std::uint64_t key = std::bit_cast<std::uint64_t>(base);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second->data();
    if (cache.size() >= MaxCachedKeys) cache.clear();
    auto table = std::make_unique<std::array<double, N>>();
    double q = std::pow(base, exponentStep);
    for (std::size_t n = 0; n < N; ++n) (*table)[n] = std::pow(q, double(n));
    return cache.emplace(key, std::move(table)).first->second->data();
}

// pow((1 + rate)^(1/12), n): the monthly accumulation factors.
const double* MonthlyPowers(double rate) { return PowerTable<MaxMonths>(1.0 + rate, MonthlyExponent); }

// pow(1 + growth, y): the yearly contribution growth; pow(x, 1) == x exactly.
const double* GrowthPowers(double growth) { return PowerTable<MaxYears>(1.0 + growth, 1.0); }

}  // namespace

std::pair<double, double> AccumulatePair(int joinAge, int stopAge, int pensionAge, int sex,
                                         double loading, double rate, double growth, Stream a,
                                         Stream b) {
    const int months = (stopAge - joinAge) * 12;
    const int nmax = pensionAge * 12 - joinAge * 12 - 1;
    const double* P = MonthlyPowers(rate);
    const double* G = GrowthPowers(growth);

    // Survival weight at the end of each paying month. Without survival the
    // weight is exactly 1.0, and A * (1.0 * C) is bit for bit A * C.
    std::array<double, MaxMonths> survival, ones;
    const double* s = SurvivorsColumn(sex) + joinAge * 12 + 1;
    const double L = SurvivorsColumn(sex)[pensionAge * 12];
    if (!a.ignoreSurvival || !b.ignoreSurvival)
        for (int k = 0; k < months; ++k) survival[k] = s[k] / L;
    if (a.ignoreSurvival || b.ignoreSurvival) std::fill_n(ones.begin(), months, 1.0);
    const double* wa = a.ignoreSurvival ? ones.data() : survival.data();
    const double* wb = b.ignoreSurvival ? ones.data() : survival.data();

    // Dividing by 1 + 0.0 leaves every term unchanged, so it is skipped then.
    const double divisor = 1.0 + loading;
    const bool divide = divisor != 1.0;

    double Sa = 0.0, Sb = 0.0;
    for (int y = 0, k = 0; k < months; ++y) {
        const double Ca = G[y] * a.contribution;
        const double Cb = G[y] * b.contribution;
        for (int j = 0; j < 12; ++j, ++k) {
            const double A = P[nmax - k];
            double ta = A * (wa[k] * Ca);
            double tb = A * (wb[k] * Cb);
            if (divide) {
                ta /= divisor;
                tb /= divisor;
            }
            Sa += ta;
            Sb += tb;
        }
    }
    return {Sa, Sb};
}

double AnnuityFactor(int startAge, bool ignoreSurvival, int sex, double rate) {
    using Key = std::tuple<int, bool, int, std::uint64_t>;
    thread_local std::map<Key, double> cache;
    Key key{startAge, ignoreSurvival, sex, std::bit_cast<std::uint64_t>(rate)};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= MaxCachedAnnuities) cache.clear();
    double value = pension::AnnuityFactor(startAge, ignoreSurvival, sex, rate);
    cache.emplace(key, value);
    return value;
}

}  // namespace pension::fast
