/*
 * Turns a calculation record into the printable HTML report in stages. PrintReportParamsFrom
 * reduces the record to plain values, PrintReportText lays those out as lines of HTML, and
 * PrintReportBytes converts the text to Windows-1251. WritePrintReport passes that conversion to
 * system::WriteDocument under the report's file name. The text stage reads the parameters alone,
 * never the record, so whatever the report shows has to be put into PrintReportParams first.
 */
#include "docs/print_report.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "docs/letter_case.h"
#include "docs/number_format.h"
#include "engine/inputs.h"
#include "system/windows1251.h"

namespace pension::docs {

namespace {

// Truncation to int that stays defined for any double (NaN gives 0).
int Truncate(double v) {
    // NaN is the one value that differs from itself. It has to be caught first, since it would
    // pass both range checks below and reach the cast.
    if (!(v == v)) return 0;
    // Casting a double outside the range of int is undefined behaviour, so both ends are clamped
    // before the cast.
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

class Document {
public:
    // The pieces are views, so temporaries such as num(...) may be passed: they live until the
    // call ends and their text is copied here. A piece must not be a null pointer. An empty list
    // writes a bare CR LF.
    void Line(std::initializer_list<std::string_view> pieces) {
        for (std::string_view p : pieces) text_ += p;
        text_ += "\r\n";
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Opens a row and its heading cell; the text that follows has to close the th itself.
const char* const Row = "<tr align=center><th>";
const char* const TableStart = "<table border=1 cellspacing=0 cellpadding=5 align=center>";

}  // namespace

bool PrintReportAvailable(const TCalcRecord& r) {
    return r.EmployeeAnnuity > 0 && r.EmployerAnnuity > 0;
}

// Rouble sums, reserves and the guaranteed pension are floored here, so PrintReportText compares
// and prints whole roubles. The salary, the tariffs and the two pension parts are passed on
// without flooring.
PrintReportParams PrintReportParamsFrom(const TCalcRecord& r) {
    PrintReportParams p;
    p.Age = r.Age;
    p.StopAge = r.StopAge;
    p.PensionAge = r.PensionAge;
    p.Variant = r.Variant;
    p.Sex = r.Sex;
    p.Salary = r.Salary;
    p.EmployeeTariff = r.EmployeeTariff;
    p.EmployerTariff = r.EmployerTariff;
    p.EmployerSumRub = std::floor(r.EmployerContributionSum);
    p.EmployeeSumRub = std::floor(r.EmployeeContributionSum);
    p.EmployerReserveRub = std::floor(r.EmployerReserve);
    p.EmployeeReserveRub = std::floor(r.EmployeeReserve);
    // Without a completed calculation the factors are zero: the parts are shown
    // as 0 rather than as the quotient 0/0.
    const bool calculated = PrintReportAvailable(r);
    p.EmployerPensionRub = calculated ? EmployerPension(r) : 0.0;
    p.EmployeePensionRub = calculated ? EmployeePension(r) : 0.0;
    // The record keeps rate and growth as fractions. A rate of 0.04 becomes 4, the value
    // PrintReportText tests for to choose the guaranteed wording.
    p.RatePercent = std::floor(r.Rate * 100);
    p.GrowthPercent = std::floor(r.SalaryGrowth * 100);
    p.GuaranteedPensionRub = std::floor(r.PensionGuaranteed);
    return p;
}

std::string PrintReportText(const PrintReportParams& p) {
    const int rate = Truncate(p.RatePercent);
    const int growth = Truncate(p.GrowthPercent);
    const auto num = [](double v) { return FormatGeneral(v); };
    // FormatGeneral keeps six significant digits, so 1234567 roubles would print as 1.23457e+06.
    // Cut down to whole thousands it prints as 1234.
    const auto thousands = [](double v) { return FormatGeneral(std::floor(v * 0.001)); };
    const std::string age = FormatInt(p.Age), stopAge = FormatInt(p.StopAge),
                      pensionAge = FormatInt(p.PensionAge);

    Document d;
    d.Line({"<html><title>Результаты расчета</title>"});
    d.Line({"<body><u><h2 align = center>Результаты расчета</h2></u><br><br>"});
    d.Line({"<h3 align=center> Параметры расчета </h3>"});
    d.Line({TableStart});
    d.Line({Row, "Возраст присоединения к договору о НПО</th><td>", age, "</td>"});
    d.Line({Row, "Возраст прекращения уплаты пенсионных взносов</th><td>", stopAge, "</td>"});
    d.Line({Row, "Возраст выхода на пенсию</th><td>", pensionAge, "</td>"});
    d.Line({Row, "Пол работника</th><td>", p.Sex == 1 ? "М" : "Ж", "</td>"});
    // A variant without a name gives a null pointer, and the row is then left out.
    if (const char* variant = VariantName(p.Variant))
        d.Line({Row, "Вариант пенсионной схемы</th><td>", Capitalised(variant), "</td>"});
    d.Line({Row, "Заработная плата (руб.)</th><td>", num(p.Salary), "</td>"});
    if (growth != 0)
        d.Line({Row, "Рост заработной платы</th><td>Предусматривается, ", FormatInt(growth),
                " % в год </td>"});
    else
        d.Line({Row, "Рост заработной платы</th><td>Не предусматривается</td>"});
    if (rate == 4)
        d.Line({Row, "Ставка доходности на этапе накопления</th><td>Гарантированная, 4% годовых</td>"});
    else
        d.Line({Row, "Ставка доходности на этапе накопления</th><td>", FormatInt(rate),
                " % годовых</td>"});
    d.Line({"</table><br><br>"});
    d.Line({"<h3 align=center> Результаты расчета </h3>"});
    d.Line({TableStart});
    d.Line({Row, "Показатель</th><th>ОАО ''ЗХЛ''</th><th>Работник</th></tr>"});
    d.Line({Row, "Тариф пенсионных взносов <br> (% от зарплаты работника)</th><td>",
            num(p.EmployerTariff), "</td><td>", num(p.EmployeeTariff), "</td></tr>"});
    // Tariffs are percents of the salary, hence the factor 0.01: a tariff of 5 on a salary of
    // 20000 gives 1000 a month.
    d.Line({Row, "Размер ежемесячных взносов (руб.)</th><td>",
            num(p.EmployerTariff * p.Salary * 0.01), "</td><td>",
            num(p.EmployeeTariff * p.Salary * 0.01), "</td></tr>"});

    // The reserves choose the unit too, though only the sums are printed.
    const double tested[] = {p.EmployerSumRub, p.EmployeeSumRub, p.EmployerReserveRub,
                             p.EmployeeReserveRub};
    // One value over the limit is enough to change the unit for both columns, so the two printed
    // sums share a unit. The comparison is strict: exactly 1000000 stays in roubles.
    auto anyAbove = [&tested](double limit) {
        for (double v : tested)
            if (v > limit) return true;
        return false;
    };
    // The larger limit has to be tested first, because anything above it is above the smaller one
    // too. For example, sums of 450500 and 300700 with a reserve of 1200000 fail the first test,
    // pass the second and print as 450 and 300 thousand.
    if (anyAbove(1000000000))
        d.Line({Row, "Общая сумма взносов (млн. руб.)</th><td>",
                num(std::floor(p.EmployerSumRub * 0.000001)), "</td><td>",
                num(std::floor(p.EmployeeSumRub * 0.000001)), "</td></tr>"});
    else if (anyAbove(1000000))
        d.Line({Row, "Общая сумма взносов (тыс. руб.)</th><td>", thousands(p.EmployerSumRub),
                "</td><td>", thousands(p.EmployeeSumRub), "</td></tr>"});
    else
        d.Line({Row, "Общая сумма взносов (руб.)</th><td>", num(p.EmployerSumRub), "</td><td>",
                num(p.EmployeeSumRub), "</td></tr>"});

    const double total = p.EmployerPensionRub + p.EmployeePensionRub;
    // Either part above a million moves both lines to thousands. The total is cut down after
    // adding, so it can exceed the sum of the printed parts: 1000600 and 500 print as 1000 and 0,
    // their total 1001100 as 1001.
    if (p.EmployerPensionRub > 1000000 || p.EmployeePensionRub > 1000000) {
        d.Line({Row, "Размер негосударственной пенсии (тыс. руб.)</th><td>",
                thousands(p.EmployerPensionRub), "</td><td>", thousands(p.EmployeePensionRub),
                "</td></tr>"});
        d.Line({Row, "Суммарный размер негосударственной пенсии (тыс. руб.)</th><td colspan=2>",
                thousands(total), "</td></tr></table>"});
    } else {
        d.Line({Row, "Размер негосударственной пенсии (руб.)</th><td>", num(p.EmployerPensionRub),
                "</td><td>", num(p.EmployeePensionRub), "</td></tr>"});
        d.Line({Row, "Суммарный размер негосударственной пенсии (руб.)</th><td colspan=2>",
                num(total), "</td></tr></table>"});
    }

    // At 4 the main figures already use the guaranteed rate, so the notice and the comparison
    // figure appear only for other rates.
    if (rate != 4) {
        d.Line({});
        d.Line({"Расчет выполнен при ставке доходности на этапе накопления,"});
        d.Line({"отличающейся от гарантированной ставки доходности. ОАО ''ЗХЛ'' и Фонд не несут"});
        d.Line({"обязательств по начислению дохода исходя из использовавшейся ставки."});
        d.Line({"Расчетный размер корпоративной пенсии при использовании "});
        // This figure picks its unit by its own size, so it may differ from the unit in the table
        // above.
        if (p.GuaranteedPensionRub > 1000000)
            d.Line({"гарантированной ставки доходности 4% годовых составляет ",
                    thousands(p.GuaranteedPensionRub), " тыс. руб."});
        else
            d.Line({"гарантированной ставки доходности 4% годовых составляет ",
                    num(p.GuaranteedPensionRub), " руб."});
    }
    d.Line({"<br><br>"});
    // Widened before subtracting so that extreme ages cannot overflow int. Ages 40 and 44 give 4
    // and print the warning; 40 and 45 do not.
    if (static_cast<long long>(p.StopAge) - p.Age < 5)
        d.Line({"Заданный период уплаты взносов менее 5 лет. Право на назначение пенсии может "
                "отсутствовать"});
    d.Line({"<br><br>"});
    d.Line({"Калькулятор версии 1.3"});
    d.Line({"</body></html>"});
    return d.Text();
}

std::string PrintReportBytes(const PrintReportParams& p) {
    return system::ToWindows1251(PrintReportText(p));
}

system::WriteResult WritePrintReport(const PrintReportParams& p) {
    // The lambda holds `p` by reference, so it must not be kept beyond this call.
    return system::WriteDocument(PrintReportFileName, [&] { return PrintReportBytes(p); });
}

}  // namespace pension::docs
