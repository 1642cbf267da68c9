/*
 * Writes one projection in three shapes: plain text tables, a JSON document, and cell rows for a
 * table file. Each starts from the nominal rows and, when an inflation is given, derives the same
 * figures in today's roubles with InTodaysRoubles, counted from the age in the record. When the
 * outcome is not Calculated, the text and the cell rows fall back to what a single calculation
 * would show, while the JSON carries the outcome through CalculationJson.
 */
#include "cli/projection_output.h"

#include "cli/json_output.h"
#include "cli/result_columns.h"
#include "cli/text_table.h"
#include "docs/number_format.h"
#include "docs/projection_table.h"
#include "docs/result_report.h"

namespace pension::cli {
namespace {

std::string TodayName(std::string_view name) { return std::string(name) + std::string(TodaySuffix); }

}  // namespace

std::string ProjectionTextOf(const Projection& p, std::optional<int> inflationPercent) {
    std::string text;
    if (p.Outcome != CalcOutcome::Calculated) {
        for (const docs::ReportRow& row : docs::ResultReport(p.Record, p.Outcome, inflationPercent))
            text.append(row.text).append(1, '\n');
        return text;
    }
    // One builder serves both tables: an empty inflation keeps the nominal rows, a value converts
    // each row before its cells are formatted.
    auto table = [&](std::optional<int> inflation) {
        TextRows rows;
        rows.emplace_back(docs::ProjectionColumnTitles.begin(), docs::ProjectionColumnTitles.end());
        for (const ProjectionRow& nominal : p.Rows) {
            const ProjectionRow row =
                inflation ? InTodaysRoubles(nominal, *inflation, p.Record.Age) : nominal;
            auto& cells = rows.emplace_back();
            for (int c = 0; c < docs::ProjectionColumnCount; ++c)
                cells.push_back(docs::ProjectionCell(row, c));
            // The mark is an extra cell past the titled columns, so this row is longer than the
            // header and TextTable has to take rows of unequal length.
            if (row.Age == p.Record.PensionAge) cells.emplace_back(docs::PensionAgeMark);
        }
        return TextTable(rows);
    };
    text = table(std::nullopt);
    // Tests whether a value is present, not its size: an inflation of 0 still adds the second
    // table.
    if (!inflationPercent) return text;
    text += "\nВ сегодняшних рублях, при инфляции " + docs::FormatInt(*inflationPercent) +
            " % в год:\n";
    return text + table(inflationPercent);
}

std::string ProjectionJson(const Projection& p, std::optional<int> inflationPercent) {
    // The calculation's own object comes first and the yearly rows are added to it under one more
    // key; the ordered type keeps that order in the output.
    nlohmann::ordered_json j = CalculationJson(p.Record, p.Outcome, inflationPercent);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const ProjectionRow& row : p.Rows) {
        nlohmann::ordered_json o;
        o[std::string(ProjectionAgeName)] = row.Age;
        // The column list pairs a name with a pointer to the row's member, so a key and its value
        // can't drift apart.
        for (const ProjectionColumn& c : ProjectionMoneyColumns) o[std::string(c.name)] = row.*c.money;
        if (inflationPercent) {
            const ProjectionRow today = InTodaysRoubles(row, *inflationPercent, p.Record.Age);
            for (const ProjectionColumn& c : ProjectionMoneyColumns)
                o[TodayName(c.name)] = today.*c.money;
        }
        rows.push_back(std::move(o));
    }
    j["rows"] = std::move(rows);
    return j.dump(2) + '\n';
}

staff::CellRows ProjectionRows(const Projection& p, const CalcInputs& in,
                               std::optional<int> inflationPercent) {
    staff::CellRows rows;
    if (p.Outcome != CalcOutcome::Calculated) {
        // The header and the row must get the same inflation choice, or their columns would not
        // line up.
        AddOutputHeader(rows, inflationPercent.has_value());
        AddCalculationRow(rows, in, inflationPercent);
        return rows;
    }
    // The order here, age, nominal amounts, then today's amounts, must match the order in which
    // the loop below adds each row's numbers.
    rows.AddText(ProjectionAgeName);
    for (const ProjectionColumn& c : ProjectionMoneyColumns) rows.AddText(c.name);
    if (inflationPercent)
        for (const ProjectionColumn& c : ProjectionMoneyColumns) rows.AddText(TodayName(c.name));
    rows.EndRow();
    for (const ProjectionRow& row : p.Rows) {
        rows.AddNumber(row.Age);
        for (const ProjectionColumn& c : ProjectionMoneyColumns)
            rows.AddNumber(row.*c.money, staff::CellStyle::Amount);
        if (inflationPercent) {
            const ProjectionRow today = InTodaysRoubles(row, *inflationPercent, p.Record.Age);
            for (const ProjectionColumn& c : ProjectionMoneyColumns)
                rows.AddNumber(today.*c.money, staff::CellStyle::Amount);
        }
        rows.EndRow();
    }
    return rows;
}

}  // namespace pension::cli
