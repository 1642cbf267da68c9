#include "cli/compare_output.h"

#include <algorithm>

#include "batch/batch.h"
#include "cli/json_output.h"
#include "cli/result_columns.h"
#include "docs/comparison.h"
#include "docs/number_format.h"
#include "docs/result_report.h"
#include "engine/compare.h"
#include "engine/todays_roubles.h"
#include "staff/characters.h"

namespace pension::cli {
namespace {

using Rows = std::vector<std::vector<std::string>>;

CalcInputs Variant(CalcInputs in, int v) {
    in.VariantItem = v;
    return in;
}

// The rows in columns, titles (the first row) and names to the left, numbers to the right.
std::string Table(const Rows& rows) {
    std::vector<std::size_t> widths(rows[0].size());
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], staff::Characters(row[c]));
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - staff::Characters(row[c]), ' ');
            if (c) line += "  ";
            line += c == 0 || &row == &rows[0] ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text.append(line).append(1, '\n');
    }
    return text;
}

}  // namespace

std::string ComparisonJson(const CalcInputs& in, std::optional<int> inflationPercent) {
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (int v = 0; v < VariantCount; ++v) {
        TCalcRecord r{};
        const CalcOutcome outcome = CalculatePension(Variant(in, v), r);
        nlohmann::ordered_json j = CalculationJson(r, outcome, inflationPercent);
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
        Rows rows(1 + VariantCount);
        const auto shown = docs::InMoney(figures, in, inflation);
        for (const docs::ComparisonColumn& c : docs::ComparisonColumns) {
            if (pensionsOnly && c.figure && !docs::IsPension(c)) continue;
            rows[0].emplace_back(c.title);
            for (int v = 0; v < VariantCount; ++v)
                rows[v + 1].push_back(c.figure ? docs::Cell(c, shown[v]) : VariantNames[v]);
        }
        return Table(rows);
    };
    text = table(false, std::nullopt);
    if (!inflationPercent) return text;

    text += "\nВ сегодняшних рублях, при инфляции " + docs::FormatInt(*inflationPercent) +
            " % в год:\n";
    return text + table(true, inflationPercent);
}

staff::CellRows ComparisonRows(const CalcInputs& in, std::optional<int> inflationPercent) {
    staff::CellRows rows;
    AddOutputHeader(rows, inflationPercent.has_value());
    for (int v = 0; v < VariantCount; ++v) AddCalculationRow(rows, Variant(in, v), inflationPercent);
    return rows;
}

}  // namespace pension::cli
