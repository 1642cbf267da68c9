// The fast calculation against the plain one: any inputs within the window's
// ranges give the same record, bit for bit, and the same outcome.

#include <bit>
#include <cstdint>
#include <string>

#include "engine/pension.h"
#include "fuzz/bytes.h"
#include "fuzz/check.h"

using namespace pension;

// The order of the draws gives each input byte its meaning: moving one changes what saved corpus
// files test. An input that ends early gives zeros, so each remaining range yields its lowest
// value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    CalcInputs in;
    in.Age = bytes.In(AgeRange);
    in.SalaryThousands = bytes.In(SalaryRange);
    in.GrowthPercent = bytes.In(GrowthRange);
    in.PensionAge = bytes.In(PensionAgeRange);
    in.StopAge = bytes.In(StopAgeRange);
    in.GuaranteedRateChosen = bytes.Byte() & 1;
    in.RatePercent = bytes.In(RateRange);
    in.SexItem = bytes.Byte() % 3;                  // any item other than 0 is female
    // One step past either end of the range, to reach the path for an unknown variant.
    in.VariantItem = bytes.In({-1, VariantRange.hi + 1});  // outside: the variant stays
    // A record that held an earlier calculation: what this one does not reach stays.
    TCalcRecord fast{.Variant = bytes.In(VariantRange), .Salary = 1.5, .PensionGuaranteed = 7};
    // Both runs start from equal records. The odd values 1.5 and 7 would show a field that one
    // calculation writes and the other leaves.
    TCalcRecord plain = fast;
    fuzz::Check(CalculatePension(in, fast) == CalculatePensionPlain(in, plain), "same outcome");

    // Compares bits because == takes 0.0 and -0.0 as equal and a NaN as unequal to itself.
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    fuzz::Check(fast.Sex == plain.Sex && fast.Variant == plain.Variant && fast.Age == plain.Age &&
                    fast.PensionAge == plain.PensionAge && fast.StopAge == plain.StopAge,
                "same whole fields");
    // Member pointers let one loop compare the fields of both records, and the name tells in the
    // message which one differed.
    const struct {
        const char* name;
        double TCalcRecord::*field;
    } amounts[] = {
        {"Salary", &TCalcRecord::Salary},
        {"EmployeeTariff", &TCalcRecord::EmployeeTariff},
        {"EmployerTariff", &TCalcRecord::EmployerTariff},
        {"EmployeeContribution", &TCalcRecord::EmployeeContribution},
        {"EmployerContribution", &TCalcRecord::EmployerContribution},
        {"EmployeeAnnuity", &TCalcRecord::EmployeeAnnuity},
        {"EmployerAnnuity", &TCalcRecord::EmployerAnnuity},
        {"SalaryGrowth", &TCalcRecord::SalaryGrowth},
        {"EmployeeReserve", &TCalcRecord::EmployeeReserve},
        {"EmployerReserve", &TCalcRecord::EmployerReserve},
        {"EmployeeContributionSum", &TCalcRecord::EmployeeContributionSum},
        {"EmployerContributionSum", &TCalcRecord::EmployerContributionSum},
        {"EmployeeReserveGuaranteed", &TCalcRecord::EmployeeReserveGuaranteed},
        {"EmployerReserveGuaranteed", &TCalcRecord::EmployerReserveGuaranteed},
        {"PensionGuaranteed", &TCalcRecord::PensionGuaranteed},
        {"Rate", &TCalcRecord::Rate},
    };
    // Ties the list to the record: 24 bytes and 16 amounts of 8 make 152, so a double added to the
    // record without a line above stops the build.
    static_assert(sizeof(TCalcRecord) == 6 * sizeof(std::int32_t) + std::size(amounts) * sizeof(double),
                  "every field of the record is compared");
    for (const auto& a : amounts)
        fuzz::Check(same(fast.*a.field, plain.*a.field), std::string("same ") + a.name);
    return 0;
}
