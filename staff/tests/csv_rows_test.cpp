// CSV staff lists as spreadsheets save them, read a record at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "staff/csv_rows.h"

namespace pension::staff {
namespace {

// The three lists run in parallel, one entry for each row read, the header at index 0.
struct Read {
    std::vector<std::vector<std::string>> fields;
    std::vector<long> numbers;
    std::vector<std::string> problems;
};

// Copies each row's fields into strings, because they belong to the reader only until its next
// row. The loop stops at an end and at a failure alike, so a test sees a failure only as rows that
// are not there.
Read ReadAll(const std::string& csv) {
    std::istringstream in(csv);
    CsvRows rows(in, "list.csv");
    Read r;
    Row row;
    while (rows.Next(row) == RowReader::Status::Row) {
        r.fields.emplace_back(row.fields.begin(), row.fields.end());
        r.numbers.push_back(row.number);
        r.problems.push_back(row.problem);
    }
    return r;
}

TEST(CsvRows, ReadsRecordsAsSpreadsheetsWriteThem) {
    const std::string header = "age;sex;note\r\n";
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> note;  // of each row after the header
        std::vector<long> lines;
    } cases[] = {
        {"a cell of several lines", header + "30;Ж;\"две\r\nстроки\"\r\n31;М;x\r\n", {"две\nстроки", "x"}, {2, 4}},
        {"a bare quote in an unquoted field", header + "30;Ж;37°36'37.8\"N\r\n", {"37°36'37.8\"N"}, {2}},
        {"a row of separators alone", header + ";;\r\n30;Ж;x\r\n;;\r\n", {"x"}, {3}},
        {"a quote never closed runs to the end", header + "30;Ж;x\r\n31;М;\"y\r\n32;М;z\r\n",
         {"x", "y\n32;М;z"}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadAll(c.csv);
        // One more for the header. Rows of separators alone are not returned, though their lines
        // still count in the numbers.
        ASSERT_EQ(r.fields.size(), c.note.size() + 1);
        for (std::size_t i = 0; i < c.note.size(); ++i) {
            ASSERT_EQ(r.fields[i + 1].size(), 3u);
            EXPECT_EQ(r.fields[i + 1][2], c.note[i]);
            EXPECT_EQ(r.numbers[i + 1], c.lines[i]);
        }
    }
    // The row with the open quote is still returned, with its problem beside it.
    EXPECT_EQ(ReadAll(cases[3].csv).problems.back(), "a quoted field is not closed");
}

TEST(CsvRows, AnUnclosedQuoteEndsAtTheBoundAndTheRowsAfterItAreRead) {
    std::string csv = "age,sex,note\n30,male,\"open\n";
    const std::string filler(1000, 'x');
    // 80 lines of 1001 bytes make 80080, past the bound of 65536.
    for (int i = 0; i < 80; ++i) csv += filler + "\n";  // beyond a record's 64 KiB
    csv += "31,female,after\n";
    const Read r = ReadAll(csv);
    // How many rows the filler breaks into is left open; only the header, the cut record and the
    // last row are required.
    ASSERT_GE(r.fields.size(), 3u);
    EXPECT_EQ(r.problems[1], "a quoted field is not closed within 65536 bytes");
    EXPECT_EQ(r.fields.back(), (std::vector<std::string>{"31", "female", "after"}));
    EXPECT_EQ(r.numbers.back(), 83);
}

// As the spreadsheet saved it in a Russian locale: semicolons, a cell of two
// lines, a formatted blank row of separators, a bare quote.
TEST(CsvRows, ReadsWhatTheSpreadsheetSaved) {
    std::ifstream file(PENSION_STAFF_FIXTURES "/calc-staff.csv", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const Read r = ReadAll(bytes.str());
    ASSERT_EQ(r.fields.size(), 3u);
    EXPECT_EQ(r.numbers, (std::vector<long>{1, 2, 5}));
    EXPECT_EQ(r.fields[1][5], "две\nстроки");
    EXPECT_EQ(r.fields[2][5], "37°36'37.8\"N");
    for (const std::string& problem : r.problems) EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace pension::staff
