// A staff list as the batch reads it, any bytes: lines in bounded memory, the
// header's columns, each row's fields and inputs. Every field read is written
// back as CSV that reads as the same field (a formula's guard aside), and a
// row read has every input within its range.

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_columns.h"
#include "cli/csv.h"
#include "fuzz/check.h"

using namespace pension;

namespace {

bool Within(int value, InputRange range) { return value >= range.lo && value <= range.hi; }

void CheckWrittenBack(std::string_view field) {
    std::string written;
    cli::AppendCsvField(written, field);
    std::vector<std::string_view> back;
    fuzz::Check(cli::SplitCsvLine(written, back).empty() && back.size() == 1 &&
                    (back[0] == field || back[0] == "'" + std::string(field)),
                "a field written reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    cli::LineReader reader(in);
    std::span<char> line;
    std::vector<std::string_view> fields;
    std::optional<cli::BatchColumns> columns;
    std::string why;
    for (cli::LineReader::Status s; (s = reader.Next(line)) != cli::LineReader::Status::End;) {
        fuzz::Check(s != cli::LineReader::Status::Failed, "a string stream reads");
        if (s == cli::LineReader::Status::TooLong) continue;
        fuzz::Check(line.size() <= cli::MaxLineBytes, "a line within the bound");
        const bool wellFormed = cli::SplitCsvLine(line, fields).empty();
        for (const std::string_view field : fields) CheckWrittenBack(field);
        if (!wellFormed) continue;
        if (!columns) {
            // The first line names the columns; a first field names the statements.
            cli::BatchColumns header;
            const std::optional<std::string> nameColumn =
                fields.empty() ? std::nullopt : std::optional<std::string>(fields[0]);
            if (cli::ReadHeader(fields, nameColumn, header, why)) columns = header;
            else if (!cli::ReadHeader(fields, std::nullopt, header, why)) return 0;
            else columns = header;
            fuzz::Check(columns->count == fields.size(), "the header counts its columns");
            continue;
        }
        if (fields.size() != columns->count) continue;
        CalcInputs inputs;
        int inflation = StartInflationPercent;
        why.clear();
        if (!cli::ReadRow(fields, *columns, inputs, inflation, why)) {
            fuzz::Check(!why.empty(), "a bad row says why");
            continue;
        }
        fuzz::Check(Within(inputs.Age, AgeRange) && Within(inputs.PensionAge, PensionAgeRange) &&
                        Within(inputs.StopAge, StopAgeRange) && Within(inputs.SalaryThousands, SalaryRange) &&
                        Within(inputs.GrowthPercent, GrowthRange) && Within(inputs.RatePercent, RateRange) &&
                        Within(inputs.VariantItem, VariantRange) && (columns->inflation < 0 || Within(inflation, InflationRange)),
                    "a row's inputs within their ranges");
    }
    return 0;
}
