#pragma once
// The comparison as every front end shows it: the variants' table (its columns,
// their titles in either money, their decimals and figures) and the two charts
// of the total pension (argument, titles, ticks, value axis, the variants'
// colours). The window, pension-calc --compare and the browser page render this
// and keep no title, format or rule of their own.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compare.h"

namespace pension::docs {

// What a pension title gains when the pensions are shown in today's roubles.
inline constexpr std::string_view TodaysRoubles = " в сегодняшних рублях";

// A column of the variants' table.
struct ComparisonColumn {
    std::string_view title;          // in roubles of the year of retirement
    std::string_view todayStem;      // the title's stem in today's roubles; empty when the
                                     // figure is the same in either money
    int decimals = 0;
    double VariantFigures::*figure;  // nullptr: the variant's name
};

inline constexpr std::array<ComparisonColumn, 9> ComparisonColumns{{
    {"Вариант пенсионной схемы", {}, 0, nullptr},
    {"Тариф участника, %", {}, 1, &VariantFigures::EmployeeTariff},
    {"Взнос участника, руб./мес.", {}, 0, &VariantFigures::EmployeeContribution},
    {"Пенсия участника, руб.", "Пенсия участника", 0, &VariantFigures::EmployeePension},
    {"Пенсия от ЗХЛ, руб.", "Пенсия от ЗХЛ", 0, &VariantFigures::EmployerPension},
    {"Общая пенсия, руб.", "Общая пенсия", 0, &VariantFigures::TotalPension},
    {"При гарантированной ставке 4 %, руб.", "При гарантированной ставке 4 %", 0,
     &VariantFigures::AtGuaranteedRate},
    {"Коэффициент замещения, %", {}, 1, &VariantFigures::ReplacementRatio},
    // The price of a larger pension under the insurance principle, beside it.
    {"Переходит наследникам, руб.", "Переходит наследникам", 0, &VariantFigures::ToHeirs},
}};

// The column of the total pension: the charts show its figure under its titles.
inline constexpr const ComparisonColumn& TotalColumn = ComparisonColumns[5];

// Whether the column's figure is money at the pension age (a pension, or what
// passes to heirs), which today's roubles change.
constexpr bool IsPension(const ComparisonColumn& c) { return !c.todayStem.empty(); }

// The column's title in the money shown.
std::string ColumnTitle(const ComparisonColumn& c, bool today);

// The column's figure of a calculated variant in its decimals.
std::string Cell(const ComparisonColumn& c, const VariantFigures& f);

// The figure cells of a calculated variant (every column but the name), in
// column order; none after an input error.
std::vector<std::string> Cells(const VariantFigures& f);

// The variants' figures for `in`, in today's roubles at `inflationPercent` when given.
std::array<VariantFigures, VariantCount> InMoney(std::array<VariantFigures, VariantCount> figures,
                                                 const CalcInputs& in,
                                                 std::optional<int> inflationPercent);

// One colour per variant ("#rrggbb"), for its line and its swatch beside its name.
inline constexpr std::array<std::string_view, VariantCount> VariantColours{
    "#1f77b4", "#2ca02c", "#d62728", "#9467bd"};

// The chosen variant's line stands out; the current choice is a marker of its colour.
inline constexpr double LineWidth = 1.5, ChosenLineWidth = 3.5;
inline constexpr int ChoiceMarkerSize = 12;
inline constexpr std::string_view ChoiceName = "Текущий выбор";

enum class SweepArgument { PensionAge, Rate };

// A chart of the total pension against one input, and its table.
struct SweepChart {
    SweepArgument argument;
    std::string_view argumentTitle;  // the horizontal axis and the table's first column
    std::string_view about;          // what the total pension is shown by, in the chart's name
    int tick;                        // between the argument's labels, from zero
    bool logarithmicToday;           // in today's roubles the totals may span a hundredfold
};

inline constexpr std::array<SweepChart, 2> SweepCharts{{
    {SweepArgument::PensionAge, "Возраст выхода на пенсию", "по возрасту выхода на пенсию", 5, true},
    {SweepArgument::Rate, "Ставка доходности, % годовых", "по ставке доходности", 2, false},
}};

// "Общая пенсия по возрасту выхода на пенсию", with today's roubles when `today`.
std::string ChartName(const SweepChart& chart, bool today);

// A variant's title over its column of the chart's table (and its line).
std::string VariantTitle(int variant, bool today);

// The chart's points for `in` in roubles of the year of retirement.
// `stopAtPension`: contributions run to each pension age.
std::vector<SweepPoint> SweepOf(const SweepChart& chart, const CalcInputs& in, bool stopAtPension);

// The points in today's roubles at `inflationPercent` when given.
std::vector<SweepPoint> InMoney(const SweepChart& chart, std::vector<SweepPoint> points,
                                const CalcInputs& in, std::optional<int> inflationPercent);

// The argument of the current choice: the pension age, or the rate the
// calculation runs at (the guaranteed 4 % when that is chosen).
int ChosenArgument(const SweepChart& chart, const CalcInputs& in);

// The value axis of a chart's (non-empty) points.
struct PensionAxis {
    std::string pension;  // what it measures: the total pension column's title in the money shown
    std::string title;    // with the scale named when logarithmic
    bool logarithmic = false;
    double from = 0, to = 0;
    double step = 0;  // between labels on a linear axis; a logarithmic one labels the powers of ten
};

// Equal ratios at equal heights where the chart asks for it in today's roubles
// and every total is positive, between round numbers (1, 2 or 5 times a power
// of ten) around the totals; otherwise linear from zero to a round step above
// the highest total, in about five steps.
PensionAxis PensionAxisOf(const SweepChart& chart, const std::vector<SweepPoint>& points, bool today);

}  // namespace pension::docs
