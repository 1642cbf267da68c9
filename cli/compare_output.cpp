/*
 * Takes one set of inputs through the scheme variants and lays the results out as JSON, as text
 * tables or as rows of cells. The JSON and the rows replace the variant in a copy of the inputs on
 * each turn of a loop, while the text takes its figures for all variants from one CompareVariants
 * call. An inflation is handed on to the unit that makes the amounts.
 */
#include "cli/compare_output.h"

#include "batch/batch.h"
#include "cli/json_output.h"
#include "cli/result_columns.h"
#include "cli/text_table.h"
#include "docs/comparison.h"
#include "docs/number_format.h"
#include "docs/result_report.h"
#include "engine/compare.h"
#include "engine/todays_roubles.h"

namespace pension::cli {
namespace {

// Takes `in` by value, so the caller's inputs keep their own variant. `v` counts from 0.
CalcInputs Variant(CalcInputs in, int v) {
    in.VariantItem = v;
    return in;
}

}  // namespace

std::string ComparisonJson(const CalcInputs& in, std::optional<int> inflationPercent) {
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (int v = 0; v < VariantCount; ++v) {
        TCalcRecord r{};
        const CalcOutcome outcome = CalculatePension(Variant(in, v), r);
        nlohmann::ordered_json j = CalculationJson(r, outcome, inflationPercent);
        // The key is left out, not null, for a variant that did not complete.
        if (outcome == CalcOutcome::Calculated) j["ReplacementRatio"] = ReplacementRatio(r);
        variants.push_back(std::move(j));
    }
    nlohmann::ordered_json all;
    all["variants"] = std::move(variants);
    return all.dump(2) + '\n';
}

std::string ComparisonText(const CalcInputs& in, std::optional<int> inflationPercent) {
    const auto figures = CompareVariants(in);
    std::string text;
    if (figures[0].Outcome != CalcOutcome::Calculated) {
        // The ages decide, not the variant: one message stands for all four.
        TCalcRecord r{};
        for (const docs::ReportRow& row : docs::ResultReport(r, figures[0].Outcome))
            text.append(row.text).append(1, '\n');
        return text;
    }
    // Every column, then with an inflation the pension columns again in today's
    // roubles, under their titles as they are: the heading names the money.
    auto table = [&](bool pensionsOnly, std::optional<int> inflation) {
        // Filled column by column: a title goes to row 0 and a cell to each variant's row, so all
        // rows stay equally long.
        TextRows rows(1 + VariantCount);
        const auto shown = docs::InMoney(figures, in, inflation);
        for (const docs::ComparisonColumn& c : docs::ComparisonColumns) {
            if (pensionsOnly && c.figure && !docs::IsPension(c)) continue;
            rows[0].emplace_back(c.title);
            for (int v = 0; v < VariantCount; ++v)
                rows[v + 1].push_back(c.figure ? docs::Cell(c, shown[v]) : VariantNames[v]);
        }
        return TextTable(rows);
    };
    text = table(false, std::nullopt);
    if (!inflationPercent) return text;

    text += "\nВ сегодняшних рублях, при инфляции " + docs::FormatInt(*inflationPercent) +
            " % в год:\n";
    return text + table(true, inflationPercent);
}

staff::CellRows ComparisonRows(const CalcInputs& in, std::optional<int> inflationPercent) {
    staff::CellRows rows;
    // Header and rows must agree about the inflation, or the cells would stand under the wrong
    // titles.
    AddOutputHeader(rows, inflationPercent.has_value());
    for (int v = 0; v < VariantCount; ++v) AddCalculationRow(rows, Variant(in, v), inflationPercent);
    return rows;
}

}  // namespace pension::cli
