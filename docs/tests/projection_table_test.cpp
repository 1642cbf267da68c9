/*
 * Checks the two outputs made from one projection: tab-separated text for copying and an HTML page
 * for printing. Both tests run a worked example through ProjectPension, then count separators or
 * tags to prove the shape and search for particular rows to prove the content.
 */
#include "docs/projection_table.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/worked_examples.h"

using namespace pension;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ProjectionTable, CopiedTextIsTheTitlesThenARowALine) {
    const Projection p = ProjectPension(worked::Savings.in);
    const std::string text = docs::ProjectionText(p.Rows);
    EXPECT_EQ(Count(text, "\n"), p.Rows.size() + 1);
    // Tabs stand between columns and not after the last, so ten columns give nine on each line,
    // the title line included.
    EXPECT_EQ(Count(text, "\t"), (p.Rows.size() + 1) * (docs::ProjectionColumnCount - 1));
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Возраст, лет\tЗарплата, руб./мес.\tВзносы участника за год, руб.\tВзносы ЗХЛ за год, руб.\t"
              "Внесено участником, руб.\tВнесено ЗХЛ, руб.\tРезерв участника, руб.\tРезерв от ЗХЛ, руб.\t"
              "Переходит наследникам, руб.\tПенсия за год, руб.");
    // The pension age of worked example 2: the published contribution totals and
    // reserves, a year of the published total pension.
    EXPECT_NE(text.find("\n55\t0\t0\t0\t1420358\t847633\t4632953\t2986583\t4632953\t432780\n"), std::string::npos);
}

TEST(ProjectionTable, PrintablePageHasEveryRowThePensionAgeInBold) {
    const Projection p = ProjectPension(worked::EarlyStop.in);
    const std::string page = docs::ProjectionReportText(p);
    // The tag is left open so that rows with attributes, such as align, are counted too.
    EXPECT_EQ(Count(page, "<tr"), p.Rows.size() + 1);
    // One bold cell per column means that exactly one row is bold; the next check shows that it is
    // the row for age 60.
    EXPECT_EQ(Count(page, "<b>"), std::size_t(docs::ProjectionColumnCount));
    EXPECT_NE(page.find("<tr align=right><td><b>60</b></td>"), std::string::npos);
    EXPECT_NE(page.find("<title>Пенсия по годам</title>"), std::string::npos);
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(Count(page, "\r\n"), Count(page, "\n"));
}

}  // namespace
