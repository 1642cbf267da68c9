// A workbook's own cells, as a spreadsheet program writes them, read and
// written again with their values, types and number formats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "staff/table_output.h"
#include "staff/xlsx_rows.h"

namespace pension::staff {
namespace {

namespace fs = std::filesystem;

class Workbook : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at once out of each other's folder.
        dir_ = fs::temp_directory_path() / ("staff-xlsx-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a Python script with openpyxl in the test's folder.
    bool Python(const std::string& script) {
        // The temporary stream is closed at the end of this statement, so the script is whole on
        // disk before Python starts.
        std::ofstream(dir_ / "script.py") << script;
        // Runs inside the folder, which lets scripts name workbooks without a path. A failed
        // assert in a script ends Python with a nonzero status and so makes this return false.
        const std::string cmd = "cd '" + dir_.string() + "' && /usr/bin/python3 script.py";
        return std::system(cmd.c_str()) == 0;
    }

    // The rows of `name` through a table output of `format`.
    std::string Convert(const std::string& name, TableFormat format) {
        std::string why;
        // With a path given, the empty `bytes` argument is not used.
        auto rows = XlsxRows::Open((dir_ / name).string(), {}, name, why);
        EXPECT_TRUE(rows) << why;
        if (!rows) return {};
        std::ostringstream out, err;
        const auto table = MakeTableOutput(format, out, err);
        CellRows cells;
        Row row;
        while (rows->Next(row) == RowReader::Status::Row) AddOwnCells(cells, row);
        EXPECT_TRUE(table->Add(cells) && table->Finish()) << err.str();
        return out.str();
    }

    fs::path dir_;
};

#ifdef PENSION_TESTS_PYTHON
// Makes the same sheet twice: dates as serial numbers in own.xlsx, and as ISO 8601 text in
// iso.xlsx, which takes the reader's other path for dates. The string is raw, so "\n" and "\r"
// reach Python as its own escapes.
const char* const MakeOwn = R"(
import datetime, openpyxl
for iso in (False, True):
    wb = openpyxl.Workbook(iso_dates=iso)
    ws = wb.active
    ws.append(["born", "pay", "code", "note", "flag", "delta", "cr"])
    ws.append([datetime.datetime(1978, 7, 18), 45000.5, "-5", "две\nстроки", True, -2.5, "a\rb"])
    ws["A2"].number_format = "DD.MM.YYYY"
    ws["B2"].number_format = "#,##0.00"
    wb.save("iso.xlsx" if iso else "own.xlsx")
)";

// Goes through the reader and the workbook writer, then lets openpyxl judge the result, so the two
// are not checked only against each other. Text "-5" has to stay text and not turn into a number.
TEST_F(Workbook, OwnCellsKeepTheirTypesAndFormats) {
    ASSERT_TRUE(Python(MakeOwn)) << "python3-openpyxl is needed";
    for (const char* name : {"own.xlsx", "iso.xlsx"}) {
        SCOPED_TRACE(name);
        std::ofstream(dir_ / "out.xlsx", std::ios::binary) << Convert(name, TableFormat::Xlsx);
        EXPECT_TRUE(Python(R"(
import datetime, openpyxl
ws = openpyxl.load_workbook("out.xlsx").active
a, b, c, d, e, f = ws[2][:6]
assert a.value == datetime.datetime(1978, 7, 18) and a.number_format == "DD.MM.YYYY", (a.value, a.number_format)
assert b.value == 45000.5 and b.number_format == "#,##0.00", (b.value, b.number_format)
assert c.value == "-5" and c.data_type == "s", (c.value, c.data_type)
assert d.value == "две\nстроки" and d.alignment.wrap_text, d.alignment
assert e.value is True and f.value == -2.5, (e.value, f.value)
)"));
        // Only date formats shape CSV text: the date follows its format, while 45000.5 under
        // "#,##0.00" keeps its shortest form with a decimal comma.
        EXPECT_EQ(Convert(name, TableFormat::ExcelCsv),
                  "\xEF\xBB\xBF" "born;pay;code;note;flag;delta;cr\r\n"
                  "18.07.1978;45000,5;-5;\"две\nстроки\";TRUE;-2,5;\"a\rb\"\r\n");
    }
}

#endif

// As the spreadsheet saved it: its own styles, a date format with the locale's
// separator, an error cell, a formatted blank row.
TEST_F(Workbook, CellsOfTheSpreadsheetsOwnWorkbookComeBackAsTheSheetShowsThem) {
    // Copied because Convert looks for workbooks in the test's folder.
    fs::copy_file(PENSION_STAFF_FIXTURES "/calc-staff.xlsx", dir_ / "calc.xlsx");
    const std::string csv = Convert("calc.xlsx", TableFormat::ExcelCsv);
    // The leading line end ties the match to the start of a record, and the two records must be
    // neighbours, so a blank row let through between them would fail. "007" keeps its zeros as
    // text, the error cell comes out as its own text, and the bare quote is doubled inside a
    // quoted field.
    EXPECT_NE(csv.find("\r\n007;Иванова Анна;18.07.1978;45000,5;-5;\"две\nстроки\";30;Ж;0;;;15;0;8\r\n"
                       "012;Петров Пётр;02.01.1965;-2,5;#NAME?;\"37°36'37.8\"\"N\";45;М;1;;;40;3;"
                       "гарантированная\r\n"),
              std::string::npos)
        << csv;
}

}  // namespace
}  // namespace pension::staff
