/*
 * Checks the heading by comparing whole output bytes. Expected pages are written as UTF-8 literals
 * and converted by Html, since the function under test takes and returns Windows-1251 while the
 * heading's values go in as UTF-8. The cases cover placement, an absent number, escaping,
 * shortening and the date.
 */
#include "docs/statement_heading.h"

#include <gtest/gtest.h>

#include "system/windows1251.h"

using namespace pension;
using namespace pension::docs;

namespace {

std::string Html(const std::string& utf8) { return system::ToWindows1251(utf8); }

TEST(StatementHeading, GoesAtTheStartOfTheBodyAndLeavesTheRestAsItWas) {
    // The title before the body and the text after it show that the insertion point is right
    // behind the body tag and that nothing else moves.
    const std::string report = Html("<html><title>Т</title>\r\n<body><u>Отчёт</u>\r\n</body></html>\r\n");
    EXPECT_EQ(WithStatementHeading(report, {"Иванов Иван", "017", "04.01.2027"}),
              Html("<html><title>Т</title>\r\n<body><p>Сотрудник: <b>Иванов Иван</b>"
                   "<br>Табельный номер: 017<br>Дата расчета: 04.01.2027</p>\r\n"
                   "<u>Отчёт</u>\r\n</body></html>\r\n"));
    // Without a number the whole line goes, its label and line break included.
    EXPECT_EQ(WithStatementHeading(report, {"Петров", std::nullopt, "31.12.2026"}),
              Html("<html><title>Т</title>\r\n<body><p>Сотрудник: <b>Петров</b>"
                   "<br>Дата расчета: 31.12.2026</p>\r\n<u>Отчёт</u>\r\n</body></html>\r\n"));
}

TEST(StatementHeading, ValuesAreShownAsTextInTheCodePage) {
    struct Case {
        const char* value;
        const char* shown;  // UTF-8 of the Windows-1251 bytes written
    } cases[] = {
        {"<b>Ли & Ко</b>", "&lt;b&gt;Ли &amp; Ко&lt;/b&gt;"},
        {"Žižek 李", "&#381;i&#382;ek &#26446;"},  // beyond the code page
        {"a\tb\nc", "a b c"},
        {"\xff" "x", "&#65533;x"},  // not UTF-8
    };
    for (const Case& c : cases) {
        // The report is a bare body tag, so everything after it in the result is the heading.
        const std::string got = WithStatementHeading(Html("<body>"), {c.value, std::nullopt, "x"});
        EXPECT_EQ(got, Html(std::string("<body><p>Сотрудник: <b>") + c.shown +
                            "</b><br>Дата расчета: x</p>\r\n")) << c.value;
    }
    // Of 200 letters, 60 are expected, followed by the ellipsis and the closing tag.
    const std::string longName(200, 'a');
    const std::string got = WithStatementHeading(Html("<body>"), {longName, std::nullopt, "x"});
    EXPECT_NE(got.find(std::string(60, 'a') + "&#8230;</b>"), std::string::npos) << got;
}

TEST(StatementHeading, DateIsTheLocalDay) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 4;
    day.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies. mktime reads the fields
    // as local time, so the expected day holds in any time zone.
    day.tm_isdst = -1;
    EXPECT_EQ(CalculationDate(std::mktime(&day)), "04.01.2027");
}

}  // namespace
