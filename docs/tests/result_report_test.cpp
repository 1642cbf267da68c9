/*
 * Compares the calculator's textual result report with literal rows, checking style and wording
 * together. Report runs a set of inputs through the engine and passes the resulting record and
 * outcome to ResultReport, whose rows the tests then inspect. Two complete tables cover a plain
 * report and one that ends with the guaranteed-rate comparison; further tests look at single row
 * indexes, at the tail or at the input-error rows. The tables are shared constants, so a test that
 * needs a variation edits its own copy.
 */
#include "docs/result_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "testsupport/russian_locale.h"
#include "testsupport/worked_examples.h"

using namespace pension;
using namespace pension::docs;

namespace pension::docs {
// gtest finds PrintTo by argument-dependent lookup, which is why it stands in pension::docs and
// not in the unnamed namespace below. A failed comparison then shows the style number and the text
// of each row.
void PrintTo(const ReportRow& r, std::ostream* os) {
    *os << "{op " << static_cast<int>(r.op) << ", \"" << r.text << "\"}";
}
}  // namespace pension::docs

namespace {

constexpr auto N = StyleOp::None;
constexpr auto R = StyleOp::Reset;
constexpr auto B = StyleOp::AddBold;
constexpr auto U = StyleOp::AddBoldUnderline;
// Has to stay above the report tables: they append it while they are being initialised, and
// objects in one source file are initialised from top to bottom.
const std::string Stars = "\n**************************";

// Leaves out ResultReport's third argument, the inflation percentage, so the expected rows contain
// no amounts in today's roubles.
std::vector<ReportRow> Report(const CalcInputs& in) {
    auto c = worked::Run(in);
    return ResultReport(c.record, c.outcome);
}

// A row counts as one line plus one for each line break inside its text, so an empty row is 1 and
// a heading with its stars is 2.
int LineCount(const std::vector<ReportRow>& rows) {
    int lines = 0;
    for (const auto& r : rows) lines += 1 + int(std::count(r.text.begin(), r.text.end(), '\n'));
    return lines;
}

// The amounts follow from one another: 1.2 % of 15000 is 180 a month, 180 x 12 x 30 years is
// 64800, and 1765 + 1765 is 3530. The second heading carries N because B already stands on the
// empty row before it; moving either style breaks the comparison.
const std::vector<ReportRow> DefaultsReport = {
    {B, "Входные параметры" + Stars},
    {R, "Возраст вступления: 30"},
    {N, "Возраст прекращения уплаты взносов: 60"},
    {N, "Возраст выхода на пенсию: 60"},
    {N, "Заработная плата: 15 тысяч рублей в месяц и неизменна"},
    {N, "Пол: мужской"},
    {N, "Вариант пенсионной схемы: страховой"},
    {N, "Ставка доходности на этапе накопления: 4 % годовых"},
    {B, ""},
    {N, "Результаты расчетов" + Stars},
    {R, "Тариф для участника-вкладчика(процент от зарплаты): 1.2"},
    {N, "Тариф для вкладчика(процент от зарплаты): 1.2"},
    {N, ""},
    {N, "Размер ежемесячного взноса участника-вкладчика: 180 руб."},
    {N, "Размер ежемесячного паритетного взноса вкладчика: 180 руб."},
    {N, ""},
    {B, "На момент назначения пенсии:\n"},
    {R, "Cумма взносов участника-вкладчика: 64800 руб."},
    {N, "Cумма паритетных взносов вкладчика: 64800 руб."},
    {N, ""},
    {N, "Часть пенсии за счет взносов участника-вкладчика: 1765 руб."},
    {N, "Часть пенсии за счет паритетных взносов вкладчика: 1765 руб."},
    {N, ""},
    {U, "Общий размер пенсии: 3530 руб."},
    {R, ""},
};

// Contributions grow here: 6.2 % of 40000 is 2480 a month, and 2480 x 12 raised by 5 % a year over
// 25 years sums to 1420358. The four rows after the closing reset are present because 10 % differs
// from the guaranteed rate.
const std::vector<ReportRow> SavingsReport = {
    {B, "Входные параметры" + Stars},
    {R, "Возраст вступления: 30"},
    {N, "Возраст прекращения уплаты взносов: 55"},
    {N, "Возраст выхода на пенсию: 55"},
    {N, "Заработная плата: 40 тысяч рублей в месяц и растет на 5 % в год"},
    {N, "Пол: женский"},
    {N, "Вариант пенсионной схемы: сберегательный"},
    {N, "Ставка доходности на этапе накопления: 10 % годовых"},
    {B, ""},
    {N, "Результаты расчетов" + Stars},
    {R, "Тариф для участника-вкладчика(процент от зарплаты): 6.2"},
    {N, "Тариф для вкладчика(процент от зарплаты): 3.7"},
    {N, ""},
    {N, "Размер ежемесячного взноса участника-вкладчика в первый год: 2480 руб."},
    {N, "Размер ежемесячного паритетного взноса вкладчика в первый год: 1480 руб."},
    {N, ""},
    {B, "На момент назначения пенсии:\n"},
    {R, "Cумма взносов участника-вкладчика: 1420358 руб."},
    {N, "Cумма паритетных взносов вкладчика: 847633 руб."},
    {N, ""},
    {N, "Часть пенсии за счет взносов участника-вкладчика: 18240 руб."},
    {N, "Часть пенсии за счет паритетных взносов вкладчика: 17825 руб."},
    {N, ""},
    {U, "Общий размер пенсии: 36065 руб."},
    {R, ""},
    {N, "Расчет выполнен при ставке доходности на этапе накопления,"},
    {N, " отличающейся от гарантированной ставки доходности. "},
    {N, "ОАО ''ЗХЛ'' и Фонд не несут обязательств по начислению дохода исходя из "
        "использовавшейся ставки."},
    {N, "Расчетный размер пенсии при использовании гарантированной ставки доходности "
        "составляет: 16900 руб."},
};

// Only the end of the report, from the first pension part on. No comparison rows stand between the
// reset and the warning, since the rate equals the guaranteed one.
const std::vector<ReportRow> ShortPeriodTail = {
    {N, "Часть пенсии за счет взносов участника-вкладчика: 395 руб."},
    {N, "Часть пенсии за счет паритетных взносов вкладчика: 307 руб."},
    {N, ""},
    {U, "Общий размер пенсии: 702 руб."},
    {R, ""},
    {N, ""},
    {N, "Заданный период уплаты взносов менее 5 лет. Право на назначение пенсии может "
        "отсутствовать"},
};

// Capping n at the row count keeps the start iterator inside the vector; a report that is too
// short comes back whole and fails the comparison instead of reading out of range.
std::vector<ReportRow> Tail(const std::vector<ReportRow>& rows, size_t n) {
    return {rows.end() - std::ptrdiff_t(std::min(n, rows.size())), rows.end()};
}

}  // namespace

TEST(ResultReport, StartUpValues) {
    auto rows = Report(worked::StartUp.in);
    EXPECT_EQ(rows, DefaultsReport);
    // 25 rows plus three embedded line breaks: two before the stars and one after the heading of
    // the pension section.
    EXPECT_EQ(LineCount(rows), 28);
}

TEST(ResultReport, GrowthOtherRateFemaleSavings) { EXPECT_EQ(Report(worked::Savings.in), SavingsReport); }

TEST(ResultReport, InflationAddsTodaysRoublesBelowEachPension) {
    std::vector<ReportRow> expected = SavingsReport;
    // Inserts a row directly below the first one that starts with the given text. The search is
    // repeated on every call because an insertion can invalidate earlier iterators.
    auto after = [&](std::string_view start, ReportRow row) {
        auto it = std::find_if(expected.begin(), expected.end(),
                               [&](const ReportRow& r) { return r.text.starts_with(start); });
        // A fatal assertion leaves only the lambda, so the test goes on with the remaining
        // insertions and the final comparison.
        ASSERT_NE(it, expected.end()) << start;
        expected.insert(it + 1, std::move(row));
    };
    after("Ставка доходности", {N, "Инфляция: 4 % в год"});
    // 18240, 17825, 36065 and 16900 divided by 1.04^25: 6842.13, 6686.46, 13528.59, 6339.47
    after("Часть пенсии за счет взносов", {R, "  в сегодняшних рублях: 6842 руб."});
    after("Часть пенсии за счет паритетных", {R, "  в сегодняшних рублях: 6686 руб."});
    // Each amount is rounded from its own quotient: 13528.59 gives 13529, although the two rounded
    // parts above add up to 13528.
    after("Общий размер", {R, "  в сегодняшних рублях: 13529 руб."});
    after("Расчетный размер", {R, "  в сегодняшних рублях: 6339 руб."});
    const auto c = worked::Run(worked::Savings.in);
    EXPECT_EQ(ResultReport(c.record, c.outcome, 4), expected);
}

TEST(ResultReport, UserRateFourIsTheGuaranteedRateAndShortPeriodWarns) {
    auto rows = Report(worked::ShortPeriod.in);
    EXPECT_EQ(rows[4].text, "Заработная плата: 20 тысяч рублей в месяц и неизменна");
    EXPECT_EQ(rows[6].text, "Вариант пенсионной схемы: сберегательно-страховой");
    EXPECT_EQ(rows[7].text, "Ставка доходности на этапе накопления: 4 % годовых");
    // The user entered the rate instead of choosing the guaranteed option, yet at 4 % the
    // comparison is still left out: what counts is the value.
    EXPECT_EQ(Tail(rows, ShortPeriodTail.size()), ShortPeriodTail);

    auto in = worked::ShortPeriod.in;
    in.PensionAge = in.StopAge = 55;  // five paying years: no warning
    // Ending on the bare reset row shows that neither the comparison nor the warning was appended.
    EXPECT_EQ(Report(in).back(), (ReportRow{R, ""}));
}

TEST(ResultReport, EarlyStopGuaranteedComparison) {
    auto rows = Report(worked::EarlyStop.in);
    EXPECT_EQ(rows[4].text, "Заработная плата: 30 тысяч рублей в месяц и растет на 3 % в год");
    EXPECT_EQ(rows[6].text, "Вариант пенсионной схемы: страхово-сберегательный");
    EXPECT_EQ(rows[7].text, "Ставка доходности на этапе накопления: 7 % годовых");
    EXPECT_EQ(rows[23].text, "Общий размер пенсии: 4250 руб.");
    EXPECT_EQ(rows.back().text,
              "Расчетный размер пенсии при использовании гарантированной ставки доходности "
              "составляет: 2974 руб.");
    // 25 basic rows and four comparison rows; a warning about a short period would make the report
    // longer.
    EXPECT_EQ(rows.size(), 29u);
}

TEST(ResultReport, InputErrorsGiveThreePlainLines) {
    struct Case {
        CalcInputs in;
        const char* message;
    };
    const char* join = "Возраст присоединения больше возраста выхода на пенсию "
                       "(возраста окончания уплаты взносов)!";
    const char* stop = "Возраст прекращения уплаты взносов больше возраста выхода на пенсию!";
    // A joining age equal to the pension age (30 and 30) or to the stop age (40 and 40) is already
    // an error. The third case breaks both rules, 60 > 55 and 61 > 55, and fixes that the joining
    // error is reported first.
    const Case cases[] = {
        {.in = {.Age = 30, .PensionAge = 30, .StopAge = 30}, .message = join},
        {.in = {.Age = 40, .PensionAge = 60, .StopAge = 40}, .message = join},
        {.in = {.Age = 60, .PensionAge = 55, .StopAge = 61}, .message = join},
        {.in = {.Age = 30, .PensionAge = 55, .StopAge = 56}, .message = stop},
    };
    for (const auto& c : cases) {
        std::vector<ReportRow> expected = {{N, " "}, {N, c.message}, {N, "Попробуйте еще раз."}};
        EXPECT_EQ(Report(c.in), expected)
            << c.in.Age << " " << c.in.PensionAge << " " << c.in.StopAge;
    }
}

TEST(ResultReport, IgnoresRussianLocale) {
    RussianLocale ru;
    SKIP_WITHOUT_RUSSIAN_LOCALE(ru);
    // A Russian locale writes a decimal comma, so formatting that followed it would turn the
    // tariff 1.2 into 1,2 and fail against the same tables.
    EXPECT_EQ(Report(worked::Savings.in), SavingsReport);
    EXPECT_EQ(Report(worked::StartUp.in), DefaultsReport);
}
