#include "cli/run.h"

#include <fstream>

#include "cli/batch.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/pdf_output.h"
#include "docs/help_page.h"
#include "docs/print_report.h"
#include "docs/result_report.h"

namespace pension::cli {
namespace {

int RunBatchFile(const std::string& name, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    if (name == "-") return RunBatch(in, out, err);
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        err << "pension-calc: --batch: cannot open \"" << name << "\"\n";
        return 2;
    }
    return RunBatch(file, out, err);
}

int WriteCalculation(const CliOptions& o, std::ostream& out, std::ostream& err) {
    TCalcRecord record{};
    const CalcOutcome outcome = CalculatePension(o.inputs, record);
    switch (o.format) {
        case OutputFormat::Json:
            out << CalculationJson(record, outcome).dump(2) << '\n';
            break;
        case OutputFormat::Text:
            for (const docs::ReportRow& row : docs::ResultReport(record, outcome))
                out << row.text << '\n';
            break;
        case OutputFormat::Html:
        case OutputFormat::Pdf: {
            const bool html = o.format == OutputFormat::Html;
            // Without a calculation the pension parts would divide by zero factors.
            if (outcome != CalcOutcome::Calculated) {
                err << "pension-calc: --format " << (html ? "html" : "pdf")
                    << ": no printable report, the calculation ended with "
                    << OutcomeName(outcome) << '\n';
                return 1;
            }
            const std::string report = docs::PrintReportBytes(docs::PrintReportParamsFrom(record));
            out << (html ? report : PrintReportPdf(report));
            break;
        }
    }
    return 0;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, out, err);
    if (!parsed.options) return parsed.exitCode;
    const CliOptions& o = *parsed.options;
    int status = 0;
    if (o.helpPage) out << docs::HelpPageBytes();
    else if (o.batch) status = RunBatchFile(*o.batch, in, out, err);
    else status = WriteCalculation(o, out, err);
    out.flush();
    if (!out && status == 0) {
        err << "pension-calc: writing the output failed\n";
        return 1;
    }
    return status;
}

}  // namespace pension::cli
