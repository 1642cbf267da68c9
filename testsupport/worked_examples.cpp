/*
 * Runs the engine on one set of inputs and writes the same inputs as command-line options or as a
 * comma-separated row, so one example can be tried by each route. Both text forms give the eight
 * inputs in the same order and share RateText.
 */
#include "testsupport/worked_examples.h"

namespace worked {
namespace {

std::string RateText(const pension::CalcInputs& in) {
    // With the guaranteed rate chosen, the fixed word replaces the number and RatePercent is left
    // out.
    return in.GuaranteedRateChosen ? pension::GuaranteedWord : std::to_string(in.RatePercent);
}

}  // namespace

Calculation Run(const pension::CalcInputs& in) {
    Calculation c{};
    c.outcome = pension::CalculatePension(in, c.record);
    return c;
}

std::vector<std::string> CommandLine(const pension::CalcInputs& in) {
    return {"--age",       std::to_string(in.Age),
            "--sex",       pension::SexWords[in.SexItem == 0 ? 0 : 1],
            "--variant",   std::to_string(in.VariantItem),
            "--pension-age", std::to_string(in.PensionAge),
            "--stop-age",  std::to_string(in.StopAge),
            "--salary",    std::to_string(in.SalaryThousands),
            "--growth",    std::to_string(in.GrowthPercent),
            "--rate",      RateText(in)};
}

std::string CsvRow(const pension::CalcInputs& in) {
    std::string row;
    for (const std::string& field :
         {std::to_string(in.Age), std::string(pension::SexWords[in.SexItem == 0 ? 0 : 1]),
          std::to_string(in.VariantItem), std::to_string(in.PensionAge),
          std::to_string(in.StopAge), std::to_string(in.SalaryThousands),
          std::to_string(in.GrowthPercent), RateText(in)}) {
        // The row is empty only before the first field, so no comma leads it.
        if (!row.empty()) row += ',';
        row += field;
    }
    return row;
}

}  // namespace worked
