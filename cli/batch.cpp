#include "cli/batch.h"

#include <array>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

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
bool ReadRow(const std::vector<std::string>& f, CalcInputs& in, std::string& why) {
    auto optional = [](const std::string& field) -> std::optional<std::string_view> {
        if (field.empty()) return std::nullopt;
        return field;
    };
    const InputTexts texts{f[0], f[1], f[2], optional(f[3]), optional(f[4]), f[5], f[6], f[7]};
    InputError error;
    if (ResolveInputs(texts, in, error)) return true;
    why = ColumnNames[static_cast<int>(error.field)] + (": " + error.why);
    return false;
}

void AppendDouble(std::string& out, double v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void AppendResults(std::string& out, const TCalcRecord& r) {
    for (double v : {r.EmployeeTariff, r.EmployerTariff, r.EmployeeContribution,
                     r.EmployerContribution, r.EmployeeContributionSum,
                     r.EmployerContributionSum, r.EmployeeReserve, r.EmployerReserve,
                     r.EmployeeAnnuity, r.EmployerAnnuity, EmployeePension(r),
                     EmployerPension(r), TotalPension(r)}) {
        out += ',';
        AppendDouble(out, v);
    }
    out += ',';
    // A fresh record's zero here would read as a guaranteed pension of nothing.
    if (GuaranteedComparisonMade(r)) AppendDouble(out, r.PensionGuaranteed);
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, Calculator calc) {
    CsvReader reader(in);
    std::vector<std::string> fields;
    std::size_t count = 0;
    std::string malformed, why, line;
    line.reserve(FlushAt + 1024);

    const bool haveHeader = reader.Next(fields, count, malformed);
    std::string header;
    for (std::size_t i = 0; haveHeader && i < count; ++i) {
        if (i) header += ',';
        header += fields[i];
    }
    if (!haveHeader || !malformed.empty() || header != BatchHeader) {
        err << "pension-calc: --batch: line 1: expected the header \"" << BatchHeader
            << "\", got \"" << header << "\"\n";
        return 2;
    }
    line.append(BatchHeader).append(ResultHeader);

    bool anyBad = false;
    while (reader.Next(fields, count, malformed)) {
        CalcInputs inputs;
        bool good = malformed.empty();
        if (!good) why = malformed;
        else if (count != InputColumns) {
            why = "expected 8 fields, got " + std::to_string(count);
            good = false;
        } else {
            good = ReadRow(fields, inputs, why);
        }
        for (std::size_t i = 0; i < InputColumns; ++i) {
            if (i) line += ',';
            if (i < count) AppendCsvField(line, fields[i]);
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
            AppendCsvField(line, "error: line " + std::to_string(reader.RecordLine()) + ": " + why);
            line.append(ResultColumns, ',');
        }
        line += '\n';
        if (line.size() >= FlushAt) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            line.clear();
        }
    }
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
    if (reader.Failed()) {
        err << "pension-calc: --batch: reading the input failed\n";
        return 1;
    }
    if (!out) {
        err << "pension-calc: --batch: writing the output failed\n";
        return 1;
    }
    return anyBad ? 1 : 0;
}

int RunBatch(std::istream& in, std::ostream& out, Calculator calc) {
    return RunBatch(in, out, std::cerr, calc);
}

}  // namespace pension::cli
