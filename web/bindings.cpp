// The engine and the documents as a WebAssembly module: what the page and its
// tests call. Everything with a rule, a range, a word or a figure stays in C++;
// this file only hands values across, and refuses at the door what the controls
// could never hold. No call keeps anything for the next one: each takes the
// controls it needs. pension_module.d.ts describes it.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "docs/comparison.h"
#include "docs/help_page.h"
#include "docs/number_format.h"
#include "docs/print_report.h"
#include "docs/projection_table.h"
#include "docs/result_report.h"
#include "engine/compare.h"
#include "engine/input_link.h"
#include "engine/input_rules.h"
#include "engine/pension.h"
#include "engine/projection.h"

using emscripten::val;
using namespace pension;

namespace {

// What JavaScript passed, as a message may quote it.
std::string Shown(const val& v) {
    return Printable(val::global("String")(v).as<std::string>(), 40);
}

// Throws a JavaScript Error: the engine's tables are indexed by these values,
// so nothing outside the controls' ranges may reach it.
[[noreturn]] void Refuse(const char* name, const val& got, const std::string& expected) {
    val::global("Error").new_(std::string(name) + ": got " + Shown(got) + ", expected " + expected).throw_();
    __builtin_unreachable();
}

int WholeIn(const val& v, const char* name, InputRange range) {
    if (v.isNumber()) {
        const double d = v.as<double>();
        if (d == std::floor(d) && d >= range.lo && d <= range.hi) return int(d);  // NaN is neither
    }
    Refuse(name, v, "a whole number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi));
}

// A step or an item: any whole number the engine's int holds.
int Whole(const val& v, const char* name) { return WholeIn(v, name, {INT_MIN, INT_MAX}); }

bool Boolean(const val& v, const char* name) {
    if (v.typeOf().as<std::string>() != "boolean") Refuse(name, v, "true or false");
    return v.as<bool>();
}

// The controls as JavaScript passed them, each checked against the values it may hold.
InputControls ControlsFrom(const val& v) {
    if (v.typeOf().as<std::string>() != "object" || v.isNull()) Refuse("controls", v, "an object");
    InputControls c;
    for (const ValueControl& control : ValueControls)
        c.*control.value = WholeIn(v[control.name], control.name, control.range);
    for (const SwitchControl& control : SwitchControls)
        c.*control.value = Boolean(v[control.name], control.name);
    return c;
}

template <typename Strings>
val StringArray(const Strings& strings) {
    val array = val::array();
    for (const auto& s : strings) array.call<void>("push", std::string(s));
    return array;
}

val Range(InputRange r) {
    val range = val::object();
    range.set("lo", r.lo);
    range.set("hi", r.hi);
    return range;
}

// The lists' items and the spins' ranges, keyed as the page names its controls.
val Words() {
    val words = val::object();
    words.set("sex", StringArray(SexItemNames));
    words.set("variants", StringArray(VariantNames));
    words.set("yesNo", StringArray(YesNoItems));
    val ranges = val::object();
    const std::pair<const char*, InputSpin> spins[] = {
        {"Age", InputSpin::Age},       {"PensionAge", InputSpin::PensionAge},
        {"StopAge", InputSpin::StopAge}, {"Salary", InputSpin::Salary},
        {"Growth", InputSpin::Growth}, {"Rate", InputSpin::Rate}};
    for (const auto& [name, spin] : spins) ranges.set(name, Range(SpinRange(spin)));
    ranges.set("Inflation", Range(InflationRange));
    words.set("ranges", ranges);
    words.set("startInflation", StartInflationPercent);
    return words;
}

// One calculation of what the controls show, as the desktop's result window
// makes it: the report's rows, and whether there is a printable report and a
// comparison (not after an input error).
val Calculate(const val& controls) {
    const InputControls c = ControlsFrom(controls);
    TCalcRecord record{};
    const CalcOutcome outcome = CalculatePension(InputsOf(c), record);
    val rows = val::array();
    for (const docs::ReportRow& row : docs::ResultReport(record, outcome)) {
        val r = val::object();
        r.set("op", row.op);
        r.set("text", row.text);
        rows.call<void>("push", r);
    }
    val result = val::object();
    result.set("rows", rows);
    result.set("calculated", outcome == CalcOutcome::Calculated);
    return result;
}

// The printable report of what the controls show and the help page, as the
// text that the files' Windows-1251 bytes decode to (CR LF line ends included).
std::string PrintText(const val& controls) {
    TCalcRecord record{};
    CalculatePension(InputsOf(ControlsFrom(controls)), record);
    return docs::PrintReportText(docs::PrintReportParamsFrom(record));
}
std::string HelpText() { return docs::HelpPageFileText(); }

// What a link's fragment sets: the controls, whether it was taken, and a line
// saying what was ignored.
val ReadLink(const std::string& fragment) {
    const LinkReading reading = ReadInputLink(fragment);
    val result = val::object();
    result.set("controls", reading.controls);
    result.set("taken", reading.taken);
    result.set("ignored", reading.ignored);
    return result;
}

// A chart and its table: the points, the cells in the window's format, the
// titles and the value axis in the money shown.
val Sweep(const docs::SweepChart& chart, const std::vector<SweepPoint>& points, const CalcInputs& in,
          bool today) {
    val xs = val::array(), totals = val::array(), cells = val::array(), titles = val::array();
    titles.call<void>("push", std::string(chart.argumentTitle));
    for (int v = 0; v < VariantCount; ++v) {
        totals.call<void>("push", val::array());
        titles.call<void>("push", docs::VariantTitle(v, today));
    }
    for (const SweepPoint& p : points) {
        xs.call<void>("push", p.x);
        std::vector<std::string> row{docs::FormatInt(p.x)};
        for (int v = 0; v < VariantCount; ++v) {
            totals[v].call<void>("push", p.TotalPension[v]);
            row.push_back(docs::FormatFixed(p.TotalPension[v], docs::TotalColumn.decimals));
        }
        cells.call<void>("push", StringArray(row));
    }
    val sweep = val::object();
    sweep.set("name", docs::ChartName(chart, today));
    sweep.set("titles", titles);
    sweep.set("tick", chart.tick);
    sweep.set("xs", xs);
    sweep.set("totals", totals);
    sweep.set("cells", cells);
    sweep.set("chosenX", docs::ChosenArgument(chart, in));
    sweep.set("chosenVariant", in.VariantItem);
    if (!points.empty()) {
        const docs::PensionAxis axis = docs::PensionAxisOf(chart, points, today);
        val y = val::object();
        y.set("title", axis.title);
        y.set("logarithmic", axis.logarithmic);
        y.set("from", axis.from);
        y.set("to", axis.to);
        y.set("step", axis.step);
        sweep.set("axis", y);
    }
    return sweep;
}

// The comparison window for what the controls show, in the money shown (today's
// roubles at `inflationPercent` when `today`): the columns' titles, the
// variants' cells, the two charts, and how the variants are drawn.
val Compare(const val& controls, const val& inflationValue, const val& todayValue) {
    const InputControls c = ControlsFrom(controls);
    const int inflationPercent = WholeIn(inflationValue, "Inflation", InflationRange);
    const bool today = Boolean(todayValue, "today");
    const CalcInputs in = InputsOf(c);
    const std::optional<int> inflation = today ? std::optional(inflationPercent) : std::nullopt;
    val titles = val::array(), variants = val::array();
    for (const docs::ComparisonColumn& column : docs::ComparisonColumns)
        titles.call<void>("push", docs::ColumnTitle(column, today));
    for (const VariantFigures& f : docs::InMoney(CompareVariants(in), in, inflation))
        variants.call<void>("push", StringArray(docs::Cells(f)));
    val result = val::object();
    result.set("titles", titles);
    result.set("names", StringArray(VariantNames));
    result.set("variants", variants);
    result.set("chosen", in.VariantItem);
    result.set("colours", StringArray(docs::VariantColours));
    result.set("lineWidth", docs::LineWidth);
    result.set("chosenLineWidth", docs::ChosenLineWidth);
    result.set("markerSize", docs::ChoiceMarkerSize);
    result.set("choiceName", std::string(docs::ChoiceName));
    const bool stopAtPension = c.UntilPensionItem == YesItem;
    for (const auto& [key, chart] : {std::pair{"byAge", docs::SweepCharts[0]}, {"byRate", docs::SweepCharts[1]}})
        result.set(key, Sweep(chart, docs::InMoney(chart, docs::SweepOf(chart, in, stopAtPension), in, inflation),
                              in, today));
    return result;
}

// The pension year by year for what the controls show, as the desktop's window
// shows it: the table's titles and cells with the pension age's row, the chart's
// lines by age with what pointing at each age names. No rows after an input error.
val ProjectionOfControls(const val& controls) {
    const Projection p = ProjectPension(InputsOf(ControlsFrom(controls)));
    val cells = val::array(), ages = val::array(), points = val::array(), lines = val::array();
    for (const ProjectionRow& row : p.Rows) {
        std::vector<std::string> shown;
        for (int c = 0; c < docs::ProjectionColumnCount; ++c) shown.push_back(docs::ProjectionCell(row, c));
        cells.call<void>("push", StringArray(shown));
        ages.call<void>("push", row.Age);
        points.call<void>("push", docs::ProjectionPointText(row, p.Record.PensionAge));
    }
    for (const docs::ProjectionLine& line : docs::ProjectionLines) {
        val amounts = val::array();
        for (const ProjectionRow& row : p.Rows) amounts.call<void>("push", row.*line.money);
        val l = val::object();
        l.set("name", std::string(line.name));
        l.set("colour", std::string(line.colour));
        l.set("amounts", amounts);
        // As the desktop's chart draws them: what passes to heirs a shaded area
        // below the reserves (under the savings principle it is the employee's
        // reserve itself), the employer's reserve dashed (where both parts are
        // insurance the reserves coincide).
        l.set("shaded", line.money == &ProjectionRow::ToHeirs);
        l.set("dashed", line.money == &ProjectionRow::EmployerReserve);
        lines.call<void>("push", l);
    }
    val result = val::object();
    result.set("title", std::string(docs::ProjectionTitle));
    result.set("note", std::string(docs::ProjectionNote));
    result.set("chartName", std::string(docs::ProjectionChartName));
    result.set("titles", StringArray(docs::ProjectionColumnTitles));
    result.set("cells", cells);
    result.set("pensionAge", p.Record.PensionAge);
    result.set("mark", std::string(docs::PensionAgeMark));
    result.set("ages", ages);
    result.set("points", points);
    result.set("lines", lines);
    result.set("ageAxis", std::string(docs::ProjectionAgeAxis));
    result.set("moneyAxis", std::string(docs::ProjectionMoneyAxis));
    return result;
}

// The inflation spin stepped by `delta`, clamped to its range.
int StepInflation(const val& percent, const val& delta) {
    const long long stepped = static_cast<long long>(WholeIn(percent, "Inflation", InflationRange)) + Whole(delta, "delta");
    return int(std::clamp<long long>(stepped, InflationRange.lo, InflationRange.hi));
}

// The engine's calls on controls, with the controls and values checked first.
InputControls ApplyRuleTo(const val& c, InputEvent event) { return ApplyRule(ControlsFrom(c), event); }
InputControls StepSpinOf(const val& c, InputSpin spin, const val& delta) {
    return StepSpin(ControlsFrom(c), spin, Whole(delta, "delta"));
}
InputControls PickItemOf(const val& c, InputList list, const val& item) {
    return PickItem(ControlsFrom(c), list, Whole(item, "item"));
}
InputControls ChooseRateOf(const val& c, const val& guaranteed) {
    return ChooseRate(ControlsFrom(c), Boolean(guaranteed, "guaranteed"));
}
std::string LinkOf(const val& c) { return InputLink(ControlsFrom(c)); }

}  // namespace

EMSCRIPTEN_BINDINGS(pension) {
    using namespace emscripten;
    value_object<InputControls> controls("InputControls");
    for (const ValueControl& control : ValueControls) controls.field(control.name, control.value);
    for (const SwitchControl& control : SwitchControls) controls.field(control.name, control.value);
    enum_<InputEvent>("InputEvent")
        .value("SexPicked", InputEvent::SexPicked)
        .value("UntilPensionPicked", InputEvent::UntilPensionPicked)
        .value("PensionAgeChanged", InputEvent::PensionAgeChanged)
        .value("GrowthPicked", InputEvent::GrowthPicked)
        .value("GuaranteedRateSelected", InputEvent::GuaranteedRateSelected)
        .value("OtherRateFocused", InputEvent::OtherRateFocused);
    enum_<InputList>("InputList")
        .value("Sex", InputList::Sex)
        .value("Variant", InputList::Variant)
        .value("UntilPension", InputList::UntilPension)
        .value("Growth", InputList::Growth);
    enum_<docs::StyleOp>("StyleOp")
        .value("None", docs::StyleOp::None)
        .value("Reset", docs::StyleOp::Reset)
        .value("AddBold", docs::StyleOp::AddBold)
        .value("AddBoldUnderline", docs::StyleOp::AddBoldUnderline);
    enum_<InputSpin>("InputSpin")
        .value("Age", InputSpin::Age)
        .value("PensionAge", InputSpin::PensionAge)
        .value("StopAge", InputSpin::StopAge)
        .value("Salary", InputSpin::Salary)
        .value("Growth", InputSpin::Growth)
        .value("Rate", InputSpin::Rate);
    function("startControls", +[] { return InputControls{}; });
    function("applyRule", &ApplyRuleTo);
    function("stepSpin", &StepSpinOf);
    function("pickItem", &PickItemOf);
    function("chooseRate", &ChooseRateOf);
    function("words", &Words);
    function("calculate", &Calculate);
    function("printText", &PrintText);
    function("helpText", &HelpText);
    function("compare", &Compare);
    function("projection", &ProjectionOfControls);
    function("stepInflation", &StepInflation);
    function("inputLink", &LinkOf);
    function("readInputLink", &ReadLink);
}
