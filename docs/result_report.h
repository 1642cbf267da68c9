#pragma once
// The result window's text report as data: appended rows, each with the style
// operation made just before it. The window only renders this list.

#include <optional>
#include <string>
#include <vector>

#include "engine/calc_record.h"

namespace pension::docs {

enum class StyleOp {
    None,              // keep the insertion style
    Reset,             // insertion style back to the default style
    AddBold,           // add bold to the insertion style
    AddBoldUnderline,  // add bold and underline
};

struct ReportRow {
    StyleOp op = StyleOp::None;
    std::string text;  // UTF-8; a '\n' inside starts a further line in the control

    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

// Rows for the outcome of the calculation held in `r`: the three-line error
// report or the full report. Number formats never depend on the user's locale.
// With an inflation (percent a year) the full report also states it and gives
// each pension figure in today's roubles on a line below it.
std::vector<ReportRow> ResultReport(const TCalcRecord& r, CalcOutcome outcome,
                                    std::optional<int> inflationPercent = std::nullopt);

}  // namespace pension::docs
