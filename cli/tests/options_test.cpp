/*
 * Checks how the command line becomes CliOptions and how bad input is reported. Accepted options
 * go through Parse, which calls ParseCommandLine directly and lets a test read the resulting
 * fields. Refused options, --help and --version go through test::Run, because there the exit
 * status and the split between stdout and stderr matter. Printable, which makes text fit to show
 * in a message, has its own table of cases. The ranges appear in the error cases, the bounds test
 * and the help test, so a changed range has to be changed in all three.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/options.h"
#include "engine/inputs.h"
#include "cli_run.h"

namespace pension::cli {
namespace {

// Parses the arguments as the program would, with its name put first as argv[0]. The pointers in
// argv refer to the strings in args, which live until the function returns. If parsing fails, the
// test is marked as failed with the parser's message, and default options are returned so that the
// caller's checks can go on without reading an empty optional.
CliOptions Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"pension-calc"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ParsedCommandLine p = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    EXPECT_TRUE(p.options) << err.str();
    return p.options.value_or(CliOptions{});
}

// One refused command line and what stderr must say about it.
struct BadOption {
    std::vector<std::string> args;
    std::string message;  // the whole line, or a part of it when `exact` is false
    bool exact = true;
};

// Every refusal has the same form: status 2, empty stdout and a single line on stderr.
TEST(Options, BadValueGivesOneLineAndExitTwo) {
    const std::string whole = "expected a whole number from ";
    // This ending is expected only when the value starts with a sign, as in "-1", "-0" or "+30".
    // Other malformed values, such as "30.5", "3x" or " 30", get the range alone.
    const std::string noSign = " (digits only, no sign)\n";
    // A value that starts with a dash is still taken as the option's value, so "--growth -1" is
    // reported as a bad growth and not as an unknown option. The 11-digit age does not fit a
    // 32-bit int and must get the ordinary range message. Control characters in a value or an
    // option name must come back as visible escapes, so that the message cannot drive the
    // terminal.
    const BadOption cases[] = {
        {{"--age", "15"}, "pension-calc: --age: got \"15\", " + whole + "16 to 80\n"},
        {{"--age=81"}, "pension-calc: --age: got \"81\", " + whole + "16 to 80\n"},
        {{"--age", "30.5"}, "pension-calc: --age: got \"30.5\", " + whole + "16 to 80\n"},
        {{"--age", "3x"}, "pension-calc: --age: got \"3x\", " + whole + "16 to 80\n"},
        {{"--age", " 30"}, "pension-calc: --age: got \" 30\", " + whole + "16 to 80\n"},
        {{"--pension-age", "34"}, "pension-calc: --pension-age: got \"34\", " + whole + "35 to 80\n"},
        {{"--stop-age", "81"}, "pension-calc: --stop-age: got \"81\", " + whole + "16 to 80\n"},
        {{"--salary", "4"}, "pension-calc: --salary: got \"4\", " + whole + "5 to 100\n"},
        {{"--growth", "-1"}, "pension-calc: --growth: got \"-1\", " + whole + "0 to 20" + noSign},
        {{"--growth", "-0"}, "pension-calc: --growth: got \"-0\", " + whole + "0 to 20" + noSign},
        {{"--age", "+30"}, "pension-calc: --age: got \"+30\", " + whole + "16 to 80" + noSign},
        {{"--rate", "+5"},
         "pension-calc: --rate: got \"+5\", " + whole + "0 to 20 or guaranteed" + noSign},
        {{"--age", "\xd9\xa3\xd9\xa0"},  // Arabic-Indic digits
         "pension-calc: --age: got \"\xd9\xa3\xd9\xa0\", " + whole + "16 to 80\n"},
        {{"--variant", "4"}, "pension-calc: --variant: got \"4\", " + whole + "0 to 3\n"},
        {{"--rate", "21"}, "pension-calc: --rate: got \"21\", " + whole + "0 to 20 or guaranteed\n"},
        {{"--rate", "Guaranteed"},
         "pension-calc: --rate: got \"Guaranteed\", " + whole + "0 to 20 or guaranteed\n"},
        {{"--inflation", "21"}, "pension-calc: --inflation: got \"21\", " + whole + "0 to 20\n"},
        {{"--inflation", "-1"}, "pension-calc: --inflation: got \"-1\", " + whole + "0 to 20" + noSign},
        {{"--sex", "m"}, "pension-calc: --sex: got \"m\", expected male or female\n"},
        {{"--format", "xml"}, "pension-calc: --format: got \"xml\", expected text, json, html, pdf, csv or xlsx\n"},
        {{"--format", "\x1b]0;x\a"},
         "pension-calc: --format: got \"\\x1b]0;x\\x07\", expected text, json, html, pdf, csv or xlsx\n"},
        {{"--\x1b[2J"}, "--\\x1b[2J", false},
        {{"--age", "99999999999"}, "pension-calc: --age: got \"99999999999\", " + whole + "16 to 80\n"},
        {{"--bogus"}, "--bogus", false},
        {{"extra"}, "extra", false},
        {{"--age"}, "--age", false},
        {{"--age", "30", "--batch", "x.csv"}, "pension-calc: --batch cannot be combined with --age\n"},
        {{"--help-page", "--format", "json"},
         "pension-calc: --help-page cannot be combined with --format\n"},
        {{"--help-page", "--batch", "-"}, "pension-calc: --help-page cannot be combined with --batch\n"},
        {{"--batch", "-", "--jobs", "0"}, "pension-calc: --jobs: got \"0\", " + whole + "1 to 256\n"},
        {{"--batch", "-", "--jobs", "257"}, "pension-calc: --jobs: got \"257\", " + whole + "1 to 256\n"},
        {{"--jobs", "2"}, "pension-calc: --jobs needs --batch or --sweep\n"},
        {{"--inflation", "4", "--batch", "-"},
         "pension-calc: --batch cannot be combined with --inflation\n"},
        {{"--batch", "-", "--format", "json"}, "pension-calc: --format: --batch writes csv, xlsx or pdf\n"},
        {{"--batch", "-", "--statements", "d", "--format", "pdf"},
         "pension-calc: --statements cannot be combined with --format\n"},
        {{"--statements", "d"}, "pension-calc: --statements needs --batch\n"},
        {{"--batch", "-", "--name-column", "name"},
         "pension-calc: --name-column needs --statements or --format pdf\n"},
        {{"--batch", "-", "--statements", "d", "--number-column", "n"},
         "pension-calc: --number-column needs --name-column\n"},
        {{"--batch", "-", "--statements", "d", "--overwrite", "--skip-existing"},
         "pension-calc: --overwrite cannot be combined with --skip-existing\n"},
        {{"--sheet", "Лист1"}, "pension-calc: --sheet needs --batch\n"},
        {{"--batch", "-", "--overwrite"}, "pension-calc: --overwrite needs --statements\n"},
        {{"--inflation", "4", "--format", "pdf"},
         "pension-calc: --format: the printable report has no today's roubles; --inflation needs "
         "text, json or csv\n"},
    };
    for (const BadOption& c : cases) {
        const test::CliRun r = test::Run(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Cases with exact set to false only require the offending name to appear somewhere in the
        // line.
        if (c.exact) {
            EXPECT_EQ(r.err, c.message);
        }
        // This also catches an empty stderr, which the next check would let through: with size 0,
        // size() - 1 wraps round to npos, the same value find returns when there is no newline.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first newline must be the last byte, which rules out both a second line and a
        // missing line end.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

// The limit of 80 counts characters as shown, not bytes of input. A Cyrillic letter is two bytes
// but counts as one, while an escape such as \x1b counts as four. The ellipsis comes on top of the
// 80.
TEST(Printable, EscapesControlsAndCutsAfterEightyCharacters) {
    const std::string a79(79, 'a'), a80(80, 'a');
    std::string escapes20;
    // Twenty escapes of four characters fill the 80 exactly, which is what remains of the 100000
    // control characters in the last case.
    for (int i = 0; i < 20; ++i) escapes20 += "\\x1b";
    // After 79 letters an escape no longer fits and is dropped whole, never split, but a Cyrillic
    // letter still fits. A backslash is doubled, so that a typed \x1b can be told from an escaped
    // control character. The text with a NUL needs its explicit length, as the constructor would
    // otherwise stop at the NUL. The C1 literal is in two pieces because "31" would be read as
    // more hex digits.
    const struct {
        std::string text, shown;
    } cases[] = {
        {.text = "plain, \"quoted\"", .shown = "plain, \"quoted\""},
        {.text = "\x1b[2J\x7f\t\r\n\\", .shown = "\\x1b[2J\\x7f\\t\\r\\n\\\\"},
        {.text = std::string("a\0b", 3), .shown = "a\\x00b"},
        {.text = "\xd0\xbc\xd1\x83\xd0\xb6", .shown = "\xd0\xbc\xd1\x83\xd0\xb6"},  // Cyrillic
        {.text = "\xc2\x9b" "31m", .shown = "\\xc2\\x9b31m"},  // a C1 control
        {.text = "\xff\xc0\xaf\xe2\x82", .shown = "\\xff\\xc0\\xaf\\xe2\\x82"},  // malformed
        {.text = "\xed\xa0\x80", .shown = "\\xed\\xa0\\x80"},  // a surrogate
        {.text = a80, .shown = a80},
        {.text = a80 + "b", .shown = a80 + "\u2026"},
        {.text = a79 + "\x1b", .shown = a79 + "\u2026"},
        {.text = a79 + "\xd0\xbc", .shown = a79 + "\xd0\xbc"},
        {.text = std::string(100000, '\x1b'), .shown = escapes20 + "\u2026"},
    };
    // The label is cut to 20 bytes to keep a failure of the longest case readable.
    for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.text.substr(0, 20);
}

TEST(Options, DefaultsAreTheWindowStartUpValues) {
    // An empty command line is valid and means one calculation with these values, printed as text.
    const CliOptions o = Parse({});
    EXPECT_EQ(o.inputs.Age, 30);
    EXPECT_EQ(o.inputs.SexItem, 0);
    EXPECT_EQ(o.inputs.VariantItem, 0);
    EXPECT_EQ(o.inputs.PensionAge, 60);
    EXPECT_EQ(o.inputs.StopAge, 60);
    EXPECT_EQ(o.inputs.SalaryThousands, 15);
    EXPECT_EQ(o.inputs.GrowthPercent, 0);
    // Without --rate the guaranteed rate applies; any number given to --rate turns this off.
    EXPECT_TRUE(o.inputs.GuaranteedRateChosen);
    EXPECT_EQ(o.format, OutputFormat::Text);
    EXPECT_FALSE(o.batch);
    EXPECT_EQ(o.kind, JobKind::Calculation);
}

// The defaults form a chain: sex sets the pension age, and the pension age sets the stop age. A
// given value replaces its own link and what follows from it. So female alone gives 55 and 55,
// female with --pension-age 58 gives 58 and 58, and --stop-age 50 leaves the pension age at 60.
TEST(Options, PensionAgeFollowsSexAndStopAgeFollowsPensionAge) {
    struct Case {
        std::vector<std::string> args;
        int pensionAge, stopAge;
    } cases[] = {
        {.args = {"--sex", "female"}, .pensionAge = 55, .stopAge = 55},
        {.args = {"--sex", "male"}, .pensionAge = 60, .stopAge = 60},
        {.args = {"--sex", "female", "--pension-age", "58"}, .pensionAge = 58, .stopAge = 58},
        {.args = {"--stop-age", "50"}, .pensionAge = 60, .stopAge = 50},
        // The engine reports this one.
        {.args = {"--sex", "female", "--stop-age", "70"}, .pensionAge = 55, .stopAge = 70},
    };
    // The parser checks each option against its own range only. A stop age of 70 beside a pension
    // age of 55 therefore parses, and Parse must not fail on it.
    for (const Case& c : cases) {
        const CliOptions o = Parse(c.args);
        EXPECT_EQ(o.inputs.PensionAge, c.pensionAge) << c.args.back();
        EXPECT_EQ(o.inputs.StopAge, c.stopAge) << c.args.back();
    }
}

// Both ends of each range are included. The values need not make a possible calculation together,
// as Parse stops before the engine; age 16 with stop age 16 is accepted here.
TEST(Options, AcceptsEveryValueAtItsBounds) {
    const CliOptions lo = Parse({"--age", "16", "--pension-age", "35", "--stop-age", "16",
                                 "--salary", "5", "--growth", "0", "--rate", "0",
                                 "--variant", "0", "--format", "json"});
    EXPECT_EQ(lo.inputs.Age, 16);
    EXPECT_EQ(lo.inputs.PensionAge, 35);
    EXPECT_EQ(lo.inputs.StopAge, 16);
    EXPECT_EQ(lo.inputs.SalaryThousands, 5);
    // Rate 0 is a real choice, not a missing one, so the flag has to be false although the number
    // is zero.
    EXPECT_FALSE(lo.inputs.GuaranteedRateChosen);
    EXPECT_EQ(lo.inputs.RatePercent, 0);
    EXPECT_EQ(lo.format, OutputFormat::Json);
    // Fields not compared below are still covered, since Parse fails the test if any of these
    // values is refused.
    const CliOptions hi = Parse({"--age", "80", "--pension-age", "80", "--stop-age", "80",
                                 "--salary", "100", "--growth", "20", "--rate", "20",
                                 "--variant", "3", "--format", "html"});
    EXPECT_EQ(hi.inputs.Age, 80);
    EXPECT_EQ(hi.inputs.SalaryThousands, 100);
    EXPECT_EQ(hi.inputs.GrowthPercent, 20);
    EXPECT_EQ(hi.inputs.RatePercent, 20);
    EXPECT_EQ(hi.inputs.VariantItem, 3);
    EXPECT_EQ(hi.format, OutputFormat::Html);
    EXPECT_TRUE(Parse({"--rate", "guaranteed"}).inputs.GuaranteedRateChosen);
    EXPECT_EQ(Parse({"--batch", "-"}).batch, "-");
    // Zero can only mean that --jobs was not given, because "--jobs 0" is refused.
    EXPECT_EQ(Parse({"--batch", "-"}).jobs, 0u);  // one per core
    EXPECT_EQ(Parse({"--batch", "-", "--jobs", "1"}).jobs, 1u);
    EXPECT_EQ(Parse({"--batch", "-", "--jobs", "256"}).jobs, 256u);
}

TEST(Options, VersionAndHelpGoToStdoutWithExitZero) {
    const test::CliRun v = test::Run({"--version"});
    EXPECT_EQ(v.status, 0);
    // The whole line is compared, so this string has to change together with the program's
    // version.
    EXPECT_EQ(v.out, "pension-calc 1.2.0.0\n");
    const test::CliRun h = test::Run({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--batch"), std::string::npos);
    EXPECT_EQ(h.err, "");
}

TEST(Options, HelpDescribesEachInputWithItsRangeAndDefault) {
    // Each string must appear unbroken in the help, so wrapping a line inside one of them fails
    // the test. The spacing between an option and its description is left free, because the two
    // are looked for separately.
    const std::string help = test::Run({"--help"}).out;
    for (const char* line :
         {"--age N", "age at joining, 16-80 (default 30)", "--sex male|female",
          "male or female (default male)", "scheme variant 0-3 (default 0)", "--variant N|all",
          "35-80 (default 60, 55 for --sex female)", "--rate N|guaranteed",
          "% a year, 0-20, or guaranteed (the default)", "--inflation N",
          "% a year, 0-20: adds the pensions in today's roubles",
          "NAME is age, pension-age, stop-age, salary, growth, rate or inflation"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace pension::cli
