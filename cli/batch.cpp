#include "cli/batch.h"

#include <array>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "cli/amount_text.h"
#include "cli/csv.h"
#include "cli/json_output.h"
#include "engine/inputs.h"

namespace pension::cli {
namespace {

constexpr std::size_t InputColumns = 8;
constexpr const char* ResultHeader =
    ",outcome,EmployeeTariff,EmployerTariff,EmployeeContribution,EmployerContribution,"
    "EmployeeContributionSum,EmployerContributionSum,EmployeeReserve,EmployerReserve,"
    "EmployeeAnnuity,EmployerAnnuity,EmployeePension,EmployerPension,TotalPension,"
    "PensionGuaranteed\n";
constexpr int ResultColumns = 14;
constexpr std::size_t FlushAt = 1 << 16;

// In the order of InputField.
constexpr const char* ColumnNames[] = {"age",      "sex",    "variant", "pension_age",
                                       "stop_age", "salary", "growth",  "rate"};

// Fills `in` from the row's fields, or returns false with the reason in `why`.
// An empty pension or stop age takes its default.
bool ReadRow(const std::vector<std::string_view>& f, CalcInputs& in, std::string& why) {
    auto optional = [](std::string_view field) -> std::optional<std::string_view> {
        if (field.empty()) return std::nullopt;
        return field;
    };
    const InputTexts texts{f[0], f[1], f[2], optional(f[3]), optional(f[4]), f[5], f[6], f[7]};
    InputError error;
    if (ResolveInputs(texts, in, error)) return true;
    why = ColumnNames[static_cast<int>(error.field)] + (": " + error.why);
    return false;
}

void AppendResults(std::string& out, const TCalcRecord& r) {
    out += ',';
    AppendTariffs(out, r);
    for (double v : {r.EmployeeContribution, r.EmployerContribution, r.EmployeeContributionSum,
                     r.EmployerContributionSum, r.EmployeeReserve, r.EmployerReserve}) {
        out += ',';
        AppendAmount(out, v);
    }
    out += ',';
    AppendAnnuities(out, r);
    for (double v : {EmployeePension(r), EmployerPension(r), TotalPension(r)}) {
        out += ',';
        AppendAmount(out, v);
    }
    out += ',';
    // A fresh record's zero here would read as a guaranteed pension of nothing.
    if (GuaranteedComparisonMade(r)) AppendAmount(out, r.PensionGuaranteed);
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, Calculator calc,
             std::string_view inputName) {
    LineReader reader(in);
    std::span<char> text;
    std::vector<std::string_view> fields;
    std::string why, line;
    line.reserve(FlushAt + 2 * MaxLineBytes);
    const std::string tooLong = "longer than " + std::to_string(MaxLineBytes) + " bytes";
    auto stop = [&](const std::string& reason) {
        err << "pension-calc: --batch: " << reason << '\n';
        return 2;
    };
    auto readFailed = [&] {
        return stop("cannot read " + Printable(inputName) + ": " + reader.Failure());
    };
    const std::string expected = std::string("expected the header \"") + BatchHeader + '"';

    LineReader::Status status;
    while ((status = reader.Next(text)) == LineReader::Status::Line && text.empty()) {
    }
    if (status == LineReader::Status::End)
        return stop(Printable(inputName) + " is empty, " + expected);
    if (status == LineReader::Status::Failed) return readFailed();
    const std::string at = "line " + std::to_string(reader.LineNumber()) + ": ";
    if (status == LineReader::Status::TooLong) return stop(at + tooLong + ", " + expected);
    const std::string headerText(text.begin(), text.end());
    std::string header;
    const bool malformedHeader = !SplitCsvLine(text, fields).empty();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) header += ',';
        header.append(fields[i]);
    }
    if (malformedHeader || header != BatchHeader)
        return stop(at + expected + ", got \"" + Printable(headerText) + '"');
    line.append(BatchHeader).append(ResultHeader);

    bool anyBad = false;
    while ((status = reader.Next(text)) != LineReader::Status::End) {
        if (status == LineReader::Status::Failed) {
            if (!WriteOutput(out, line, err)) return 1;
            return readFailed();
        }
        if (status == LineReader::Status::Line && text.empty()) continue;
        CalcInputs inputs;
        bool good = false;
        if (status == LineReader::Status::TooLong) {
            fields.clear();
            why = tooLong;
        } else if (const std::string_view malformed = SplitCsvLine(text, fields);
                   !malformed.empty()) {
            why = malformed;
        } else if (fields.size() != InputColumns) {
            why = "expected 8 fields, got " + std::to_string(fields.size());
        } else {
            good = ReadRow(fields, inputs, why);
        }
        for (std::size_t i = 0; i < InputColumns; ++i) {
            if (i) line += ',';
            if (i < fields.size()) AppendCsvField(line, fields[i]);
        }
        line += ',';
        if (good) {
            TCalcRecord record{};
            const CalcOutcome outcome = calc(inputs, record);
            line += OutcomeName(outcome);
            if (outcome == CalcOutcome::Calculated) AppendResults(line, record);
            else line.append(ResultColumns, ',');
        } else {
            anyBad = true;
            AppendCsvField(line, "error: line " + std::to_string(reader.LineNumber()) + ": " + why);
            line.append(ResultColumns, ',');
        }
        line += '\n';
        if (line.size() >= FlushAt) {
            if (!WriteOutput(out, line, err)) return 1;
            line.clear();
        }
    }
    if (!WriteOutput(out, line, err)) return 1;
    return anyBad ? 1 : 0;
}

int RunBatch(std::istream& in, std::ostream& out, Calculator calc) {
    return RunBatch(in, out, std::cerr, calc);
}

}  // namespace pension::cli
