// Staff lists as a Russian office keeps them: a spreadsheet's CSV and .xlsx
// workbooks, in and out, against the plain CSV's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_run.h"

namespace pension::cli {
namespace {

namespace fs = std::filesystem;


// The reference list. Years are quoted because their decimal comma would otherwise split the
// field. The rows differ on purpose: the first two leave both ages empty, the third gives 58 and
// 57, and rate is either a word or a number.
const std::string Plain =
    "id,age,sex,variant,pension_age,stop_age,salary,growth,rate,years\n"
    "1,30,female,0,,,15,0,guaranteed,\"15,5\"\n"
    "2,45,male,1,,,40,3,8,\"2,25\"\n"
    "3,52,female,3,58,57,90,7,guaranteed,1\n";

// Splits at line feeds alone, so a carriage return stays at the end of its line and has to be
// removed before a comparison with LF text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each output line from its outcome on: the results, whatever the inputs' spelling.
std::vector<std::string> Results(const std::string& csv, char separator = ',') {
    std::vector<std::string> results;
    const std::string s(1, separator);
    for (const std::string& line : Lines(csv)) {
        // A header line is cut at its outcome column and a data line at the value Calculated. The
        // separators on both sides keep the search from matching part of a longer field:
        // "1,30,Calculated,3.7" gives ",Calculated,3.7".
        const std::size_t at =
            line.find(line.find(s + "outcome" + s) != std::string::npos ? s + "outcome" + s
                                                                         : s + "Calculated" + s);
        // A line with neither mark is kept whole, so a row with another outcome still takes part
        // in the comparison instead of vanishing.
        results.push_back(at == std::string::npos ? line : line.substr(at));
    }
    return results;
}

// The temporary stream is closed at the end of its statement, so the file is complete before its
// path is returned. Binary mode keeps line ends and workbook bytes as given.
std::string Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Gives each test a folder of its own for workbooks and scripts, made before the test body and
// removed with its contents afterwards.
class StaffList : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folder.
        dir_ = fs::temp_directory_path() /
               ("staff-list-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a Python script with openpyxl in the test's folder; false when there is no openpyxl.
    bool Python(const std::string& script) {
        // The script runs inside the folder, so it can open and save files by bare name. A failed
        // assert or any other uncaught exception in it also gives false, which lets the tests use
        // scripts for checking as well as for making files.
        Write(dir_ / "script.py", script);
        const std::string cmd = "cd '" + dir_.string() + "' && /usr/bin/python3 script.py";
        return std::system(cmd.c_str()) == 0;
    }

    // Set in SetUp and deleted in TearDown; paths built from it are good for one test.
    fs::path dir_;
};

TEST_F(StaffList, SpreadsheetCsvGivesThePlainFigures) {
    const std::string plain = test::Run({"--batch", "-"}, Plain).out;
    // The same three people as in Plain, spelled differently. No option names the encoding or the
    // separator, so the program has to tell them from the bytes.
    struct Case {
        const char* what;
        std::string csv;
    } cases[] = {
        // Windows-1251, semicolons, CRLF, decimal commas, the window's words in any case.
        {"Windows-1251",
         "id;age;sex;variant;pension_age;stop_age;salary;growth;rate;years\r\n"
         "1;30;\xC6;0;;;15;0;\xE3\xE0\xF0\xE0\xED\xF2\xE8\xF0\xEE\xE2\xE0\xED\xED\xE0\xFF;15,5\r\n"
         "2;45;\xEC\xF3\xE6\xF1\xEA\xEE\xE9;1;;;40;3;8;2,25\r\n"
         "3;52;\xE6\xE5\xED;3;58;57;90;7;\xC3\xE0\xF0\xE0\xED\xF2\xE8\xF0\xEE\xE2\xE0\xED\xED\xE0\xFF;1\r\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBFid;age;sex;variant;pension_age;stop_age;salary;growth;rate;years\r\n"
         "1;30;Ж;0;;;15;0;гарантированная;15,5\r\n2;45;М;1;;;40;3;8;2,25\r\n"
         "3;52;ЖЕНСКИЙ;3;58;57;90;7;Гарантированная;1\r\n"},
        {"tabs",
         "id\tage\tsex\tvariant\tpension_age\tstop_age\tsalary\tgrowth\trate\tyears\n"
         "1\t30\tж\t0\t\t\t15\t0\tguaranteed\t15,5\n2\t45\tмуж\t1\t\t\t40\t3\t8\t2,25\n"
         "3\t52\tFemale\t3\t58\t57\t90\t7\tguaranteed\t1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliRun r = test::Run({"--batch", "-"}, c.csv);
        // An empty error stream shows that the list was taken without any notice.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Results(r.out), Results(plain));
    }
    // Pass-through columns come back as they went in, decoded.
    const std::string out = test::Run({"--batch", "-"}, cases[0].csv).out;
    // The input was separated by semicolons and the output by commas, so 15,5 now needs quotes
    // that it did not have before.
    EXPECT_NE(out.find("1,30,Ж,0,,,15,0,гарантированная,\"15,5\",Calculated,"), std::string::npos)
        << out;
}

TEST_F(StaffList, ExcelDialectOutHasTheMarkSemicolonsAndDecimalCommas) {
    const test::CliRun r = test::Run({"--batch", "-", "--csv-dialect", "excel"}, Plain);
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(r.out.starts_with("\xEF\xBB\xBFid;age;sex;variant;")) << r.out;
    // Spans the end of the header and the start of the first row, to pin the CRLF between them.
    // 15,5 stands without quotes here because the comma no longer separates fields.
    EXPECT_NE(r.out.find(";TotalPension;PensionGuaranteed\r\n1;30;female;0;;;15;0;guaranteed;"
                         "15,5;Calculated;3,700000047683716;3,700000047683716;555,0000071525574;"),
              std::string::npos)
        << r.out;
    // The first line feed must be the second half of the first CRLF pair.
    EXPECT_EQ(r.out.find('\n'), r.out.find("\r\n") + 1);
    // The same figures as the plain CSV's, spelled the other way.
    std::vector<std::string> plain = Results(test::Run({"--batch", "-"}, Plain).out);
    // Both replacements are made in one pass, so a comma that has just replaced a decimal point is
    // not turned into a semicolon: ",Calculated,3.7" becomes ";Calculated;3,7".
    for (std::string& line : plain)
        for (char& c : line) c = c == '.' ? ',' : c == ',' ? ';' : c;
    // Drops the three bytes of the UTF-8 mark, then the carriage returns, so that the lines can
    // equal those of the plain run.
    std::string excel = r.out.substr(3);
    std::erase(excel, '\r');
    EXPECT_EQ(Results(excel, ';'), plain);
    // A comparison and a sweep too.
    EXPECT_TRUE(test::Run({"--compare", "--format", "csv", "--csv-dialect", "excel"}).out.starts_with(
        "\xEF\xBB\xBF" "age;sex;variant;"));
}

TEST_F(StaffList, UnreadableHeadersSayWhy) {
    // The message lists three columns, which shows that the semicolons were recognised even though
    // none of the names was.
    const test::CliRun r = test::Run({"--batch", "-"}, "возраст;пол;оклад\n30;Ж;15\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no column \"age\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the header's 3 column(s) are \"возраст\", \"пол\", \"оклад\""),
              std::string::npos)
        << r.err;
    // A ZIP signature on standard input, as when a workbook is piped in; the message points to
    // passing a file name instead.
    const test::CliRun zip = test::Run({"--batch", "-"}, std::string("PK\x03\x04", 4) + "rest\n");
    EXPECT_EQ(zip.status, 2);
    EXPECT_NE(zip.err.find("give its file name to --batch"), std::string::npos) << zip.err;
}

#ifdef PENSION_XLSX
// Built only where PENSION_XLSX is defined, like the rest of the tests down to the #endif.
TEST_F(StaffList, WorkbookInAndOutGivesTheCsvFigures) {
    // The cells mix types as a hand-kept sheet does: years is the text 15,5 in one row and the
    // number 1 in another, and None leaves a cell empty.
    ASSERT_TRUE(Python(R"(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Сотрудники"
ws.append(["id", "age", "sex", "variant", "pension_age", "stop_age", "salary", "growth", "rate", "years"])
ws.append([1, 30, "Ж", 0, None, None, 15, 0, "гарантированная", "15,5"])
ws.append([2, 45, "мужской", 1, None, None, 40, 3, 8, "2,25"])
ws.append([3, 52, "жен", 3, 58, 57, 90, 7, "guaranteed", 1])
wb.save("staff.xlsx")
)")) << "python3-openpyxl is needed";
    const std::string workbook = (dir_ / "staff.xlsx").string();
    const std::string plain = test::Run({"--batch", "-"}, Plain).out;
    const test::CliRun read = test::Run({"--batch", workbook});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Results(read.out), Results(plain));

    // The workbook comes back on standard output as raw bytes, which are saved below for the
    // script to open.
    const test::CliRun written = test::Run({"--batch", workbook, "--format", "xlsx"});
    ASSERT_EQ(written.status, 0) << written.err;
    Write(dir_ / "out.xlsx", written.out);
    // The script compares this file with out.xlsx: headers cell by cell, then the columns after
    // outcome as numbers within a relative 1e-15, with an empty CSV field matching an empty cell.
    Write(dir_ / "plain.csv", plain);
    // Every figure of the CSV is a number cell of the workbook, as a
    // spreadsheet holds it (15 significant digits and more).
    EXPECT_TRUE(Python(R"(
import csv, math, openpyxl
ws = openpyxl.load_workbook("out.xlsx").active
rows = list(csv.reader(open("plain.csv", encoding="utf-8")))
assert ws.freeze_panes == "A2", ws.freeze_panes
got = [[c.value for c in row] for row in ws.iter_rows()]
assert got[0] == rows[0], got[0]
start = rows[0].index("outcome") + 1
for want, have in zip(rows[1:], got[1:]):
    for text, cell in zip(want[start:], have[start:]):
        if text == "":
            assert cell is None, (text, cell)
        else:
            assert isinstance(cell, (int, float)) and math.isclose(cell, float(text), rel_tol=1e-15), (text, cell)
assert ws["B2"].value == 30 and ws["C2"].value == "Ж" and ws["J2"].value == "15,5"
assert ws["X2"].number_format == "#,##0" and ws["L2"].number_format == "0.0"
assert ws.column_dimensions["K"].width >= len("Calculated")
)"));
}

// A first sheet of notes: the list is found on the next, or taken by name.
TEST_F(StaffList, TheSheetWithTheInputColumnsIsReadOrTheOneNamed) {
    // The two lists differ in age, 30 on one sheet and 45 on the other, so the first output field
    // tells which sheet was read.
    ASSERT_TRUE(Python(R"(
import openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Пояснения"
wb.active.append(["Список на 1 января"])
for title, age in (("Основной", 30), ("Запасной", 45)):
    ws = wb.create_sheet(title)
    ws.append(["age", "sex", "variant", "pension_age", "stop_age", "salary", "growth", "rate"])
    ws.append([age, "male", 0, None, None, 15, 0, "guaranteed"])
wb.save("staff.xlsx")
)")) << "python3-openpyxl is needed";
    const std::string workbook = (dir_ / "staff.xlsx").string();
    const test::CliRun found = test::Run({"--batch", workbook});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(Lines(found.out).at(1).substr(0, 3), "30,") << found.out;
    // When the program picks the sheet itself it says so on the error stream, while the status
    // stays 0.
    EXPECT_EQ(found.err, "pension-calc: --batch: read sheet \"Основной\", the first of its 3 "
                         "sheets whose header has the input columns\n");

    const test::CliRun named = test::Run({"--batch", workbook, "--sheet", "Запасной"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Lines(named.out).at(1).substr(0, 3), "45,") << named.out;
    // With the sheet named there was no choice to report, so the notice is gone.
    EXPECT_EQ(named.err, "");

    // An unknown name is answered with the sheets there are. A sheet that is named but lacks the
    // columns is an error, with no search for a better one. Standard input has no sheets to name.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } bad[] = {
        {{"--batch", workbook, "--sheet", "Нет"},
         "pension-calc: --batch: " + workbook +
             ": no sheet \"Нет\", its sheets are \"Пояснения\", \"Основной\", \"Запасной\"\n"},
        {{"--batch", workbook, "--sheet", "Пояснения"},
         "pension-calc: --batch: row 1: no column \"age\""},
        {{"--batch", "-", "--sheet", "Основной"},
         "pension-calc: --sheet: standard input is read as CSV, which has no sheets\n"},
    };
    for (const auto& c : bad) {
        const test::CliRun r = test::Run(c.args, Plain);
        EXPECT_EQ(r.status, 2);
        // Compares the start of the message only, since the missing column case is cut off before
        // its list of headers.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

// The workbook is put together in a folder of the user's own under TMPDIR, which
// goes with the run; where none can be made, no workbook and a reason.
TEST_F(StaffList, AWorkbookIsMadeInAPrivateFolderThatGoesWithTheRun) {
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    const char* was = std::getenv("TMPDIR");
    const std::string saved = was ? was : "";
    // This folder exists and starts empty, so anything found in it after the run was left behind
    // by the run; "absent" is never created, which makes the second run fail.
    fs::create_directory(dir_ / "tmp");
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    const test::CliRun made = test::Run({"--batch", "-", "--format", "xlsx"}, Plain);
    ::setenv("TMPDIR", (dir_ / "absent").c_str(), 1);
    const test::CliRun refused = test::Run({"--batch", "-", "--format", "xlsx"}, Plain);
    // Put back before the checks, and unset if it was unset, so that later tests in this process
    // see the environment they would have had.
    if (was) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");

    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(made.out.starts_with("PK\x03\x04"));
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    EXPECT_NE(refused.status, 0);
    // A failure to make the folder must leave standard output empty, not a partial workbook.
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--format xlsx: cannot make a temporary folder: No such file or directory"),
              std::string::npos)
        << refused.err;
}

TEST_F(StaffList, BadWorkbooksEndInNamedFailures) {
    // Except for the truncated, .xls and .ods files, the broken files are good.xlsx with one thing
    // changed: rewrite replaces the sheet's XML and copies the other parts. Three go one past a
    // limit: 32768 characters in a cell, row 1048577 and 2 ** 21 + 1 = 2097153 shared strings.
    // head[21:] cuts off the 21 characters of the XML declaration, so that the document type can
    // stand between it and the root element. The formula in H2 has no stored result because
    // openpyxl does not calculate one.
    ASSERT_TRUE(Python(R"(
import openpyxl, zipfile
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Лист1"
ws.append(["age", "sex", "variant", "pension_age", "stop_age", "salary", "growth", "rate"])
ws.append([30, "М", 0, None, None, 15, 0, "=1+1"])
wb.save("formula.xlsx")
ws["H2"] = "guaranteed"
wb.save("good.xlsx")
data = open("good.xlsx", "rb").read()
open("truncated.xlsx", "wb").write(data[: len(data) // 2])
open("old.xlsx", "wb").write(bytes.fromhex("D0CF11E0A1B11AE1") + bytes(504))
with zipfile.ZipFile("sheet.ods", "w") as z:
    z.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
def rewrite(name, sheet):
    with zipfile.ZipFile("good.xlsx") as src, zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            dst.writestr(item, sheet if item.filename == "xl/worksheets/sheet1.xml" else src.read(item))
head = '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
rewrite("deep.xlsx", head + "<x>" * 5000 + "</x>" * 5000 + "</sheetData></worksheet>")
rewrite("long.xlsx", head + '<row r="1"><c r="A1" t="inlineStr"><is><t>' + "я" * 32768 + "</t></is></c></row></sheetData></worksheet>")
rewrite("beyond.xlsx", head + '<row r="1048577"><c r="A1"><v>1</v></c></row></sheetData></worksheet>')
with zipfile.ZipFile("good.xlsx") as src, zipfile.ZipFile("strings.xlsx", "w", zipfile.ZIP_DEFLATED) as dst:
    for item in src.infolist():
        if item.filename != "xl/sharedStrings.xml":
            dst.writestr(item, src.read(item))
    dst.writestr("xl/sharedStrings.xml", "<sst>" + "<si><t>a</t></si>" * (2 ** 21 + 1) + "</sst>")
rewrite("doctype.xlsx", '<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaa">]>' + head[21:] + "</sheetData></worksheet>")
)")) << "python3-openpyxl is needed";
    // Pairs a file made by the script with a fragment of its message; where a sheet or cell is at
    // fault the fragment names it.
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"formula.xlsx", "sheet \"Лист1\", cell H2: a formula without its computed value"},
        {"truncated.xlsx", "not a whole .xlsx workbook"},
        {"old.xlsx", "an Excel 97-2003 workbook (.xls) or a workbook with a password"},
        {"sheet.ods", "an OpenDocument spreadsheet (.ods)"},
        {"deep.xlsx", "sheet \"Лист1\": elements nested deeper than 64"},
        {"long.xlsx", "sheet \"Лист1\", cell A1: longer than 32767 characters"},
        {"beyond.xlsx", "sheet \"Лист1\": a row numbered 1048577"},
        {"doctype.xlsx", "a document type declaration"},
        {"strings.xlsx", "xl/sharedStrings.xml: more than 2097152 shared strings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Workbook output is asked for so that the check on r.out can catch one begun before the
        // input failed.
        const test::CliRun r = test::Run({"--batch", (dir_ / c.file).string(), "--format", "xlsx"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");  // no workbook half-written
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The workbook that most of the cases are derived from is read without error, so those
    // failures come from the change made to it.
    const test::CliRun good = test::Run({"--batch", (dir_ / "good.xlsx").string()});
    EXPECT_EQ(good.status, 0) << good.err;
}
#endif

}  // namespace
}  // namespace pension::cli
