#include "cli/progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pension::cli {
namespace {

TEST(Progress, LineTellsRowsRateAndTimeLeft) {
    EXPECT_EQ(Progress::Line(0, 1000, 0), "0 of 1000 rows");
    EXPECT_EQ(Progress::Line(250, 1000, 2), "250 of 1000 rows, 125 rows/s, 0:06 left");
    EXPECT_EQ(Progress::Line(10, 100000, 1), "10 of 100000 rows, 10 rows/s, 2:46:39 left");
    EXPECT_EQ(Progress::Line(1000, 1000, 4), "1000 of 1000 rows, 250 rows/s");
    EXPECT_EQ(Progress::Line(1234, 0, 2), "1234 rows, 617 rows/s");
}

// Redrawn in place: by escape codes, or where a console takes none by spaces
// over the longest line still shown.
TEST(Progress, RedrawsInPlaceWithOrWithoutEscapeCodes) {
    using namespace std::chrono_literals;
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
        progress.Row(start);
        progress.Row(start + 100ms);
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
    progress.Finish(start + 20s);
    EXPECT_EQ(out.str(), "\r\x1b[K1 of 2 rows, 2 rows/s, 0:01 left\r\x1b[K2 of 2 rows, 2 rows/s"
                         "\r\x1b[K2 of 2 rows, 2 rows/s, writing the workbook..."
                         "\r\x1b[K2 of 2 rows, 2 rows/s\n");
}

}  // namespace
}  // namespace pension::cli
