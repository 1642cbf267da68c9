/*
 * Builds the text report of a calculation as a list of rows, each with a style change applied
 * before its text. The two age errors return a short report at once; any other outcome runs
 * through the full one, from the inputs to the results to the closing notes. Styles carry over
 * from row to row: bold stays in force until a Reset, so adding, moving or dropping a row can
 * change the look of the rows after it.
 */
#include "docs/result_report.h"

#include "docs/number_format.h"
#include "engine/inputs.h"
#include "engine/todays_roubles.h"

namespace pension::docs {

namespace {

const char* const Stars = "**************************";

// Keeps the insertion style in all three rows, so the message looks like whatever style is in
// force when it is appended.
void ErrorReport(std::vector<ReportRow>& rows, const char* message) {
    rows.push_back({StyleOp::None, " "});
    rows.push_back({StyleOp::None, message});
    rows.push_back({StyleOp::None, "Попробуйте еще раз."});
}

std::string Rub0(double value) { return FormatFixed(value, 0); }

}  // namespace

std::vector<ReportRow> ResultReport(const TCalcRecord& r, CalcOutcome outcome,
                                    std::optional<int> inflationPercent) {
    std::vector<ReportRow> rows;
    if (outcome == CalcOutcome::JoinAgeError) {
        ErrorReport(rows, "Возраст присоединения больше возраста выхода на пенсию "
                          "(возраста окончания уплаты взносов)!");
        return rows;
    }
    if (outcome == CalcOutcome::StopAgeError) {
        ErrorReport(rows, "Возраст прекращения уплаты взносов больше возраста выхода на пенсию!");
        return rows;
    }

    const bool growth = SalaryGrowthModelled(r);
    auto add = [&rows](StyleOp op, std::string text) { rows.push_back({op, std::move(text)}); };
    auto line = [&add](std::string text) { add(StyleOp::None, std::move(text)); };
    // Without an inflation this appends nothing. With one it resets the style first, which matters
    // below the total: that row is bold and underlined, and this line must be plain.
    auto today = [&](double pension) {
        if (inflationPercent)
            add(StyleOp::Reset, "  в сегодняшних рублях: " +
                                    Rub0(InTodaysRoubles(pension, *inflationPercent, r.Age,
                                                         r.PensionAge)) +
                                    " руб.");
    };

    // The window resets before this heading; the insertion style is then always
    // the default already (every report ends with a reset, the error lines change
    // nothing), so adding bold gives the same.
    add(StyleOp::AddBold, std::string("Входные параметры\n") + Stars);
    add(StyleOp::Reset, "Возраст вступления: " + FormatInt(r.Age));
    line("Возраст прекращения уплаты взносов: " + FormatInt(r.StopAge));
    line("Возраст выхода на пенсию: " + FormatInt(r.PensionAge));
    // Salary is held in roubles and growth as a fraction, so 40000 and 0.05 print as "40" thousand
    // and "5" %.
    if (growth)
        line("Заработная плата: " + Rub0(r.Salary * 0.001) + " тысяч рублей в месяц и растет на " +
             Rub0(r.SalaryGrowth * 100) + " % в год");
    else
        line("Заработная плата: " + Rub0(r.Salary * 0.001) + " тысяч рублей в месяц и неизменна");
    line(std::string("Пол: ") + SexItemNames[r.Sex == 1 ? 0 : 1]);
    // A variant without a name gives a null pointer here, and its row is left out.
    if (const char* name = VariantName(r.Variant))
        line(std::string("Вариант пенсионной схемы: ") + name);
    line("Ставка доходности на этапе накопления: " + Rub0(r.Rate * 100) + " % годовых");
    if (inflationPercent) line("Инфляция: " + FormatInt(*inflationPercent) + " % в год");

    // The empty row only switches bold on; the heading below keeps that style, and the Reset on
    // the first tariff row ends it.
    add(StyleOp::AddBold, "");
    line(std::string("Результаты расчетов\n") + Stars);
    add(StyleOp::Reset, "Тариф для участника-вкладчика(процент от зарплаты): " +
                            FormatFixed(r.EmployeeTariff, 1));
    line("Тариф для вкладчика(процент от зарплаты): " + FormatFixed(r.EmployerTariff, 1));
    line("");
    // With growing pay the contribution grows too, so the amount printed holds for the first year
    // only.
    const char* firstYear = growth ? " в первый год" : "";
    line(std::string("Размер ежемесячного взноса участника-вкладчика") + firstYear + ": " +
         Rub0(r.EmployeeContribution) + " руб.");
    line(std::string("Размер ежемесячного паритетного взноса вкладчика") + firstYear + ": " +
         Rub0(r.EmployerContribution) + " руб.");
    line("");

    add(StyleOp::AddBold, "На момент назначения пенсии:\n");
    // Both lines begin with a Latin capital C, as the window has always shown them.
    add(StyleOp::Reset, "Cумма взносов участника-вкладчика: " + Rub0(r.EmployeeContributionSum) + " руб.");
    line("Cумма паритетных взносов вкладчика: " + Rub0(r.EmployerContributionSum) + " руб.");
    line("");
    // Parts and total are rounded one by one, so the printed parts can miss the printed total by a
    // rouble: 100.4 and 100.4 print as 100 and 100, but a total of 200.8 prints as 201.
    line("Часть пенсии за счет взносов участника-вкладчика: " + Rub0(EmployeePension(r)) + " руб.");
    today(EmployeePension(r));
    line("Часть пенсии за счет паритетных взносов вкладчика: " + Rub0(EmployerPension(r)) + " руб.");
    today(EmployerPension(r));
    line("");
    add(StyleOp::AddBoldUnderline, "Общий размер пенсии: " + Rub0(TotalPension(r)) + " руб.");
    today(TotalPension(r));
    // Ends the bold underline when no inflation was given and `today` added no row, so the notes
    // below are plain and the report ends in the default style.
    add(StyleOp::Reset, "");

    if (GuaranteedComparisonMade(r)) {
        line("Расчет выполнен при ставке доходности на этапе накопления,");
        line(" отличающейся от гарантированной ставки доходности. ");
        line("ОАО ''ЗХЛ'' и Фонд не несут обязательств по начислению дохода исходя из "
             "использовавшейся ставки.");
        line("Расчетный размер пенсии при использовании гарантированной ставки доходности "
             "составляет: " + Rub0(r.PensionGuaranteed) + " руб.");
        today(r.PensionGuaranteed);
    }
    if (ShortContributionPeriod(r)) {
        line("");
        line("Заданный период уплаты взносов менее 5 лет. Право на назначение пенсии может "
             "отсутствовать");
    }
    return rows;
}

}  // namespace pension::docs
