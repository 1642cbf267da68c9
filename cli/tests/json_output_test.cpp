/*
 * Checks the JSON output from the printed pensions down to the bits of single numbers. The worked
 * examples and the refused inputs go through the whole command line. The last test calls
 * CalculatePension and CalculationJson directly, because it needs the record in memory to compare
 * with the numbers parsed back from the text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "cli/json_output.h"
#include "cli_run.h"
#include "engine/pension.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

using nlohmann::json;

TEST(Json, WorkedExamplesGiveTheirPensions) {
    for (const worked::Example* e : worked::All) {
        SCOPED_TRACE(e->what);
        std::vector<std::string> args{"--format", "json"};
        const std::vector<std::string> inputs = worked::CommandLine(e->in);
        args.insert(args.end(), inputs.begin(), inputs.end());
        const test::CliRun r = test::Run(args);
        // Fatal, since parsing the output of a failed run would throw and hide the error text
        // shown here.
        ASSERT_EQ(r.status, 0) << r.err;
        const json j = json::parse(r.out);
        EXPECT_EQ(j["outcome"], "Calculated");
        // Exact equality of doubles, with no tolerance: the printed figure must parse to the very
        // value the example lists.
        EXPECT_EQ(j["EmployeePension"].get<double>(), e->figures.employeePension);
        EXPECT_EQ(j["EmployerPension"].get<double>(), e->figures.employerPension);
        EXPECT_EQ(j["TotalPension"].get<double>(), e->figures.totalPension);
        // Without a comparison the field keeps the fresh record's zero.
        EXPECT_EQ(j["record"]["PensionGuaranteed"].get<double>(),
                  e->figures.pensionGuaranteed.value_or(0));
    }
}

// A refused calculation is still an answer to a well-formed command line, so the status is 0 and a
// caller has to read the outcome member. The cases sit right at the limits: joining at the pension
// age itself, and stopping one year after it.
TEST(Json, ErrorOutcomesHaveNullPensionsAndExitZero) {
    struct Case {
        std::vector<std::string> args;
        const char* outcome;
    } cases[] = {
        {{"--age", "60", "--pension-age", "60"}, "JoinAgeError"},
        {{"--age", "30", "--pension-age", "55", "--stop-age", "56"}, "StopAgeError"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--format", "json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliRun r = test::Run(args);
        EXPECT_EQ(r.status, 0);
        const json j = json::parse(r.out);
        EXPECT_EQ(j["outcome"], c.outcome);
        EXPECT_TRUE(j["EmployeePension"].is_null());
        EXPECT_TRUE(j["EmployerPension"].is_null());
        EXPECT_TRUE(j["TotalPension"].is_null());
        // Takes the value after the first option, so --age must come first in each case. The
        // record keeps the inputs even though the pensions are null.
        EXPECT_EQ(j["record"]["Age"], std::stoi(c.args[1]));
    }
}

TEST(Json, RecordFieldsInOrderAndDoublesParseBackBitIdentical) {
    // This is the required order of the members. A field added to, removed from or moved within
    // the record output has to be changed here too.
    const char* names[] = {
        "Sex", "Variant", "Age", "PensionAge", "StopAge", "Salary", "EmployeeTariff",
        "EmployerTariff", "EmployeeContribution", "EmployerContribution", "EmployeeAnnuity",
        "EmployerAnnuity", "SalaryGrowth", "EmployeeReserve", "EmployerReserve",
        "EmployeeContributionSum", "EmployerContributionSum", "EmployeeReserveGuaranteed",
        "EmployerReserveGuaranteed", "PensionGuaranteed", "Rate"};
    for (int variant = 0; variant < 4; ++variant) {
        for (int rate : {0, 3, 7, 13, 20}) {
            // The inputs vary with both loops so that the 20 records differ. Variant 2 at rate 13,
            // for instance, gives age 25, sex 1, growth 6 and salary 30. The pension age and stop
            // age keep the defaults of CalcInputs.
            CalcInputs in;
            in.Age = 23 + variant;
            in.SexItem = rate % 2;
            in.VariantItem = variant;
            in.GrowthPercent = rate / 2;
            in.SalaryThousands = 17 + rate;
            in.GuaranteedRateChosen = false;
            in.RatePercent = rate;
            // Starts from zero, so a field the calculation leaves alone still has a defined value
            // to compare.
            TCalcRecord r{};
            const CalcOutcome outcome = CalculatePension(in, r);
            // ordered_json keeps members as written, while plain json sorts them by name and would
            // defeat the order check below.
            const auto j = nlohmann::ordered_json::parse(CalculationJson(r, outcome).dump());
            const auto& rec = j["record"];
            // Fatal, because the loop uses the same index for names and would run past its end if
            // the record had more members.
            ASSERT_EQ(rec.size(), std::size(names));
            std::size_t i = 0;
            for (auto it = rec.begin(); it != rec.end(); ++it, ++i) EXPECT_EQ(it.key(), names[i]);
            EXPECT_EQ(rec["Sex"].get<std::int32_t>(), r.Sex);
            EXPECT_EQ(rec["StopAge"].get<std::int32_t>(), r.StopAge);
            // Compares bit patterns, because == would accept -0.0 for 0.0. A number printed with
            // too few digits to restore the double fails here as well.
            auto same = [&](const char* name, double v) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(rec[name].get<double>()),
                          std::bit_cast<std::uint64_t>(v))
                    << name << " variant " << variant << " rate " << rate;
            };
            same("Salary", r.Salary);
            same("EmployeeTariff", r.EmployeeTariff);
            same("EmployerTariff", r.EmployerTariff);
            same("EmployeeContribution", r.EmployeeContribution);
            same("EmployerContribution", r.EmployerContribution);
            same("EmployeeAnnuity", r.EmployeeAnnuity);
            same("EmployerAnnuity", r.EmployerAnnuity);
            same("SalaryGrowth", r.SalaryGrowth);
            same("EmployeeReserve", r.EmployeeReserve);
            same("EmployerReserve", r.EmployerReserve);
            same("EmployeeContributionSum", r.EmployeeContributionSum);
            same("EmployerContributionSum", r.EmployerContributionSum);
            same("EmployeeReserveGuaranteed", r.EmployeeReserveGuaranteed);
            same("EmployerReserveGuaranteed", r.EmployerReserveGuaranteed);
            same("PensionGuaranteed", r.PensionGuaranteed);
            same("Rate", r.Rate);
        }
    }
}

}  // namespace
}  // namespace pension::cli
