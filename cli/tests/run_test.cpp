/*
 * Checks the command line's output, messages and exit statuses in two ways. The Run tests call
 * test::Run and compare what it captured with text built directly from the engine and the docs
 * functions. The Program tests start the executable through a shell, with its streams redirected
 * to temporary files, to see real exit codes and failing descriptors. Across both, status 2 goes
 * with arguments or input that cannot be used, and status 1 with a run that began but could not
 * deliver everything.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "docs/help_page.h"
#include "docs/print_report.h"
#include "docs/result_report.h"
#include "engine/pension.h"
#include "testsupport/worked_examples.h"

namespace pension::cli {
namespace {

// Filled before main runs, so worked::Savings.in has to hold its values by then.
const std::vector<std::string> SecondExample = worked::CommandLine(worked::Savings.in);

// Takes the outcome along with the record, so an input the engine rejects also gives rows to
// compare.
std::string TextOf(const CalcInputs& in) {
    TCalcRecord r{};
    const CalcOutcome outcome = CalculatePension(in, r);
    std::string text;
    for (const docs::ReportRow& row : docs::ResultReport(r, outcome)) text += row.text + '\n';
    return text;
}

TEST(Run, TextIsTheDefaultAndGivesTheReportRows) {
    const test::CliRun plain = test::Run({});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, TextOf(CalcInputs{}));
    // Both sides of the comparison above come from the same engine, so a changed figure would
    // alter them together; this literal would not follow.
    EXPECT_NE(plain.out.find("3530"), std::string::npos);
    const test::CliRun second = test::Run(SecondExample);
    EXPECT_EQ(second.out, TextOf(worked::Savings.in));
    // Only the age is set, to match a command line where the other options keep their defaults.
    CalcInputs joinError;
    joinError.Age = 60;
    const test::CliRun error = test::Run({"--format", "text", "--age", "60"});
    // In text format a rejected age is part of the report and the status stays 0; the HTML format
    // below ends with 1 for such an outcome.
    EXPECT_EQ(error.status, 0);
    EXPECT_EQ(error.out, TextOf(joinError));
}

TEST(Run, HtmlIsThePrintableReportBytes) {
    std::vector<std::string> args = SecondExample;
    args.insert(args.end(), {"--format", "html"});
    const test::CliRun r = test::Run(args);
    EXPECT_EQ(r.status, 0);
    TCalcRecord rec{};
    ASSERT_EQ(CalculatePension(worked::Savings.in, rec), CalcOutcome::Calculated);
    EXPECT_EQ(r.out, docs::PrintReportBytes(docs::PrintReportParamsFrom(rec)));
}

TEST(Run, HtmlAfterAnAgeErrorMakesNoDocument) {
    const test::CliRun r = test::Run({"--format", "html", "--age", "30", "--stop-age", "70"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "pension-calc: --format html: no printable report, the calculation ended "
                     "with StopAgeError\n");
}

TEST(Run, HelpPageIsThePageBytes) {
    const test::CliRun r = test::Run({"--help-page"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, docs::HelpPageBytes());
}

TEST(Run, BatchReadsStdinOrAFile) {
    const std::string csv = "age,sex,variant,pension_age,stop_age,salary,growth,rate\n"
                            "30,male,0,,,15,0,guaranteed\n";
    const test::CliRun fromStdin = test::Run({"--batch", "-"}, csv);
    EXPECT_EQ(fromStdin.status, 0);
    // The closing comma shows that the last column is empty for this row.
    EXPECT_NE(fromStdin.out.find(",1765,1765,3530,\n"), std::string::npos);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pension_cli_rows_" + std::to_string(getpid()));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(file) << csv;
    const test::CliRun fromFile = test::Run({"--batch", file.string()});
    std::filesystem::remove(file);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, fromStdin.out);
    const test::CliRun missing = test::Run({"--batch", "/nonexistent/rows.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "pension-calc: --batch: cannot open /nonexistent/rows.csv: No such file or directory\n");
    // On Linux a directory can be opened for reading and fails only at the first read, hence
    // "cannot read" here and "cannot open" above.
    const std::string dir = std::filesystem::temp_directory_path().string();
    const test::CliRun directory = test::Run({"--batch", dir});
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "pension-calc: --batch: cannot read " + dir + ": Is a directory\n");
}

// The program itself: its exit status and its streams.
struct Process {
    int status;
    std::string out, err;
};

// `redirect` comes after the capturing redirections and so overrides them.
Process Exec(const std::string& args, const std::string& input, const std::string& redirect = "") {
    // The process id keeps parallel test processes apart. Calls within one process reuse the same
    // three names, so they must not overlap.
    const auto base = std::filesystem::temp_directory_path() /
                      ("pension_cli_" + std::to_string(getpid()) + "_");
    const std::filesystem::path in = base.string() + "in", out = base.string() + "out",
                                err = base.string() + "err";
    std::ofstream(in, std::ios::binary) << input;
    // The shell applies redirections from left to right. With ">/dev/full" at the end, the output
    // file is still created but stays empty, while errors go on to their own file. `args` is
    // unquoted so that the shell splits it into options.
    const std::string cmd = std::string("'") + PENSION_CALC_EXE + "' " + args + " <" + in.string() +
                            " >" + out.string() + " 2>" + err.string() + " " + redirect;
    const int raw = std::system(cmd.c_str());
    auto slurp = [](const std::filesystem::path& p) {
        std::ostringstream s;
        s << std::ifstream(p, std::ios::binary).rdbuf();
        return s.str();
    };
    // std::system returns a wait status, from which the exit code has to be extracted; -1 stands
    // for a shell that did not exit normally.
    Process p{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    for (const auto& f : {in, out, err}) std::filesystem::remove(f);
    return p;
}

TEST(Program, ExitStatusesAndStreams) {
    const Process bad = Exec("--age 99", "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "pension-calc: --age: got \"99\", expected a whole number from 16 to 80\n");

    const Process batch = Exec("--batch -",
                               "age,sex,variant,pension_age,stop_age,salary,growth,rate\n"
                               "30,male,0,,,15,0,guaranteed\n"
                               "x,male,0,,,15,0,guaranteed\n");
    EXPECT_EQ(batch.status, 1);
    EXPECT_NE(batch.out.find(",1765,1765,3530,\n"), std::string::npos);
    EXPECT_NE(batch.out.find("error: line 3: age"), std::string::npos);

    const Process json = Exec("--format json", "");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"TotalPension\": 3530"), std::string::npos) << json.out;
}

TEST(Program, ClosedStdinIsAReadErrorNotABadHeader) {
    // "<&-" closes descriptor 0 after the input file was attached to it, so reading fails with
    // EBADF where an empty file would just end.
    const Process p = Exec("--batch -", "", "<&-");
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, "pension-calc: --batch: cannot read standard input: Bad file descriptor\n");
}

TEST(Program, EveryModeTellsAFullDisk) {
    const std::string csv = "age,sex,variant,pension_age,stop_age,salary,growth,rate\n"
                            "30,male,0,,,15,0,guaranteed\n";
    // The empty string is the default text format. The CSV goes to every mode, though only
    // "--batch -" asks for standard input.
    for (const char* args : {"", "--format json", "--format html", "--format pdf", "--help",
                             "--version", "--help-page", "--batch -"}) {
        // Each write to /dev/full fails with ENOSPC. Output may sit in a buffer until the end, so
        // a mode that skips the check of its last flush would report success.
        const Process p = Exec(args, csv, ">/dev/full");
        EXPECT_EQ(p.status, 1) << args;
        EXPECT_EQ(p.err, "pension-calc: cannot write the output: No space left on device\n")
            << args;
    }
}

}  // namespace
}  // namespace pension::cli
