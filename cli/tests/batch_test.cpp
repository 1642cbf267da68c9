/*
 * Runs the batch calculation over CSV text and checks its exit status, its messages and the bytes
 * it writes. Batch runs one CSV under the default header and splits the output into lines, from
 * which Column picks a cell by name. What is expected is written out, comes from the worked
 * examples, or is taken from a second run that should give the same figures. Status 0 stands for a
 * run without bad rows, 1 for bad rows, a failed write or a stop, and 2 for a header or input that
 * cannot be read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <tuple>

#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "batch/batch.h"
#include "staff/csv.h"
#include "cli_run.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

using namespace pension::batch;

using staff::LineReader;
using staff::MaxLineBytes;

// Calls the batch function of the same name by its qualified name, with the settings other than
// these three left at their defaults.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             Calculator calc = &CalculatePension, std::string_view inputName = "standard input",
             unsigned jobs = DefaultJobs()) {
    BatchSettings settings;
    settings.calc = calc;
    settings.inputName = inputName;
    settings.jobs = jobs;
    return batch::RunBatch(in, out, err, settings);
}

// Spelled out, so that a column renamed or moved in the program fails the tests: eight inputs, the
// outcome and 14 amounts.
const std::string OutHeader =
    "age,sex,variant,pension_age,stop_age,salary,growth,rate,outcome,EmployeeTariff,"
    "EmployerTariff,EmployeeContribution,EmployerContribution,EmployeeContributionSum,"
    "EmployerContributionSum,EmployeeReserve,EmployerReserve,EmployeeAnnuity,EmployerAnnuity,"
    "EmployeePension,EmployerPension,TotalPension,PensionGuaranteed";
const std::string Header = std::string(BatchHeader) + "\n";

struct BatchRun {
    int status;
    std::vector<std::string> lines;  // the output without its header
    std::string err;
};

// For input under the default header. The output is cut at each line feed, so a row with a line
// break inside a quoted field would come out as two lines; tests with such rows call RunBatch and
// compare whole texts.
BatchRun Batch(const std::string& csv, Calculator calc = &CalculatePension) {
    std::istringstream in(csv);
    std::ostringstream out, err;
    BatchRun r;
    r.status = RunBatch(in, out, err, calc);
    std::istringstream lines(out.str());
    std::string line;
    if (std::getline(lines, line)) {
        EXPECT_EQ(line, OutHeader);
    }
    while (std::getline(lines, line)) r.lines.push_back(line);
    r.err = err.str();
    return r;
}

// Cuts at every comma and knows nothing of quotes, so it suits rows whose cells hold no commas. It
// starts with one empty field: "a,,b" gives three fields and an empty line gives one.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> f(1);
    for (char c : line) {
        if (c == ',') f.emplace_back();
        else f.back() += c;
    }
    return f;
}

// Columns of an output row: 0..7 input, 8 outcome, 9.. the amounts.
std::string Column(const std::string& line, const char* name) {
    // The name's place in the header is the cell's place in the row. The texts for a short row and
    // for an unknown name match no expected value, so a comparison with them fails and shows why.
    const std::vector<std::string> head = Split(OutHeader), row = Split(line);
    for (std::size_t i = 0; i < head.size(); ++i)
        if (head[i] == name) return i < row.size() ? row[i] : "<missing>";
    return "<no such column>";
}

const std::string Empty14(14, ',');

// to_chars writes the shortest text that reads back as the same double, so 3530.0 gives "3530". It
// adds no end mark, so the returned pointer bounds the string; 32 bytes hold the longest such
// text, which has 24 characters.
std::string Number(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

TEST(Batch, GoodRowsGiveTheWorkedExamples) {
    std::string csv = Header;
    for (const worked::Example* e : worked::All) csv += worked::CsvRow(e->in) + "\n";
    const BatchRun r = Batch(csv);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), std::size(worked::All));
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const worked::Example& e = *worked::All[i];
        SCOPED_TRACE(e.what);
        EXPECT_EQ(r.lines[i].substr(0, r.lines[i].find(",Calculated,")), worked::CsvRow(e.in));
        EXPECT_EQ(Column(r.lines[i], "outcome"), "Calculated");
        EXPECT_EQ(Column(r.lines[i], "EmployeeTariff"),
                  Number(std::stod(e.figures.employeeTariff)));
        EXPECT_EQ(Column(r.lines[i], "EmployeePension"), Number(e.figures.employeePension));
        EXPECT_EQ(Column(r.lines[i], "EmployerPension"), Number(e.figures.employerPension));
        EXPECT_EQ(Column(r.lines[i], "TotalPension"), Number(e.figures.totalPension));
        // Empty without a comparison, never a guaranteed pension of nothing.
        EXPECT_EQ(Column(r.lines[i], "PensionGuaranteed"),
                  e.figures.pensionGuaranteed ? Number(*e.figures.pensionGuaranteed) : "");
    }
}

TEST(Batch, AmountsParseBackToTheRecordBitForBit) {
    const worked::Calculation c = worked::Run(worked::EarlyStop.in);
    ASSERT_EQ(c.outcome, CalcOutcome::Calculated);
    const TCalcRecord& rec = c.record;
    const BatchRun r = Batch(Header + worked::CsvRow(worked::EarlyStop.in) + "\n");
    ASSERT_EQ(r.lines.size(), 1u);
    // Compares the bits, as == would take 0.0 and -0.0 for equal. from_chars leaves its target
    // alone when there is no number, so the -1 keeps an empty cell from passing as an amount of
    // zero.
    auto same = [&](const char* name, double v) {
        const std::string text = Column(r.lines[0], name);
        double parsed = -1;
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed), std::bit_cast<std::uint64_t>(v))
            << name << " " << text;
    };
    same("EmployeeTariff", rec.EmployeeTariff);
    same("EmployerContribution", rec.EmployerContribution);
    same("EmployeeContributionSum", rec.EmployeeContributionSum);
    same("EmployeeReserve", rec.EmployeeReserve);
    same("EmployerReserve", rec.EmployerReserve);
    same("EmployeeAnnuity", rec.EmployeeAnnuity);
    same("EmployerAnnuity", rec.EmployerAnnuity);
    same("PensionGuaranteed", rec.PensionGuaranteed);
}

TEST(Batch, BadRowsAreReportedAndTheRestComputed) {
    const BatchRun r = Batch(Header +
                             "30,male,0,60,60,15,0,guaranteed\n"
                             "abc,male,0,60,60,15,0,guaranteed\n"
                             "30,male,0,60,60,15,0\n"
                             "30,male,0,60,60,15,0,25\n"
                             "30,male,0,60,60,15,0,guaranteed\n");
    // One bad row is enough for status 1. The errors stand in the outcome column of their rows and
    // the error stream stays empty.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(Column(r.lines[4], "TotalPension"), "3530");
    EXPECT_EQ(Column(r.lines[0], "outcome"), "Calculated");
    EXPECT_EQ(r.lines[1], "abc,male,0,60,60,15,0,guaranteed,\"error: line 3: age: got \"\"abc\"\", "
                          "expected a whole number from 16 to 80\"" + Empty14);
    // The short row is filled up with an empty eighth cell, so its outcome stands in the right
    // column.
    EXPECT_EQ(r.lines[2], "30,male,0,60,60,15,0,,\"error: line 4: expected 8 fields, got 7\"" + Empty14);
    EXPECT_EQ(r.lines[3], "30,male,0,60,60,15,0,25,\"error: line 5: rate: got \"\"25\"\", "
                          "expected a whole number from 0 to 20 or guaranteed\"" + Empty14);
}

TEST(Batch, AcceptsByteOrderMarkCrLfAndQuotedFields) {
    // The byte order mark and the carriage returns are dropped. Quotes are written again where a
    // cell needs them: "30" loses its quotes, "3,0" keeps them for its comma, and a quote inside a
    // field is doubled.
    std::istringstream in("\xEF\xBB\xBF" "age,sex,variant,pension_age,stop_age,salary,growth,rate\r\n"
                          "\"30\",\"male\",0,\"\",\"\",15,0,\"guaranteed\"\r\n"
                          "\"3,0\",male,0,,,15,0,\"a \"\"b\"\"\"\r\n"
                          "\r\n"
                          "30,male,0,,,15,0,\"guar\"\"anteed\"\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err), 1);
    const std::string s = out.str();
    EXPECT_EQ(s.find(OutHeader + "\n30,male,0,,,15,0,guaranteed,Calculated,"), 0u) << s;
    EXPECT_NE(s.find(",1765,1765,3530,\n"), std::string::npos);
    EXPECT_NE(s.find("\n\"3,0\",male,0,,,15,0,\"a \"\"b\"\"\",\"error: line 3: age: got "
                     "\"\"3,0\"\", expected a whole number from 16 to 80\"" + Empty14 + "\n"),
              std::string::npos);
    // The blank line counts: the last row starts on line 5.
    EXPECT_NE(s.find("\n30,male,0,,,15,0,\"guar\"\"anteed\",\"error: line 5: rate: got "
                     "\"\"guar\"\"anteed\"\""),
              std::string::npos);
}

// A header of the user's own: the input columns shuffled among others whose
// names and values come back as they went in, in their places.
TEST(Batch, OwnColumnsTravelThroughInTheirPlaces) {
    const BatchRun plain = Batch(Header + "30,female,0,,,15,0,guaranteed\n" +
                                 "30,male,2,60,60,40,5,10\n");
    ASSERT_EQ(plain.lines.size(), 2u);
    auto results = [](const std::string& row) { return row.substr(row.find(",Calculated,")); };
    // Twelve columns: the eight inputs in another order and four of the user's own, one with a
    // comma in its name and one that looks like a formula. Names outside ASCII are written as
    // UTF-8 bytes.
    std::istringstream in(
        "\xE2\x84\x96,rate,name,sex,age,\"\xD0\xBE\xD1\x82\xD0\xB4\xD0\xB5\xD0\xBB, 2\",variant,"
        "pension_age,stop_age,salary,growth,=cmd\n"
        "7,guaranteed,\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0,female,30,\"a,b\",0,,,15,0,=1+1\n"
        "8,10,\"\xD0\x9F\xD1\x91\xD1\x82\xD1\x80 \"\"\xD0\x9F\"\"\",male,30,@x,2,60,60,40,5,-3\n"
        "9,guaranteed,x,male,abc,,0,,,15,0,\n"
        "10,guaranteed,short,male,30\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err), 1);
    EXPECT_EQ(err.str(), "");
    const std::string header =
        "\xE2\x84\x96,rate,name,sex,age,\"\xD0\xBE\xD1\x82\xD0\xB4\xD0\xB5\xD0\xBB, 2\",variant,"
        "pension_age,stop_age,salary,growth,'=cmd" + OutHeader.substr(OutHeader.find(",outcome"));
    // An apostrophe goes before a cell that a spreadsheet would take for a formula, here =1+1 and
    // @x, while the plain number -3 stays as it is. The short row has 5 of 12 fields, so seven
    // empty cells come before its outcome.
    EXPECT_EQ(out.str(),
              header + "\n" +
              "7,guaranteed,\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0,female,30,\"a,b\",0,,,15,0,'=1+1" +
                  results(plain.lines[0]) + "\n" +
              "8,10,\"\xD0\x9F\xD1\x91\xD1\x82\xD1\x80 \"\"\xD0\x9F\"\"\",male,30,'@x,2,60,60,40,5,-3" +
                  results(plain.lines[1]) + "\n" +
              "9,guaranteed,x,male,abc,,0,,,15,0,,\"error: line 4: age: got \"\"abc\"\", expected "
              "a whole number from 16 to 80\"" + Empty14 + "\n" +
              "10,guaranteed,short,male,30,,,,,,,,\"error: line 5: expected 12 fields, got 5\"" +
                  Empty14 + "\n");
}

TEST(Batch, AMissingOrRepeatedInputColumnIsAHeaderError) {
    // The message names the first missing column in the order of the list, or the one given twice:
    // with both "salery" and "growht" wrong, just the salary is told. Case and blanks around a
    // name are forgiven, so " AGE" repeats "age", while "Pension Age" does not match and is merely
    // told as near. The optional inflation column may not be repeated either.
    const struct {
        const char* header;
        const char* err;
    } cases[] = {
        {"age,sex,variant,pension_age,stop_age,salary,growth,name",
         "line 1: no column \"rate\", expected a header with the columns "
         "age,sex,variant,pension_age,stop_age,salary,growth,rate (in any order, among any "
         "others)"},
        {"id,age,sex,variant,pension_age,stop_age,salary,growth,rate,age",
         "line 1: the column \"age\" is given twice"},
        {"inflation,age,sex,variant,pension_age,stop_age,salary,growth,rate,inflation",
         "line 1: the column \"inflation\" is given twice"},
        {"Pension Age,Pension-age,Age,sex,variant,page,stop_age,salary,growth,rate",
         "line 1: no column \"pension_age\" (near it: \"Pension Age\", \"Pension-age\"), expected a "
         "header with the columns age,sex,variant,pension_age,stop_age,salary,growth,rate (in any "
         "order, among any others)"},
        {"age,sex,variant,pension_age,stop_age,salery,growht,rate",
         "line 1: no column \"salary\" (near it: \"salery\"), expected a header with the columns "
         "age,sex,variant,pension_age,stop_age,salary,growth,rate (in any order, among any "
         "others)"},
        {"age,sex,variant,pension_age,stop_age,salary,growth,rate, AGE",
         "line 1: the column \"age\" is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        std::istringstream in(std::string(c.header) + "\n30,male,0,,,15,0,guaranteed,x\n");
        std::ostringstream out, err;
        // A header error ends the run with status 2 before anything is written, the output's own
        // header included.
        EXPECT_EQ(RunBatch(in, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), std::string("pension-calc: --batch: ") + c.err + "\n");
    }
}

TEST(Batch, AnInflationColumnAddsTodaysRoublesAfterAllOthers) {
    // The single calculation's CSV with the same inflation is the reference.
    auto single = [](const CalcInputs& in, const char* inflation) {
        std::vector<std::string> args = worked::CommandLine(in);
        for (const char* a : {"--format", "csv", "--inflation", inflation}) args.push_back(a);
        const std::string out = test::Run(args).out;
        // The first line feed parts header and row. The second length leaves out the last line
        // feed: with a header and a row of one character each the size is 4 and end is 1, so 4 - 1
        // - 2 = 1 character remains.
        const std::size_t end = out.find('\n');
        return std::pair{out.substr(0, end), out.substr(end + 1, out.size() - end - 2)};
    };
    const auto [header, savings] = single(worked::Savings.in, "4");
    const auto startUp = single(worked::StartUp.in, "0").second;
    ASSERT_TRUE(startUp.ends_with(",0,1765,1765,3530")) << startUp;  // no inflation, no change

    // The inflation leaves its place for the first of the today's columns.
    std::istringstream in("inflation,id," + std::string(BatchHeader) + "\n" +
                          "4,a," + worked::CsvRow(worked::Savings.in) + "\n" +
                          ",b," + worked::CsvRow(worked::Savings.in) + "\n" +
                          "0,c," + worked::CsvRow(worked::StartUp.in) + "\n" +
                          "7,d,60,male,0,,,15,0,guaranteed\n" +
                          "21,e,30,male,0,,,15,0,guaranteed\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err), 1);
    EXPECT_EQ(err.str(), "");
    // The inflation column leaves the front of each row, and its value comes back before the three
    // amounts in today's roubles. Row d fails on its joining age and keeps the 7 with empty
    // amounts after it; row e keeps the refused 21 as it was written.
    EXPECT_EQ(out.str(), "id," + header + "\n" +
                             "a," + savings + "\n" +
                             "b," + savings + "\n" +  // an empty cell is 4
                             "c," + startUp + "\n" +
                             "d,60,male,0,,,15,0,guaranteed,JoinAgeError" + Empty14 + ",7,,,\n" +
                             "e,30,male,0,,,15,0,guaranteed,\"error: line 6: inflation: got "
                             "\"\"21\"\", expected a whole number from 0 to 20\"" +
                             Empty14 + ",21,,,\n");
}

// Serves its text, then fails as a device would.
class FailingBuf : public std::stringbuf {
public:
    using std::stringbuf::stringbuf;

protected:
    // An exception from the buffer makes the stream set its bad bit, which tells a failed read
    // from a plain end of input.
    int_type underflow() override {
        const int_type c = std::stringbuf::underflow();
        if (c == traits_type::eof())
            throw std::ios_base::failure("read", std::error_code(EIO, std::generic_category()));
        return c;
    }
};

TEST(Batch, HostileInputsEndInNamedFailures) {
    const std::string good = "30,male,0,,,15,0,guaranteed";
    const std::string goodRow =
        good + ",Calculated,1.2000000476837158,1.2000000476837158,180.00000715255737,"
               "180.00000715255737,64800.002574920654,64800.002574920654,192652.8801737874,"
               "192652.8801737874,109.09667333659328,109.09667333659328,1765,1765,3530,";
    const std::string needs = "expected a header with the columns " + std::string(BatchHeader) +
                              " (in any order, among any others)\n";
    // A message quotes the first 80 characters of a long value and then an ellipsis. The 17 taken
    // off in the next constant is the length of "30,male,0,,,15,0,", so that line has exactly
    // MaxLineBytes bytes; the carriage return after it is not counted.
    const std::string fill80(80, 'g');
    // A line of exactly the longest length, and one byte more.
    const std::string longest = "30,male,0,,,15,0," + std::string(MaxLineBytes - 17, 'g');
    const std::string sign = " (digits only, no sign)";
    // The good rows go on past one filling of the reader's buffer. The filling that meets the
    // failure is lost whole, so the rows to expect are those complete in the first: BufferBytes
    // less the header, divided by the 28 bytes of a row and rounded down.
    std::string manyGood = Header;
    while (manyGood.size() < 3 * MaxLineBytes) manyGood += good + "\n";
    // Blank lines before the header are passed over, so a file of nothing else is told as empty
    // too.
    const std::string emptyInput = "pension-calc: --batch: standard input is empty, " + needs;
    const std::string readFailed =
        "pension-calc: --batch: cannot read standard input: Input/output error\n";
    using Rows = std::vector<std::string>;
    // The initializers below must name the members in this order. Without `rows` not even a header
    // may be written; with them the header is expected first. A line over the limit comes out as
    // eight empty inputs and an error, its own text dropped.
    struct Hostile {
        const char* what;
        std::string input;
        bool readFails = false;  // the stream fails after `input`
        int status;
        std::optional<Rows> rows = std::nullopt;  // none: nothing is written
        std::string err = "";
    } cases[] = {
        {.what = "lines too long among good rows",
         .input = Header + good + "\n" + std::string(1'000'000, ',') + "\n" + good + "\n" +
                  longest + "\r\n" + longest + "g\n" + good,
         .status = 1,
         .rows = Rows{goodRow, ",,,,,,,,error: line 3: longer than 65536 bytes" + Empty14, goodRow,
                      longest + ",\"error: line 5: rate: got \"\"" + fill80 +
                          "\u2026\"\", expected a whole number from 0 to 20 or guaranteed\"" +
                          Empty14,
                      ",,,,,,,,error: line 6: longer than 65536 bytes" + Empty14, goodRow}},
        {.what = "an unclosed quote runs to the end as one row",
         .input = Header + good + "\n30,male,0,,,\"15,0,guaranteed\n" + good + "\n",
         .status = 1,
         .rows = Rows{goodRow,
                      "30,male,0,,,\"15,0,guaranteed\n" + good +
                          "\",,,error: line 3: a quoted field is not closed" + Empty14}},
        {.what = "formulas and signs",
         .input = Header + "=1+1,male,0,,,15,0,guaranteed\n30,@SUM(A1),0,,,15,0,guaranteed\n"
                           "30,male,0,,,15,-0,guaranteed\n30,male,0,,,+5,0,guaranteed\n"
                           "\t30,male,0,,,15,0,\"-1,2\"\n",
         .status = 1,
         .rows = Rows{
             "'=1+1,male,0,,,15,0,guaranteed,\"error: line 2: age: got \"\"=1+1\"\", expected a "
             "whole number from 16 to 80\"" + Empty14,
             "30,'@SUM(A1),0,,,15,0,guaranteed,\"error: line 3: sex: got \"\"@SUM(A1)\"\", "
             "expected male or female\"" + Empty14,
             "30,male,0,,,15,-0,guaranteed,\"error: line 4: growth: got \"\"-0\"\", expected a "
             "whole number from 0 to 20" + sign + "\"" + Empty14,
             "30,male,0,,,+5,0,guaranteed,\"error: line 5: salary: got \"\"+5\"\", expected a "
             "whole number from 5 to 100" + sign + "\"" + Empty14,
             "'\t30,male,0,,,15,0,\"-1,2\",\"error: line 6: age: got \"\"\\t30\"\", expected a "
             "whole number from 16 to 80\"" + Empty14}},
        // Not UTF-8, so read as Windows-1251, where 0x9B is "›".
        {.what = "control bytes in a field",
         .input = Header + "30,\x1b[2J\x9b,0,,,15,0,guaranteed\n",
         .status = 1,
         .rows = Rows{"30,\x1b[2J\u203a,0,,,15,0,guaranteed,\"error: line 2: sex: got "
                      "\"\"\\x1b[2J\u203a\"\", expected male or female\"" + Empty14}},
        // What a failed read brought is lost with it; the rows read before it are written.
        {.what = "a read failure after good rows",
         .input = manyGood,
         .readFails = true,
         .status = 2,
         .rows = Rows((LineReader::BufferBytes - Header.size()) / (good.size() + 1), goodRow),
         .err = readFailed},
        {.what = "a read failure at once", .input = "", .readFails = true, .status = 2,
         .err = readFailed},
        {.what = "empty input", .input = "", .status = 2, .err = emptyInput},
        {.what = "blank lines only", .input = "\n\r\n\n", .status = 2, .err = emptyInput},
        {.what = "a header too long",
         .input = std::string(MaxLineBytes + 10, '\0') + "\n" + good,
         .status = 2,
         .err = "pension-calc: --batch: line 1: longer than 65536 bytes, " + needs},
        {.what = "a header of escape sequences",
         .input = "\x1b]0;owned\x07\x1b[2J" + std::string(200, 'x') + "\n" + good,
         .status = 2,
         .err = "pension-calc: --batch: line 1: no column \"age\", " +
                needs.substr(0, needs.size() - 1) + "; the header's 2 column(s) are \"\\x1b]0\", \"owned\\x07\\x1b[2J" +
                std::string(14, 'x') + "\u2026\"\n"},
        {.what = "a header with an unclosed quote",
         .input = std::string("\"") + BatchHeader + "\n",
         .status = 2,
         .err = "pension-calc: --batch: line 1: the header: a quoted field is not closed, " + needs},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        FailingBuf failing(c.input);
        std::istringstream plain(c.input);
        std::istream failingIn(&failing);
        std::ostringstream out, err;
        EXPECT_EQ(RunBatch(c.readFails ? failingIn : plain, out, err), c.status);
        std::string expected;
        if (c.rows) {
            expected = OutHeader + "\n";
            for (const std::string& row : *c.rows) expected += row + "\n";
        }
        // EXPECT_TRUE on the comparison, with the first 2000 bytes shown, keeps a failure from
        // printing whole outputs, some of which are large here.
        EXPECT_TRUE(out.str() == expected) << out.str().substr(0, 2000);
        EXPECT_EQ(err.str(), c.err);
    }
}

// Once a write fails, no more rows are computed than the threads held then.
TEST(Batch, StopsAtTheFirstFailedWrite) {
    static std::atomic<std::size_t> calls = 0;  // rows are computed on several threads
    Calculator counting = [](const CalcInputs& in, TCalcRecord& r) {
        ++calls;
        return CalculatePension(in, r);
    };
    const std::string row = "30,male,0,,,15,0,guaranteed\n";
    const std::size_t rowBytes = Batch(Header + row).lines.at(0).size() + 1;
    for (const unsigned jobs : {1u, 3u, DefaultJobs()}) {
        SCOPED_TRACE(jobs);
        // The bound is a sum: the rows that bring the output to its first flush, one block more,
        // and two blocks for each thread. With 3 threads the last part is 6 blocks.
        const std::size_t held =
            (FlushAt / rowBytes + 1) + BlockLines + 2 * std::size_t{jobs} * BlockLines;
        std::string csv = Header;
        for (std::size_t i = 0; i < 3 * held; ++i) csv += row;
        calls = 0;
        std::istringstream in(csv);
        // On Linux each write to this device fails as if the disk were full, though opening it
        // succeeds.
        std::ofstream full("/dev/full", std::ios::binary);
        std::ostringstream err;
        EXPECT_EQ(RunBatch(in, full, err, counting, "standard input", jobs), 1);
        EXPECT_EQ(err.str(), "pension-calc: cannot write the output: No space left on device\n");
        EXPECT_LE(calls, held);
    }
}

// Rows computed on several threads come out exactly as on one: good rows of
// every kind, age errors, bad values, short rows, blank and overlong lines,
// enough of them for many blocks and flushes.
TEST(Batch, AnyNumberOfJobsWritesTheSameBytes) {
    std::mt19937 random(12);
    auto pick = [&](int lo, int hi) {
        return std::to_string(std::uniform_int_distribution(lo, hi)(random));
    };
    std::string csv = Header;
    for (int i = 0; i < 4000; ++i) {
        // Of each ten rows, seven draw their values and three are bad: an age with a letter, a row
        // of three fields, and a quoted line break in the sex.
        switch (i % 10) {
            case 7: csv.append("x").append(pick(0, 9)).append(",male,0,,,15,0,guaranteed\n"); break;
            case 8: csv += i % 20 ? "30,female,1\n" : "\n\r\n"; break;
            case 9: csv += i % 20 ? "30,\"ma\nle\",0,,,15,0,guaranteed\n" : "=1+1,male,0,,,15,0,-1\n"; break;
            default:
                // The divisors leave out different cells from row to row. At i = 12 the row is
                // female, has no pension age as 12 divides by 3, has a stop age as it divides by
                // 4, and a drawn rate as it does not divide by 5.
                csv += pick(16, 80) + (i % 2 ? ",male," : ",female,") + pick(0, 3) + "," +
                       (i % 3 ? pick(35, 80) : "") + "," + (i % 4 ? "" : pick(16, 80)) + "," +
                       pick(5, 100) + "," + pick(0, 20) + "," + (i % 5 ? pick(0, 20) : "guaranteed") +
                       "\n";
        }
        if (i == 1234) csv += std::string(MaxLineBytes + 100, ',') + "\n";
    }
    csv += "30,male,0,,,15,0,guaranteed";  // no line end
    auto run = [&](unsigned jobs) {
        std::istringstream in(csv);
        std::ostringstream out, err;
        const int status = RunBatch(in, out, err, &CalculatePension, "standard input", jobs);
        return std::tuple(status, out.str(), err.str());
    };
    const auto one = run(1);
    EXPECT_EQ(std::get<0>(one), 1);
    // Checks the test's own input: a short output might fit in one block and prove nothing about
    // the order of several.
    EXPECT_GT(std::get<1>(one).size(), 500'000u);
    for (unsigned jobs : {2u, 3u, 8u}) EXPECT_TRUE(run(jobs) == one) << jobs << " jobs";
}

TEST(Batch, MalformedQuotingIsABadRow) {
    const BatchRun r = Batch(Header +
                             "30,\"male\"x,0,,,15,0,guaranteed\n"
                             "30,male,0,,,15,0,\"guaranteed");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[0].find("error: line 2: text after a closing quote"), std::string::npos);
    EXPECT_NE(r.lines[1].find("error: line 3: a quoted field is not closed"), std::string::npos);
}

TEST(Batch, EmptyPensionAndStopAgeTakeTheDefaults) {
    // The rows stand in pairs, one with ages left out and one with them given. A woman's pension
    // age is 55 and a man's 60 by default; an empty stop age takes the row's pension age, so the
    // last pair gives 65.
    const BatchRun r = Batch(Header +
                             "30,female,1,,,20,2,6\n"
                             "30,female,1,55,55,20,2,6\n"
                             "30,male,1,,,20,2,6\n"
                             "30,male,1,60,60,20,2,6\n"
                             "30,male,1,65,,20,2,6\n"
                             "30,male,1,65,65,20,2,6\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 6u);
    for (std::size_t i = 0; i < 6; i += 2) {
        const std::string defaulted = r.lines[i], given = r.lines[i + 1];
        EXPECT_EQ(Column(defaulted, "outcome"), "Calculated");
        // Compared from the outcome on, because the input cells come back as written: empty in one
        // row and filled in the other.
        EXPECT_EQ(defaulted.substr(defaulted.find(",Calculated")),
                  given.substr(given.find(",Calculated")))
            << i;
    }
}

TEST(Batch, HeaderNamesMatchWhateverTheirCaseAndBlanks) {
    std::istringstream in(" AGE,Sex ,VARIANT,Pension_Age\t,stop_age,Salary,growth,RATE\u00A0, Inflation\n"
                          "30,female,1,,,20,2,6,3\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err), 0);
    EXPECT_EQ(err.str(), "");
    std::istringstream plain(Header + "30,female,1,,,20,2,6\n");
    std::ostringstream expected, none;
    std::istringstream withInflation("age,sex,variant,pension_age,stop_age,salary,growth,rate,inflation\n"
                                     "30,female,1,,,20,2,6,3\n");
    ASSERT_EQ(RunBatch(withInflation, expected, none), 0);
    // The header as it was written, the figures as for the usual names.
    const std::string got = out.str(), want = expected.str();
    // The names come back unchanged, while the inflation column has gone from its place to the
    // columns at the end, so the outcome follows the rate.
    EXPECT_TRUE(got.starts_with(" AGE,Sex ,VARIANT,Pension_Age\t,stop_age,Salary,growth,RATE\u00A0,outcome,"))
        << got;
    EXPECT_EQ(got.substr(got.find('\n')), want.substr(want.find('\n')));
}

TEST(Batch, AgeErrorsAreOutcomesNotBadRows) {
    // Joining at the pension age of 60, and stopping at 56 after a pension age of 55, are values
    // within their ranges that the calculation rejects. They give an outcome and empty amounts,
    // with status 0.
    const BatchRun r = Batch(Header +
                             "60,male,0,60,60,15,0,guaranteed\n"
                             "30,female,0,55,56,15,0,guaranteed\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "60,male,0,60,60,15,0,guaranteed,JoinAgeError" + Empty14);
    EXPECT_EQ(r.lines[1], "30,female,0,55,56,15,0,guaranteed,StopAgeError" + Empty14);
}

TEST(Batch, EachRowStartsOnAFreshRecord) {
    static int calls = 0;
    // A static keeps its count when the test is repeated in one process, so it starts from 0 here.
    calls = 0;
    Calculator fresh = [](const CalcInputs& in, TCalcRecord& r) {
        ++calls;
        EXPECT_EQ(r.Sex, 0);
        EXPECT_EQ(r.EmployeeAnnuity, 0.0);
        EXPECT_EQ(r.PensionGuaranteed, 0.0);
        EXPECT_EQ(r.Rate, 0.0);
        return CalculatePension(in, r);
    };
    // The first row has a rate and can fill fields that the last one leaves alone; the one between
    // ends early with an age error. On a shared record the last row could show the first one's
    // PensionGuaranteed.
    const BatchRun r = Batch(Header +
                             "30,female,2,55,55,40,5,10\n"
                             "60,male,0,60,60,15,0,guaranteed\n"
                             "30,male,0,60,60,15,0,guaranteed\n",
                             fresh);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(Column(r.lines[2], "PensionGuaranteed"), "");
}

// A stop asked for by the watch ends the run after the blocks read so far,
// whole rows only, and tells the run as not done.
TEST(Batch, AStopEndsTheRunAfterWholeBlocks) {
    // Answers no to the first three questions and yes from the fourth on, so three blocks are
    // read.
    struct StopAfter final : BatchWatch {
        std::size_t done = 0, asked = 0;
        bool finished = false;
        void Rows(std::size_t rows) override { done += rows; }
        void Finished() override { finished = true; }
        bool Stopped() override { return ++asked > 3; }
    } watch;
    std::string csv = Header;
    // Twenty blocks of rows, so the stop and not the end of the input ends the run.
    for (int i = 0; i < 20 * int(BlockLines); ++i) csv += "30,female,1,,,20,2,6\n";
    std::istringstream in(csv);
    std::ostringstream out, err;
    BatchSettings settings;
    settings.jobs = 1;
    settings.watch = &watch;
    // Status 1 although no row is bad and nothing is told on the error stream.
    EXPECT_EQ(batch::RunBatch(in, out, err, settings), 1);
    EXPECT_TRUE(watch.finished);
    EXPECT_EQ(watch.done, 3 * BlockLines);
    const std::string rows = out.str();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), long(3 * BlockLines) + 1);
    EXPECT_TRUE(rows.ends_with("\n"));
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace pension::cli
