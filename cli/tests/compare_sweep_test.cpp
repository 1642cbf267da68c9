/*
 * Checks that --compare and --sweep give the same results as separate calculations of the same
 * inputs. For csv, a test builds the list of CalcInputs it expects, BatchOf sends them through
 * --batch, and the two outputs must be equal byte for byte. JSON is compared with the engine's
 * record and with the output of a single calculation, while the text table and the refusals of bad
 * options are compared with literal strings. The row lists are written in the order the program
 * must print them, so order is tested along with content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/json_output.h"
#include "cli_run.h"
#include "engine/compare.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

// Takes the first list by value, so the caller's list stays as it was; the result is the first
// list followed by the second.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The inputs of a command line's single calculation.
std::vector<std::string> Options(const CalcInputs& in) {
    auto args = worked::CommandLine(in);
    return args;
}

// What the batch writes for these inputs: the same calculations one by one.
std::string BatchOf(const std::vector<CalcInputs>& rows) {
    // CsvRow has to give its fields in the order of this header. One job makes the batch the plain
    // sequential reference for the threaded runs below.
    std::string input = "age,sex,variant,pension_age,stop_age,salary,growth,rate\n";
    for (const CalcInputs& in : rows) input += worked::CsvRow(in) + '\n';
    const test::CliRun r = test::Run({"--batch", "-", "--jobs", "1"}, input);
    // Rows the engine refuses must leave stderr empty too, since the age sweep below sends some
    // through here.
    EXPECT_EQ(r.err, "");
    return r.out;
}

CalcInputs WithVariant(CalcInputs in, int v) {
    in.VariantItem = v;
    return in;
}

// Every option but --variant: --compare takes all four.
std::vector<std::string> WithoutVariant(const CalcInputs& in) {
    // Works by position: items 4 and 5 must be --variant and its value, the third pair that
    // CommandLine gives. If that order changes, another option is dropped and --variant stays in,
    // which --compare refuses.
    auto args = Options(in);
    args.erase(args.begin() + 4, args.begin() + 6);
    return args;
}

TEST(Compare, JsonIsTheSingleCalculationOfEachVariantWithItsReplacementRatio) {
    for (const worked::Example* e : worked::All) {
        SCOPED_TRACE(e->what);
        const test::CliRun r = test::Run(Plus({"--compare", "--format", "json"}, WithoutVariant(e->in)));
        // Stops here on failure, because parsing an empty or broken output would throw and hide
        // the program's message.
        ASSERT_EQ(r.status, 0) << r.err;
        const auto variants = nlohmann::ordered_json::parse(r.out).at("variants");
        // Fatal as well: the loop indexes 0 to 3 without a bounds check.
        ASSERT_EQ(variants.size(), 4u);
        for (int v = 0; v < 4; ++v) {
            const worked::Calculation c = worked::Run(WithVariant(e->in, v));
            // Written to text and parsed again, so that the expected value has been through the
            // same parser as the program's output.
            auto expected = nlohmann::ordered_json::parse(CalculationJson(c.record, c.outcome).dump());
            // An ordered_json object compares its members in order, so this also requires the
            // ratio to be the last member of each variant.
            expected["ReplacementRatio"] = ReplacementRatio(c.record);
            EXPECT_EQ(variants[v], expected) << v;
            // The single calculation's own output, member for member.
            auto single = nlohmann::ordered_json::parse(
                test::Run(Plus({"--format", "json"}, Options(WithVariant(e->in, v)))).out);
            // The ratio is copied over before the comparison, which therefore tests the other
            // members and their order.
            single["ReplacementRatio"] = variants[v]["ReplacementRatio"];
            EXPECT_EQ(variants[v], single);
        }
    }
    // After an input error there is no ratio.
    const auto rejected =
        nlohmann::json::parse(test::Run({"--compare", "--format", "json", "--age", "60"}).out);
    // Age 60 meets the default pension and stop age of 60, so the engine refuses every variant.
    // The ratio member must then be absent, not null or zero.
    for (const auto& v : rejected.at("variants")) {
        EXPECT_EQ(v.at("outcome"), "JoinAgeError");
        EXPECT_FALSE(v.contains("ReplacementRatio"));
    }
}

TEST(Compare, CsvIsFourBatchRowsAndTextIsTheWindowsTable) {
    const CalcInputs in = worked::Savings.in;
    std::vector<CalcInputs> four;
    // Rows run from variant 0 to 3, the order in which --compare has to print them.
    for (int v = 0; v < 4; ++v) four.push_back(WithVariant(in, v));
    const test::CliRun csv = test::Run(Plus({"--compare", "--format", "csv"}, WithoutVariant(in)));
    EXPECT_EQ(csv.out, BatchOf(four));
    // A single calculation as csv is the same row.
    const test::CliRun one = test::Run(Plus({"--format", "csv"}, Options(in)));
    EXPECT_EQ(one.out, BatchOf({in}));

    const test::CliRun text = test::Run(Plus({"--compare"}, WithoutVariant(in)));
    ASSERT_EQ(text.status, 0);
    const std::string header =
        "Вариант пенсионной схемы  Тариф участника, %  Взнос участника, руб./мес.  "
        "Пенсия участника, руб.  Пенсия от ЗХЛ, руб.  Общая пенсия, руб.  "
        "При гарантированной ставке 4 %, руб.  Коэффициент замещения, %  Переходит наследникам, руб.\n";
    // Sizes are in UTF-8 bytes on both sides. An output shorter than the header gives a shorter
    // substr and fails the comparison instead of throwing.
    ASSERT_EQ(text.out.substr(0, header.size()), header);
    // The total is the sum of the two pensions before it: 18240 + 17825 = 36065. The spaces count,
    // so a change of column width breaks this too.
    const std::string savings = "сберегательный                           6.2                        "
                                "2480                   18240                17825               "
                                "36065                                 16900                      28.0"
                                "                      4632953\n";
    EXPECT_NE(text.out.find(savings), std::string::npos) << text.out;
    // One header line and four variants.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 5);

    // The error is printed once in place of the table, not once for each variant.
    const test::CliRun rejected = test::Run({"--compare", "--age", "60"});
    EXPECT_EQ(rejected.out, " \nВозраст присоединения больше возраста выхода на пенсию (возраста "
                            "окончания уплаты взносов)!\nПопробуйте еще раз.\n");
}

// The first --sweep on the command line changes slowest, later ones faster, and --variant all
// fastest. Each lambda repeats that nesting in its loops, so swapping two loops or two --sweep
// options makes the case fail.
TEST(Sweep, RowsAreTheBatchsInNestedOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<std::vector<CalcInputs>()> rows;
    };
    const Case cases[] = {
        {"ages with their rejections; the stop age follows the pension age",
         {"--sweep", "age=58:60", "--sweep", "pension-age=59:60", "--variant", "all", "--rate", "7"},
         [] {
             // CalcInputs is filled by position: age, salary, growth, pension age, stop age,
             // guaranteed rate chosen, rate, sex, variant. Most are plain integers, so a swapped
             // pair would still compile. This case gives 3 x 2 x 4 = 24 rows, and refused ones
             // such as age 60 with pension age 59 stay in the output.
             std::vector<CalcInputs> rows;
             for (int age = 58; age <= 60; ++age)
                 for (int pension = 59; pension <= 60; ++pension)
                     for (int v = 0; v < 4; ++v)
                         rows.push_back({age, 15, 0, pension, pension, false, 7, 0, v});
             return rows;
         }},
        {"a given stop age stays; a swept rate is a chosen one, 4 included",
         {"--sweep", "rate=3:5", "--sweep", "pension-age=49:51", "--stop-age", "50", "--sex",
          "female", "--age", "40", "--variant", "3"},
         [] {
             // Stop age 50 is kept even beside pension age 49. The flag is false in all 9 rows, so
             // rate 4 counts as the user's choice and not as the guaranteed rate.
             std::vector<CalcInputs> rows;
             for (int rate = 3; rate <= 5; ++rate)
                 for (int pension = 49; pension <= 51; ++pension)
                     rows.push_back({40, 15, 0, pension, 50, false, rate, 1, 3});
             return rows;
         }},
        {"stop age, salary and growth swept; the pension age follows the sex",
         {"--sweep", "stop-age=54:56", "--sweep", "salary=99:100", "--sweep", "growth=19:20",
          "--sex", "female"},
         [] {
             // Pension age 55 comes from --sex female, and the flag is true because no rate is
             // given. There are 3 x 2 x 2 = 12 rows.
             std::vector<CalcInputs> rows;
             for (int stop = 54; stop <= 56; ++stop)
                 for (int salary = 99; salary <= 100; ++salary)
                     for (int growth = 19; growth <= 20; ++growth)
                         rows.push_back({30, salary, growth, 55, stop, true, 10, 1, 0});
             return rows;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliRun r = test::Run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, BatchOf(c.rows()));
    }
}

TEST(Sweep, WholeRangesAndAnyNumberOfThreadsGiveTheSameRows) {
    const test::CliRun one = test::Run({"--sweep", "rate", "--sweep", "age", "--variant", "all", "--jobs", "1"});
    // A name without FROM:TO sweeps the input's whole range: rates 0 to 20 are 21 values, ages 16
    // to 80 are 65, so with four variants and the header there are 5461 lines.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1 + 21 * 65 * 4);
    // Threads may finish in any order, but rows must come out in sweep order. EXPECT_TRUE with ==
    // keeps a failure from printing both long outputs.
    for (const char* jobs : {"2", "7"})
        EXPECT_TRUE(test::Run({"--sweep", "rate", "--sweep", "age", "--variant", "all", "--jobs", jobs}).out ==
                    one.out)
            << jobs;
}

TEST(Sweep, BadCombinationsOfOptions) {
    // Each pair holds the arguments and the message without its "pension-calc: " prefix and
    // newline, which the loop adds. A reversed range such as 40:30 is an error, not an empty or
    // descending sweep.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--sweep", "sex"}, "--sweep: got \"sex\", expected age, pension-age, stop-age, salary, growth, rate or inflation"},
        {{"--sweep", "age=15:20"}, "--sweep: age: got \"15\", expected a whole number from 16 to 80"},
        {{"--sweep", "age=40:30"}, "--sweep: age: FROM 40 is above TO 30"},
        {{"--sweep", "age=40"}, "--sweep: age: got \"40\", expected FROM:TO"},
        {{"--sweep", "age", "--sweep", "age=30:40"}, "--sweep: the same input twice"},
        {{"--sweep", "rate", "--rate", "5"}, "--sweep: cannot be combined with --rate"},
        {{"--sweep", "inflation=5:3"}, "--sweep: inflation: FROM 5 is above TO 3"},
        {{"--sweep", "inflation", "--inflation", "4"}, "--sweep: cannot be combined with --inflation"},
        {{"--sweep", "rate", "--format", "json"}, "--format: --sweep writes csv or xlsx"},
        {{"--sweep", "rate", "--batch", "-"}, "--sweep cannot be combined with --batch"},
        {{"--variant", "all"}, "--variant: all needs --sweep"},
        {{"--compare", "--variant", "1"}, "--compare cannot be combined with --variant"},
        {{"--compare", "--sweep", "age"}, "--compare cannot be combined with --sweep"},
        {{"--compare", "--format", "html"}, "--format: --compare writes text, json, csv or xlsx"},
    };
    for (const auto& [args, message] : cases) {
        const test::CliRun r = test::Run(args);
        EXPECT_EQ(r.status, 2) << message;
        // Nothing may reach stdout, so a redirected file never holds part of a sweep whose options
        // were refused.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "pension-calc: " + message + "\n");
    }
}

}  // namespace
}  // namespace pension::cli
