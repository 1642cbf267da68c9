/*
 * Checks how a value from a list becomes a PDF file name, and how the progress line is worded and
 * redrawn. SafeStem replaces what a file system may refuse; StatementNames builds on such stems,
 * remembers what it has handed out, numbers repeats and keeps to a byte limit, so the order of
 * calls to Next decides the results. The progress tests pass their own times and write to a string
 * stream, so they need no waiting.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/progress.h"
#include "cli/statement_name.h"

namespace pension::cli {
namespace {

TEST(StatementName, StemsAreSafeOnAnySystem) {
    // A replaced character gives one underscore, however many bytes it has, while bytes that are
    // not UTF-8 give one each: \xC2\x85 becomes "_" but \xE0\x80\xAF becomes "___". A device name
    // is reserved with an extension too, so its underscore goes before the first dot.
    const struct {
        const char* value;
        const char* stem;
    } cases[] = {
        {"Иванова Анна Петровна", "Иванова Анна Петровна"},
        {"Петров/Сидоров", "Петров_Сидоров"},
        {"..\\..\\etc", "_._.._etc"},
        {".hidden", "_hidden"},
        {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        {"tab\there\x1b[2J\x7f", "tab_here_[2J_"},
        {"\xC2\x85next line", "_next line"},     // a C1 control
        {"bad\xFF\xC3(utf", "bad__(utf"},         // bytes that are not UTF-8
        {"\xE0\x80\xAF", "___"},                  // an overlong slash
        {"ends in a dot.", "ends in a dot_"},
        {"trailing blank ", "trailing blank_"},
        {"", "_"},
        {"CON", "CON_"},
        {"lpt1.txt", "lpt1_.txt"},
        {"nul .tar.gz", "nul _.tar.gz"},
        {"com²", "com²_"},
        {"COM10", "COM10"},
        {"№ 7 — «отдел»", "№ 7 — «отдел»"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeStem(c.value), c.stem) << c.value;
}

TEST(StatementName, RepeatsAreNumberedAndNamesStayWithinTheLimit) {
    StatementNames names;
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван.pdf");
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван (2).pdf");
    // A value that looks like an earlier numbered name must not collide with it, so it gets a
    // number of its own.
    EXPECT_EQ(names.Next("Иванов Иван (2)"), "Иванов Иван (2) (2).pdf");
    EXPECT_EQ(names.Next("Иванов Иван"), "Иванов Иван (3).pdf");
    // One file on Windows, whatever the case of its letters.
    EXPECT_EQ(names.Next("ИВАНОВ ИВАН"), "ИВАНОВ ИВАН (4).pdf");
    EXPECT_EQ(names.Next("Ёлкин"), "Ёлкин.pdf");
    EXPECT_EQ(names.Next("ёлкин"), "ёлкин (2).pdf");
    EXPECT_EQ(names.Next("Иванов/Иван"), "Иванов_Иван.pdf");

    // Two-byte letters: a cut never splits one, with or without a repeat's number.
    const std::string straddling = std::string(95, 'x') + "яя";
    // The limit is 100 bytes with the number and ".pdf" included. The stem has 96 bytes at first,
    // but byte 96 is the first half of a letter, so 95 remain; " (2).pdf" takes 8 and leaves 92.
    StatementNames fresh;
    EXPECT_EQ(fresh.Next(straddling), std::string(95, 'x') + ".pdf");
    EXPECT_EQ(fresh.Next(straddling), std::string(92, 'x') + " (2).pdf");
    EXPECT_EQ(fresh.Next("я" + std::string(94, 'x') + "я"), "я" + std::string(94, 'x') + ".pdf");
    for (const std::string& value : {std::string(300, 'x'), "ж" + std::string(95, 'x') + "я"}) {
        // Twelve calls carry the number past 9, where it takes one byte more and the stem has to
        // give one up.
        for (int i = 0; i < 12; ++i) {
            const std::string name = fresh.Next(value);
            EXPECT_LE(name.size(), MaxStatementNameBytes) << name;
            EXPECT_TRUE(name.ends_with(".pdf")) << name;
            // A letter cut in half would leave a stray byte, which SafeStem would turn into an
            // underscore.
            EXPECT_EQ(SafeStem(name), name) << "whole characters only: " << name;
        }
    }
}

TEST(Progress, LineTellsRowsRateAndTimeLeft) {
    EXPECT_EQ(Progress::Line(0, 1000, 0), "0 of 1000 rows");
    EXPECT_EQ(Progress::Line(250, 1000, 2), "250 of 1000 rows, 125 rows/s, 0:06 left");
    // 99990 rows remain at 10 a second: 9999 seconds, or 2:46:39.
    EXPECT_EQ(Progress::Line(10, 100000, 1), "10 of 100000 rows, 10 rows/s, 2:46:39 left");
    EXPECT_EQ(Progress::Line(1000, 1000, 4), "1000 of 1000 rows, 250 rows/s");
    EXPECT_EQ(Progress::Line(1234, 0, 2), "1234 rows, 617 rows/s");
}

// Redrawn in place: by escape codes, or where a console takes none by spaces
// over the longest line still shown.
TEST(Progress, RedrawsInPlaceWithOrWithoutEscapeCodes) {
    using namespace std::chrono_literals;
    // The length of "2 rows, 20 rows/s", the longest line drawn here.
    const std::string spaces(17, ' ');
    const struct {
        bool escapes;
        std::string drawn;
    } cases[] = {
        {true, "\r\x1b[K1 rows\r\x1b[K2 rows, 20 rows/s\r\x1b[K\r\x1b[K3 rows, 15 rows/s\r\x1b[K3 rows, 3 rows/s\n"},
        {false, "\r1 rows\r      \r2 rows, 20 rows/s\r" + spaces + "\r\r3 rows, 15 rows/s\r" + spaces +
                    "\r3 rows, 3 rows/s\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        const Progress::Clock::time_point start{};
        Progress progress(out, 0, c.escapes, start);
        // No time has passed yet, so this line has no rate; 100 ms later two rows make 20 rows/s.
        progress.Row(start);
        progress.Row(start + 100ms);
        // After Clear nothing is on show, so the next Row writes no spaces before its text.
        progress.Clear();
        progress.Row(start + 200ms);
        progress.Finish(start + 1s);
        EXPECT_EQ(out.str(), c.drawn) << c.escapes;
    }
}


// A workbook is packed after its last row: the line says so, and ends with the rows' own rate.
TEST(Progress, TellsTheWorkbookBeingWrittenAfterTheRows) {
    using namespace std::chrono_literals;
    std::ostringstream out;
    const Progress::Clock::time_point start{};
    Progress progress(out, 2, true, start);
    progress.Row(start + 500ms);
    progress.Row(start + 1s);
    progress.Stage("writing the workbook", start + 1s);
    // The rate stays at 2 rows/s, from the two rows in the first second; over the full 20 seconds
    // it would be 0.1.
    progress.Finish(start + 20s);
    EXPECT_EQ(out.str(), "\r\x1b[K1 of 2 rows, 2 rows/s, 0:01 left\r\x1b[K2 of 2 rows, 2 rows/s"
                         "\r\x1b[K2 of 2 rows, 2 rows/s, writing the workbook..."
                         "\r\x1b[K2 of 2 rows, 2 rows/s\n");
}

}  // namespace
}  // namespace pension::cli
