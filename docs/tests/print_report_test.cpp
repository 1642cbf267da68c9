/*
 * Checks the printable report at three levels. Two whole documents are compared byte for byte
 * after a real calculation; a table of cases changes a plain set of parameters and looks for text
 * that must or must not appear; and hand-filled records show how parameters are derived. A wording
 * or layout change in the report therefore has to be repeated in the two documents and often in
 * the search strings too.
 */
#include "docs/print_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "system/windows1251.h"
#include "testsupport/russian_locale.h"
#include "testsupport/worked_examples.h"

using namespace pension;
using namespace pension::docs;

namespace {

// Contributions follow from the salary: 3.7 % of 40000 is 1480 and 6.2 % is 2480. The employee's
// sum of 1420358 is above a million, so both sums are given in thousands, cut down to 847 and
// 1420. The rate of 10 % is not the guaranteed one, which brings in the blank line and the
// paragraph with the guaranteed pension; 25 paying years give no warning.
const char* const SavingsDocument =
    "<html><title>Результаты расчета</title>\r\n"
    "<body><u><h2 align = center>Результаты расчета</h2></u><br><br>\r\n"
    "<h3 align=center> Параметры расчета </h3>\r\n"
    "<table border=1 cellspacing=0 cellpadding=5 align=center>\r\n"
    "<tr align=center><th>Возраст присоединения к договору о НПО</th><td>30</td>\r\n"
    "<tr align=center><th>Возраст прекращения уплаты пенсионных взносов</th><td>55</td>\r\n"
    "<tr align=center><th>Возраст выхода на пенсию</th><td>55</td>\r\n"
    "<tr align=center><th>Пол работника</th><td>Ж</td>\r\n"
    "<tr align=center><th>Вариант пенсионной схемы</th><td>Сберегательный</td>\r\n"
    "<tr align=center><th>Заработная плата (руб.)</th><td>40000</td>\r\n"
    "<tr align=center><th>Рост заработной платы</th><td>Предусматривается, 5 % в год </td>\r\n"
    "<tr align=center><th>Ставка доходности на этапе накопления</th><td>10 % годовых</td>\r\n"
    "</table><br><br>\r\n"
    "<h3 align=center> Результаты расчета </h3>\r\n"
    "<table border=1 cellspacing=0 cellpadding=5 align=center>\r\n"
    "<tr align=center><th>Показатель</th><th>ОАО ''ЗХЛ''</th><th>Работник</th></tr>\r\n"
    "<tr align=center><th>Тариф пенсионных взносов <br> (% от зарплаты работника)</th>"
    "<td>3.7</td><td>6.2</td></tr>\r\n"
    "<tr align=center><th>Размер ежемесячных взносов (руб.)</th><td>1480</td><td>2480</td></tr>\r\n"
    "<tr align=center><th>Общая сумма взносов (тыс. руб.)</th><td>847</td><td>1420</td></tr>\r\n"
    "<tr align=center><th>Размер негосударственной пенсии (руб.)</th><td>17825</td><td>18240</td>"
    "</tr>\r\n"
    "<tr align=center><th>Суммарный размер негосударственной пенсии (руб.)</th>"
    "<td colspan=2>36065</td></tr></table>\r\n"
    "\r\n"
    "Расчет выполнен при ставке доходности на этапе накопления,\r\n"
    "отличающейся от гарантированной ставки доходности. ОАО ''ЗХЛ'' и Фонд не несут\r\n"
    "обязательств по начислению дохода исходя из использовавшейся ставки.\r\n"
    "Расчетный размер корпоративной пенсии при использовании \r\n"
    "гарантированной ставки доходности 4% годовых составляет 16900 руб.\r\n"
    "<br><br>\r\n"
    "<br><br>\r\n"
    "Калькулятор версии 1.3\r\n"
    "</body></html>\r\n";

// The opposite choices: a constant salary, a rate of 4 % shown as the guaranteed one, and so no
// comparison paragraph. Paying from 50 to 54 makes 4 years, which brings in the warning. The sums
// stay below a million and are given in roubles.
const char* const ShortPeriodDocument =
    "<html><title>Результаты расчета</title>\r\n"
    "<body><u><h2 align = center>Результаты расчета</h2></u><br><br>\r\n"
    "<h3 align=center> Параметры расчета </h3>\r\n"
    "<table border=1 cellspacing=0 cellpadding=5 align=center>\r\n"
    "<tr align=center><th>Возраст присоединения к договору о НПО</th><td>50</td>\r\n"
    "<tr align=center><th>Возраст прекращения уплаты пенсионных взносов</th><td>54</td>\r\n"
    "<tr align=center><th>Возраст выхода на пенсию</th><td>54</td>\r\n"
    "<tr align=center><th>Пол работника</th><td>М</td>\r\n"
    "<tr align=center><th>Вариант пенсионной схемы</th><td>Сберегательно-страховой</td>\r\n"
    "<tr align=center><th>Заработная плата (руб.)</th><td>20000</td>\r\n"
    "<tr align=center><th>Рост заработной платы</th><td>Не предусматривается</td>\r\n"
    "<tr align=center><th>Ставка доходности на этапе накопления</th>"
    "<td>Гарантированная, 4% годовых</td>\r\n"
    "</table><br><br>\r\n"
    "<h3 align=center> Результаты расчета </h3>\r\n"
    "<table border=1 cellspacing=0 cellpadding=5 align=center>\r\n"
    "<tr align=center><th>Показатель</th><th>ОАО ''ЗХЛ''</th><th>Работник</th></tr>\r\n"
    "<tr align=center><th>Тариф пенсионных взносов <br> (% от зарплаты работника)</th>"
    "<td>3.6</td><td>4.9</td></tr>\r\n"
    "<tr align=center><th>Размер ежемесячных взносов (руб.)</th><td>720</td><td>980</td></tr>\r\n"
    // 48 contributions of 719.99998... roubles: the floor lies a rouble below 34560.
    "<tr align=center><th>Общая сумма взносов (руб.)</th><td>34559</td><td>47040</td></tr>\r\n"
    "<tr align=center><th>Размер негосударственной пенсии (руб.)</th><td>307</td><td>395</td>"
    "</tr>\r\n"
    "<tr align=center><th>Суммарный размер негосударственной пенсии (руб.)</th>"
    "<td colspan=2>702</td></tr></table>\r\n"
    "<br><br>\r\n"
    "Заданный период уплаты взносов менее 5 лет. Право на назначение пенсии может "
    "отсутствовать\r\n"
    "<br><br>\r\n"
    "Калькулятор версии 1.3\r\n"
    "</body></html>\r\n";

// Takes the whole path from inputs through the calculation and the derived parameters to bytes.
// The outcome is checked with EXPECT because ASSERT can only be used in a function returning void.
std::string Bytes(const CalcInputs& in) {
    auto c = worked::Run(in);
    EXPECT_EQ(c.outcome, CalcOutcome::Calculated);
    return PrintReportBytes(PrintReportParamsFrom(c.record));
}

// Small amounts everywhere: every unit rule picks roubles.
PrintReportParams Baseline() {
    // The figures agree with each other: 1.2 % of 15000 is 180 a month, and 30 years of 12
    // payments make 64800. Thirty paying years and a rate of 4 also keep the warning and the
    // guaranteed pension out, so a case sees only what it switches on itself.
    PrintReportParams p;
    p.Age = 30, p.StopAge = 60, p.PensionAge = 60, p.Variant = 0, p.Sex = 1;
    p.Salary = 15000, p.EmployeeTariff = 1.2, p.EmployerTariff = 1.2;
    p.EmployerSumRub = p.EmployeeSumRub = 64800;
    p.EmployerReserveRub = p.EmployeeReserveRub = 192652;
    p.EmployerPensionRub = p.EmployeePensionRub = 1765;
    p.RatePercent = 4, p.GrowthPercent = 0, p.GuaranteedPensionRub = 0;
    return p;
}

// These prefixes stop just before the unit, so that each case spells out unit and figures. Sums
// and reserves share one unit, and the limits are exclusive: a value of 1000000 stays in roubles,
// a reserve of 1000001 moves the sums to thousands, and one of 1000000001 moves them to millions.
// Scaled sums are cut, not rounded, so 500999 gives 500 thousand and 500000 gives 0 million.
const std::string Sums = "<tr align=center><th>Общая сумма взносов ";
// The unit here follows the pension parts, not the sums or reserves: 1000600 in one part puts both
// into thousands, and the other part of 1500 shows as 1.
const std::string Pension = "<tr align=center><th>Размер негосударственной пенсии ";
// Takes the unit of the parts but is added up before scaling: 1500 and 1000600 make 1002100, shown
// as 1002, where the scaled parts would give 1001. Parts of 600000 and 700000 stay in roubles, and
// so does their total, although it is above a million.
const std::string Total = "<tr align=center><th>Суммарный размер негосударственной пенсии ";
// Appears for a rate other than 4, including 0, and is left out at 4 even with a guaranteed
// pension filled in. This amount picks its own unit: 2500000 is written as 2500 thousand, while
// exactly 1000000 stays in roubles as 1e+06.
const std::string Guaranteed = "гарантированной ставки доходности 4% годовых составляет ";
// Depends on the years from Age to StopAge: with the baseline age of 30, stopping at 34 warns and
// stopping at 35 does not.
const std::string ShortWarning = "Заданный период уплаты взносов менее 5 лет.";

struct UnitCase {
    const char* name;
    std::function<void(PrintReportParams&)> set;
    // An empty list checks nothing, so a case may name only what must be there or only what must
    // be missing.
    std::vector<std::string> present = {}, absent = {};
};

// Table figures are in general format with six significant digits, hence 1e+06 for a million. In
// the last case 15001 at 4.599999904632568 % is 690.04598..., written as 690.046, and at 1.5 % it
// is 225.015; the employer's figure comes first. Variants 0 to 3 have names, and 4 loses its row.
const UnitCase UnitCases[] = {
    {"sum of exactly a million stays in roubles",
     [](auto& p) { p.EmployeeSumRub = 1000000; },
     {Sums + "(руб.)</th><td>64800</td><td>1e+06</td></tr>\r\n"}},
    {"a reserve above a million puts small sums into thousands",
     [](auto& p) { p.EmployerReserveRub = 1000001; p.EmployeeSumRub = 500999; },
     {Sums + "(тыс. руб.)</th><td>64</td><td>500</td></tr>\r\n"}},
    {"a reserve of exactly a milliard keeps thousands",
     [](auto& p) { p.EmployeeReserveRub = 1000000000; },
     {Sums + "(тыс. руб.)</th><td>64</td><td>64</td></tr>\r\n"}},
    {"a reserve above a milliard puts the sums into millions",
     [](auto& p) { p.EmployeeReserveRub = 1000000001; p.EmployeeSumRub = 500000; },
     {Sums + "(млн. руб.)</th><td>0</td><td>0</td></tr>\r\n"}},
    {"scaled sums are floors",
     [](auto& p) { p.EmployeeSumRub = 1234567; p.EmployerSumRub = 2999999999; },
     {Sums + "(млн. руб.)</th><td>2999</td><td>1</td></tr>\r\n"}},
    {"pension in thousands, total from the unscaled parts",
     [](auto& p) { p.EmployerPensionRub = 1500; p.EmployeePensionRub = 1000600; },
     {Pension + "(тыс. руб.)</th><td>1</td><td>1000</td></tr>\r\n",
      Total + "(тыс. руб.)</th><td colspan=2>1002</td></tr></table>\r\n"}},
    {"pension of a million exactly stays in roubles, total unscaled",
     [](auto& p) { p.EmployerPensionRub = 600000; p.EmployeePensionRub = 700000; },
     {Pension + "(руб.)</th><td>600000</td><td>700000</td></tr>\r\n",
      Total + "(руб.)</th><td colspan=2>1.3e+06</td></tr></table>\r\n"}},
    {"guaranteed pension above a million in thousands",
     [](auto& p) { p.RatePercent = 10; p.GuaranteedPensionRub = 2500000; },
     {"\r\n\r\nРасчет выполнен", "<td>10 % годовых</td>\r\n", Guaranteed + "2500 тыс. руб.\r\n"}},
    {"guaranteed pension in roubles",
     [](auto& p) { p.RatePercent = 0; p.GuaranteedPensionRub = 25000; },
     {"<td>0 % годовых</td>\r\n", Guaranteed + "25000 руб.\r\n"}},
    {"guaranteed pension of exactly a million in roubles",
     [](auto& p) { p.RatePercent = 7; p.GuaranteedPensionRub = 1000000; },
     {Guaranteed + "1e+06 руб.\r\n"}},
    {"rate 4 is the guaranteed rate",
     [](auto& p) { p.GuaranteedPensionRub = 2500000; },
     {"<td>Гарантированная, 4% годовых</td>\r\n"},
     {"Расчет выполнен", Guaranteed}},
    {"growth", [](auto& p) { p.GrowthPercent = 5; },
     {"<td>Предусматривается, 5 % в год </td>\r\n"}, {"Не предусматривается"}},
    {"four paying years warn", [](auto& p) { p.StopAge = 34; },
     {"<br><br>\r\n" + ShortWarning}},
    {"five paying years do not", [](auto& p) { p.StopAge = 35; }, {}, {ShortWarning}},
    {"any sex but 1 is female", [](auto& p) { p.Sex = 0; }, {"<td>Ж</td>\r\n"}},
    {"first variant capitalised", [](auto& p) { p.Variant = 0; }, {"<td>Страховой</td>\r\n"}},
    {"last variant capitalised", [](auto& p) { p.Variant = 3; },
     {"<td>Страхово-сберегательный</td>\r\n"}},
    {"an unknown variant has no line", [](auto& p) { p.Variant = 4; }, {},
     {"Вариант пенсионной схемы"}},
    {"contributions are computed and written unrounded",
     [](auto& p) { p.EmployerTariff = 4.599999904632568; p.EmployeeTariff = 1.5; p.Salary = 15001; },
     {"<td>4.6</td><td>1.5</td>", "<td>690.046</td><td>225.015</td>"}},
};

}  // namespace

// The expected text is UTF-8 in the source and is encoded before comparing, so a mismatch in the
// encoding fails as well.
TEST(PrintReport, WholeDocumentForSavingsAtTenPercent) {
    EXPECT_EQ(Bytes(worked::Savings.in), system::ToWindows1251(SavingsDocument));
}

TEST(PrintReport, WholeDocumentForShortPeriodAtUserRateFour) {
    EXPECT_EQ(Bytes(worked::ShortPeriod.in), system::ToWindows1251(ShortPeriodDocument));
}

TEST(PrintReport, UnitRulesAndConditionalLines) {
    for (const auto& c : UnitCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new baseline, so changes do not add up from one case to the
        // next.
        auto p = Baseline();
        c.set(p);
        // Searches the UTF-8 text, not the encoded bytes, because the search strings are UTF-8
        // literals.
        const std::string text = PrintReportText(p);
        for (const auto& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
        for (const auto& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
    }
}

TEST(PrintReport, ParametersAreFloorsOfTheRecord) {
    TCalcRecord r{};
    r.Age = 45, r.StopAge = 50, r.PensionAge = 60, r.Variant = 3, r.Sex = 2;
    r.Salary = 30000, r.EmployeeTariff = 7.9, r.EmployerTariff = 3.6;
    r.EmployeeContributionSum = 150991.82, r.EmployerContributionSum = 68806.4;
    r.EmployeeReserve = 512261.8, r.EmployerReserve = 233435.75;
    r.EmployeeAnnuity = 242.628573, r.EmployerAnnuity = 109.096673;
    r.Rate = 0.07, r.SalaryGrowth = 0.03, r.PensionGuaranteed = 2974;
    // Each pension part is a reserve divided by its annuity factor and cut to whole roubles:
    // 512261.8 / 242.628573 is about 2111.3 and gives 2111; 233435.75 / 109.096673 is about 2139.7
    // and gives 2139, where rounding would give 2140.
    auto p = PrintReportParamsFrom(r);
    EXPECT_TRUE(PrintReportAvailable(r));
    EXPECT_EQ(p.EmployeeSumRub, 150991);
    EXPECT_EQ(p.EmployerSumRub, 68806);
    EXPECT_EQ(p.EmployeeReserveRub, 512261);
    EXPECT_EQ(p.EmployerReserveRub, 233435);
    EXPECT_EQ(p.EmployeePensionRub, 2111);
    EXPECT_EQ(p.EmployerPensionRub, 2139);
    // 0.07 has no exact binary form, so this demands the whole number 7 and not a value next to
    // it.
    EXPECT_EQ(p.RatePercent, 7);
    EXPECT_EQ(p.GrowthPercent, 3);
    EXPECT_EQ(p.GuaranteedPensionRub, 2974);
    // The code is passed on as it stands; only the document reduces it to two letters.
    EXPECT_EQ(p.Sex, 2);
    EXPECT_EQ(p.Variant, 3);
}

TEST(PrintReport, RecordWithoutCalculationGivesZeroPension) {
    TCalcRecord r{};
    // The annuity factors stay zero from the braces above, which is what marks the record as not
    // calculated. Dividing by them would give 0 / 0, not a number, and that would reach the text
    // as "nan".
    r.Age = 60, r.StopAge = 60, r.PensionAge = 60, r.Salary = 15000, r.Rate = 0.04;
    EXPECT_FALSE(PrintReportAvailable(r));
    auto p = PrintReportParamsFrom(r);
    EXPECT_EQ(p.EmployeePensionRub, 0);
    EXPECT_EQ(p.EmployerPensionRub, 0);
    EXPECT_EQ(PrintReportText(p).find("nan"), std::string::npos);
}

TEST(PrintReport, IgnoresRussianLocale) {
    RussianLocale ru;
    SKIP_WITHOUT_RUSSIAN_LOCALE(ru);
    // Repeats the whole document under the Russian locale, where a decimal comma or grouped digits
    // would change the bytes.
    EXPECT_EQ(Bytes(worked::Savings.in), system::ToWindows1251(SavingsDocument));
    auto p = Baseline();
    p.EmployeeTariff = 4.599999904632568;
    // Both tariffs have a decimal part, so each would show a locale's comma; 4.599999904632568
    // must still shorten to 4.6.
    EXPECT_NE(PrintReportText(p).find("<td>1.2</td><td>4.6</td>"), std::string::npos);
}
