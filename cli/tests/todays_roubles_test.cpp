/*
 * Runs the program through test::Run with and without --inflation and checks what the option adds
 * to the JSON, CSV and text output. The expected amounts in today's roubles were worked out by
 * hand, and the output without the option serves as the baseline that must otherwise stay
 * unchanged. Single runs, --compare and --sweep are held against one another, so the same
 * calculation has to give the same figures in each mode.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

using nlohmann::json;

// The order matters: the comparing tests cut elements 4 and 5, --variant and its value, by
// position. A new option belongs after them, or those offsets must change too.
const std::vector<std::string> Example2 = {"--age",    "30", "--sex",    "female", "--variant",
                                           "2",        "--pension-age", "55", "--salary", "40",
                                           "--growth", "5",  "--rate",   "10"};

// 18240, 17825 and 36065 divided by 1.04^25, worked out outside the program.
constexpr double EmployeeToday = 6842.1304731123, EmployerToday = 6686.4570001769,
                 TotalToday = 13528.5874732892;

// Takes `a` by value, so the shared Example2 stays as it is for the next call.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Uses EXPECT because ASSERT cannot return from a function with a result; after a failed run the
// caller still goes on with the output. An age error also counts as status 0 here, since the tests
// pass such inputs through it.
test::CliRun Ok(const std::vector<std::string>& args) {
    test::CliRun r = test::Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
}

// Only text closed by a newline counts as a line: "a\nb\nc" gives a and b, and empty text gives
// none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The tolerance leaves room for the constants being rounded to ten decimals. A missing member
// makes at() throw, which fails the test too.
void ExpectToday(const json& j, double employee, double employer, double total) {
    EXPECT_NEAR(j.at("EmployeePensionToday").get<double>(), employee, 1e-8);
    EXPECT_NEAR(j.at("EmployerPensionToday").get<double>(), employer, 1e-8);
    EXPECT_NEAR(j.at("TotalPensionToday").get<double>(), total, 1e-8);
}

TEST(Inflation, JsonGainsTheInflationAndThePensionsInTodaysRoubles) {
    const json plain = json::parse(Ok(With(Example2, {"--format", "json"})).out);
    json today = json::parse(Ok(With(Example2, {"--format", "json", "--inflation", "4"})).out);
    EXPECT_EQ(today.at("Inflation"), 4);
    ExpectToday(today, EmployeeToday, EmployerToday, TotalToday);
    // Once the four added members are gone the rest must equal the plain output, so a change to
    // any other member shows up below.
    for (const char* member : {"Inflation", "EmployeePensionToday", "EmployerPensionToday",
                               "TotalPensionToday"})
        today.erase(member);
    EXPECT_EQ(today, plain);

    // Age 60 is already the pension age used here, so no pension is calculated. The inflation is
    // still reported, and a given 0 is not taken for an absent option.
    const json rejected =
        json::parse(Ok({"--age", "60", "--inflation", "0", "--format", "json"}).out);
    EXPECT_EQ(rejected.at("Inflation"), 0);
    EXPECT_FALSE(rejected.contains("TotalPensionToday"));

    auto compareArgs = Example2;
    compareArgs.erase(compareArgs.begin() + 4, compareArgs.begin() + 6);  // --variant 2
    const json variants =
        json::parse(Ok(With(compareArgs, {"--compare", "--format", "json", "--inflation", "4"})).out)
            .at("variants");
    // Index 2 is the variant Example2 chooses, so the comparison must repeat the single run's
    // amounts.
    ExpectToday(variants.at(2), EmployeeToday, EmployerToday, TotalToday);
    // Variant 0: 17825 + 17825 = 35650 roubles, divided by 1.04^25.
    ExpectToday(variants.at(0), 6686.4570001769, 6686.4570001769, 13372.9140003538);
}

TEST(Inflation, CsvGainsFourColumnsAfterAllOthersInEveryMode) {
    const std::vector<std::string> plain = Lines(Ok(With(Example2, {"--format", "csv"})).out);
    const std::vector<std::string> today =
        Lines(Ok(With(Example2, {"--format", "csv", "--inflation", "4"})).out);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0],
              plain[0] + ",inflation,EmployeePensionToday,EmployerPensionToday,TotalPensionToday");
    // The 3 covers ",4,", the inflation field with both its commas; the amounts start right behind
    // it.
    ASSERT_EQ(today[1].substr(0, plain[1].size() + 3), plain[1] + ",4,");
    std::vector<double> amounts;
    for (std::size_t at = plain[1].size() + 3; at < today[1].size();) {
        std::size_t used = 0;
        amounts.push_back(std::stod(today[1].substr(at), &used));
        // Steps over the number and its comma. After the last number `at` is one past the end,
        // which stops the loop.
        at += used + 1;
    }
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_NEAR(amounts[0], EmployeeToday, 1e-8);
    EXPECT_NEAR(amounts[1], EmployerToday, 1e-8);
    EXPECT_NEAR(amounts[2], TotalToday, 1e-8);

    auto compareArgs = Example2;
    compareArgs.erase(compareArgs.begin() + 4, compareArgs.begin() + 6);  // --variant 2
    const std::vector<std::string> compared =
        Lines(Ok(With(compareArgs, {"--compare", "--format", "csv", "--inflation", "4"})).out);
    ASSERT_EQ(compared.size(), 5u);
    EXPECT_EQ(compared[0], today[0]);
    // Row 0 holds the titles, so variant 2 is row 3.
    EXPECT_EQ(compared[3], today[1]);

    // An input error leaves the amounts empty.
    EXPECT_EQ(Lines(Ok({"--age", "60", "--inflation", "7", "--format", "csv"}).out)[1],
              "60,male,0,60,60,15,0,guaranteed,JoinAgeError,,,,,,,,,,,,,,,7,,,");

    // A swept inflation, innermost but for the variant, gives each single row.
    const std::vector<std::string> swept = Lines(
        Ok({"--sweep", "pension-age=55:56", "--sweep", "inflation=0:1", "--variant", "all",
            "--sex", "female", "--jobs", "2"})
            .out);
    // The titles, then 2 pension ages by 2 inflations by 4 variants: 17 lines. The loops below
    // nest in the order of the sweep, which two jobs must not disturb.
    ASSERT_EQ(swept.size(), 1u + 2 * 2 * 4);
    EXPECT_EQ(swept[0], today[0]);
    std::size_t row = 1;
    for (const char* pension : {"55", "56"})
        for (const char* inflation : {"0", "1"})
            for (const char* variant : {"0", "1", "2", "3"})
                EXPECT_EQ(swept[row++],
                          Lines(Ok({"--pension-age", pension, "--inflation", inflation, "--variant",
                                    variant, "--sex", "female", "--format", "csv"})
                                    .out)[1]);
}

TEST(Inflation, TextSaysTodaysRoublesBelowEachPension) {
    // The total 13528.587 is shown in whole roubles as 13529.
    const std::string single = Ok(With(Example2, {"--inflation", "4"})).out;
    EXPECT_NE(single.find("Общий размер пенсии: 36065 руб.\n  в сегодняшних рублях: 13529 руб.\n"),
              std::string::npos)
        << single;

    auto compareArgs = Example2;
    compareArgs.erase(compareArgs.begin() + 4, compareArgs.begin() + 6);
    const std::string compare = Ok(With(compareArgs, {"--compare", "--inflation", "4"})).out;
    const std::string plain = Ok(With(compareArgs, {"--compare"})).out;
    // Must stop the test on failure, since substr below throws if the output is shorter than the
    // plain one.
    ASSERT_EQ(compare.substr(0, plain.size()), plain);
    // Each figure is rounded on its own, so a row need not add up: 6842 and 6686 stand beside
    // 13529, from 6842.13, 6686.46 and 13528.59.
    EXPECT_EQ(compare.substr(plain.size()),
              "\nВ сегодняшних рублях, при инфляции 4 % в год:\n"
              "Вариант пенсионной схемы  Пенсия участника, руб.  Пенсия от ЗХЛ, руб.  "
              "Общая пенсия, руб.  При гарантированной ставке 4 %, руб.  Переходит наследникам, руб.\n"
              "страховой                                   6686                 6686"
              "               13373                                  6231                            0\n"
              "сберегательно-страховой                     6859                 6686"
              "               13545                                  6348                      1149256\n"
              "сберегательный                              6842                 6686"
              "               13529                                  6339                      1737899\n"
              "страхово-сберегательный                     6676                 6686"
              "               13362                                  6226                            0\n");
}

}  // namespace
}  // namespace pension::cli
