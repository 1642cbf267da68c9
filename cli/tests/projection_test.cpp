/*
 * Runs the program with --projection and checks what it prints against ProjectPension, called
 * directly with the same inputs. With turns a worked example's CalcInputs into command line
 * options, so the run and the direct call start from one set of figures. CSV, JSON and text output
 * are read back and compared row by row or by position. The last two tests cover inputs that the
 * calculation rejects, where the plain run serves as the expected result, and option combinations
 * that end with status 2.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>

#include "cli/json_output.h"
#include "cli_run.h"
#include "engine/projection.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

// The options under test come first and those spelling out the inputs follow; the vector is taken
// by value so that it can be extended and returned.
std::vector<std::string> With(std::vector<std::string> a, const CalcInputs& in) {
    const auto options = worked::CommandLine(in);
    a.insert(a.end(), options.begin(), options.end());
    return a;
}

// Splits at each comma and knows nothing of quotes, so it suits output whose cells hold no comma.
// An empty cell at the end of a line is dropped by getline, which would show as a wrong cell
// count.
std::vector<std::vector<std::string>> CsvLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) {
        auto& fields = lines.emplace_back();
        std::istringstream l(line);
        for (std::string f; std::getline(l, f, ',');) fields.push_back(f);
    }
    return lines;
}

TEST(Projection, CsvHasTheColumnsByNameAndEveryAmountExact) {
    std::vector<std::string> header{"Age"}, today;
    for (const ProjectionColumn& c : ProjectionMoneyColumns) {
        header.emplace_back(c.name);
        today.push_back(std::string(c.name) + "Today");
    }
    for (const worked::Example* e : worked::All) {
        SCOPED_TRACE(e->what);
        const Projection p = ProjectPension(e->in);
        // An empty optional stands for a run without --inflation, so each example is run twice.
        for (const std::optional<int> inflation : {std::optional<int>{}, std::optional<int>{7}}) {
            auto args = With({"--projection", "--format", "csv"}, e->in);
            if (inflation) args.insert(args.end(), {"--inflation", std::to_string(*inflation)});
            const test::CliRun r = test::Run(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const auto lines = CsvLines(r.out);
            auto expectedHeader = header;
            // The columns in today's roubles follow the whole nominal block instead of alternating
            // with it.
            if (inflation) expectedHeader.insert(expectedHeader.end(), today.begin(), today.end());
            // One header line plus one line per row; a fatal check, because the loop below indexes
            // lines by row.
            ASSERT_EQ(lines.size(), 1 + p.Rows.size());
            EXPECT_EQ(lines[0], expectedHeader);
            for (std::size_t i = 0; i < p.Rows.size(); ++i) {
                const ProjectionRow& row = p.Rows[i];
                const auto& cells = lines[i + 1];
                ASSERT_EQ(cells.size(), expectedHeader.size());
                EXPECT_EQ(cells[0], std::to_string(row.Age));
                const ProjectionRow shown = inflation ? InTodaysRoubles(row, *inflation, e->in.Age) : row;
                for (std::size_t c = 0; c < ProjectionMoneyColumns.size(); ++c) {
                    // The shortest text that reads back as the very double.
                    EXPECT_EQ(std::strtod(cells[1 + c].c_str(), nullptr), row.*ProjectionMoneyColumns[c].money)
                        << row.Age << ' ' << header[1 + c];
                    // Age is cell 0 and the nine nominal amounts are cells 1 to 9, so the first
                    // Today amount is cell 10. A change in the number of money columns moves this
                    // offset.
                    if (inflation) {
                        EXPECT_EQ(std::strtod(cells[10 + c].c_str(), nullptr),
                                  shown.*ProjectionMoneyColumns[c].money);
                    }
                }
                // In the pension age row the two reserves must equal those of the calculation
                // record exactly. Cells 6 and 7 are fixed positions, counted with Age as 0.
                if (row.Age == p.Record.PensionAge) {
                    EXPECT_EQ(std::strtod(cells[6].c_str(), nullptr), p.Record.EmployeeReserve);
                    EXPECT_EQ(std::strtod(cells[7].c_str(), nullptr), p.Record.EmployerReserve);
                }
            }
        }
    }
}

TEST(Projection, JsonIsTheSingleCalculationWithItsRows) {
    const CalcInputs& in = worked::Savings.in;
    const Projection p = ProjectPension(in);
    const test::CliRun r = test::Run(With({"--projection", "--format", "json", "--inflation", "4"}, in));
    ASSERT_EQ(r.status, 0) << r.err;
    // Objects of ordered_json compare by key order too, so the equality below also fixes the order
    // of the fields.
    auto j = nlohmann::ordered_json::parse(r.out);
    const auto rows = j.at("rows");
    j.erase("rows");
    // Without its rows the output must be what the single calculation gives. The expected object
    // is dumped and parsed again so that both sides have been through text.
    EXPECT_EQ(j, nlohmann::ordered_json::parse(CalculationJson(p.Record, p.Outcome, 4).dump()));
    ASSERT_EQ(rows.size(), p.Rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ProjectionRow today = InTodaysRoubles(p.Rows[i], 4, in.Age);
        EXPECT_EQ(rows[i].at("Age"), p.Rows[i].Age);
        for (const ProjectionColumn& c : ProjectionMoneyColumns) {
            EXPECT_EQ(rows[i].at(std::string(c.name)).get<double>(), p.Rows[i].*c.money);
            EXPECT_EQ(rows[i].at(std::string(c.name) + "Today").get<double>(), today.*c.money);
        }
    }
}

TEST(Projection, TextMarksThePensionAgeAndAddsTodaysTable) {
    const CalcInputs& in = worked::StartUp.in;
    const test::CliRun plain = test::Run(With({"--projection"}, in));
    const test::CliRun today = test::Run(With({"--projection", "--inflation", "5"}, in));
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::istringstream s(plain.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    // The first 1 is the header; the last makes the range of ages inclusive, since both in.Age and
    // ProjectionLastAge have a row.
    ASSERT_EQ(lines.size(), 1u + ProjectionLastAge - in.Age + 1);
    EXPECT_TRUE(lines[0].starts_with("Возраст, лет  "));
    const std::string pensionRow = lines[1 + std::size_t(in.PensionAge - in.Age)];
    EXPECT_TRUE(pensionRow.starts_with(std::to_string(in.PensionAge) + " "));
    EXPECT_TRUE(pensionRow.ends_with("  выход на пенсию")) << pensionRow;
    // Inflation must leave the nominal table byte for byte as it was and add the second table
    // after it.
    EXPECT_TRUE(today.out.starts_with(plain.out + "\nВ сегодняшних рублях, при инфляции 5 % в год:\n"));
}

TEST(Projection, AnInputErrorGivesTheSingleCalculationsOutcome) {
    CalcInputs in = worked::StartUp.in;
    in.Age = 70;  // after the pension age
    for (const char* format : {"text", "csv", "json"}) {
        SCOPED_TRACE(format);
        const test::CliRun single = test::Run(With({"--format", format}, in));
        const test::CliRun projection = test::Run(With({"--projection", "--format", format}, in));
        EXPECT_EQ(projection.status, single.status);
        // JSON keeps an empty rows array after an input error, so a reader finds the key either
        // way; text and CSV must match the single calculation to the byte.
        if (std::string_view(format) == "json") {
            auto j = nlohmann::ordered_json::parse(projection.out);
            EXPECT_EQ(j.at("rows"), nlohmann::ordered_json::array());
            j.erase("rows");
            EXPECT_EQ(j, nlohmann::ordered_json::parse(single.out));
        } else {
            EXPECT_EQ(projection.out, single.out);
        }
    }
}

TEST(Projection, BadCombinationsOfOptions) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--projection", "--format", "html"}, "--format: --projection writes text, json, csv or xlsx"},
        {{"--projection", "--format", "pdf"}, "--format: --projection writes text, json, csv or xlsx"},
        {{"--projection", "--compare"}, "--projection cannot be combined with --compare"},
        {{"--projection", "--sweep", "age"}, "--projection cannot be combined with --sweep"},
        {{"--projection", "--batch", "-"}, "--projection cannot be combined with --batch"},
        {{"--format", "xlsx"}, "--format: xlsx needs --batch, --compare, --projection or --sweep"},
    };
    for (const auto& [args, message] : cases) {
        const test::CliRun r = test::Run(args);
        EXPECT_EQ(r.status, 2) << message;
        // The whole of the error stream is compared, so a second message or a usage text after the
        // first would fail.
        EXPECT_EQ(r.err, "pension-calc: " + message + "\n");
    }
}

}  // namespace
}  // namespace pension::cli
