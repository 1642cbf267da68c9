/*
 * Appends numbers to the output rows, reusing ready text where it can. The first call for tariffs
 * or annuities builds one shared table of texts, which is only read afterwards. Each later call
 * looks up the entry for the record's sex, variant and age, and Append uses it only if its value
 * matches the record's; otherwise AppendAmount formats the number.
 */
#include "cli/amount_text.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "engine/fast_actuarial.h"
#include "engine/inputs.h"
#include "engine/tables.h"

namespace pension::cli {
namespace {

// The value stays beside its characters so that Append can check the match. The shortest form of a
// double takes at most 24 characters, so 31 are enough, and there is no terminating zero: size
// gives the length.
struct Text {
    double value = 0.0;
    unsigned char size = 0;
    char chars[31] = {};

    explicit Text(double v = 0.0) : value(v) {
        size = static_cast<unsigned char>(std::to_chars(chars, chars + sizeof chars, v).ptr - chars);
    }
};

// Annuity texts are indexed by the age itself, so entries below PensionAgeRange.lo exist but are
// never filled; the range check in AppendAnnuities keeps them from being used.
constexpr int Ages = PensionAgeRange.hi + 1;

struct Texts {
    Text employeeTariff[2][4][TariffAges];  // [sex - 1][variant][age - TariffMinAge]
    Text employerTariff[2][TariffAges];
    Text annuity[2][2][Ages];  // [sex - 1][certain][pension age]

    Texts() {
        for (int sex = 1; sex <= 2; ++sex) {
            for (int age = TariffMinAge; age <= TariffMaxAge; ++age) {
                for (int variant = 0; variant < 4; ++variant)
                    employeeTariff[sex - 1][variant][age - TariffMinAge] =
                        Text(EmployeeRate(sex, variant, age));
                employerTariff[sex - 1][age - TariffMinAge] = Text(EmployerRate(sex, age));
            }
            for (int certain = 0; certain < 2; ++certain)
                for (int age = PensionAgeRange.lo; age < Ages; ++age)
                    annuity[sex - 1][certain][age] =
                        Text(fast::AnnuityFactor(age, certain, sex, AnnuityRate));
        }
    }
};

const Texts& Table() {
    static const Texts texts;  // built once; initialisation is thread-safe
    return texts;
}

// The made text when `text` is `v`'s own, bit for bit; otherwise a fresh one.
void Append(std::string& out, const Text* text, double v) {
    // Comparing bits rather than using == keeps 0.0 and -0.0 apart, which are equal but have
    // different texts.
    if (text && std::bit_cast<std::uint64_t>(text->value) == std::bit_cast<std::uint64_t>(v))
        out.append(text->chars, text->size);
    else
        AppendAmount(out, v);
}

bool KnownSex(const TCalcRecord& r) { return r.Sex == 1 || r.Sex == 2; }

}  // namespace

void AppendAmount(std::string& out, double v) {
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendTariffs(std::string& out, const TCalcRecord& r) {
    const bool known = KnownSex(r) && r.Age >= TariffMinAge && r.Age <= TariffMaxAge;
    const bool knownVariant = known && r.Variant >= 0 && r.Variant < 4;
    const Texts& t = Table();
    // These may be out of range for an unknown record; they are used as indexes only after the
    // checks above have passed.
    const int sex = r.Sex - 1, age = r.Age - TariffMinAge;
    Append(out, knownVariant ? &t.employeeTariff[sex][r.Variant][age] : nullptr, r.EmployeeTariff);
    out += ',';
    Append(out, known ? &t.employerTariff[sex][age] : nullptr, r.EmployerTariff);
}

void AppendAnnuities(std::string& out, const TCalcRecord& r) {
    const bool known = KnownSex(r) && r.PensionAge >= PensionAgeRange.lo && r.PensionAge < Ages;
    const Texts& t = Table();
    const int sex = r.Sex - 1;
    // Variants 2 and 3 select the second set of employee factors. The employer's factor is looked
    // up in the first set whatever the variant.
    const bool certain = r.Variant == 2 || r.Variant == 3;
    Append(out, known ? &t.annuity[sex][certain][r.PensionAge] : nullptr, r.EmployeeAnnuity);
    out += ',';
    Append(out, known ? &t.annuity[sex][false][r.PensionAge] : nullptr, r.EmployerAnnuity);
}

}  // namespace pension::cli
