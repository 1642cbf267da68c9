#include "staff/batch_columns.h"

#include "staff/input_words.h"

namespace pension::staff {
namespace {

// The one field of `names` called `name`: its index, -1 when there is none,
// -2 when there are several.
int Find(const std::vector<std::string_view>& names, std::string_view name) {
    int found = -1;
    for (std::size_t at = 0; at < names.size(); ++at)
        if (names[at] == name) found = found == -1 ? int(at) : -2;
    return found;
}

}  // namespace

const std::string& HeaderNeeds() {
    static const std::string needs = [] {
        std::string s = "expected a header with the columns ";
        for (const docs::InputColumn& c : InputColumns) s.append(c.column).append(",");
        s.back() = ' ';
        return s + "(in any order, among any others)";
    }();
    return needs;
}

int InputColumnsAmong(const std::vector<std::string_view>& names) {
    int found = 0;
    for (const docs::InputColumn& c : InputColumns) found += Find(names, c.column) != -1;
    return found;
}

bool ReadHeader(const std::vector<std::string_view>& names,
                const std::optional<std::string>& nameColumn, BatchColumns& columns,
                std::string& why) {
    columns.count = names.size();
    columns.inflation = Find(names, InflationColumn);
    if (columns.inflation == -2) {
        why = "the column \"" + std::string(InflationColumn) + "\" is given twice";
        return false;
    }
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        const docs::InputColumn& c = InputColumns[i];
        columns.input[i] = Find(names, c.column);
        if (columns.input[i] == -2) {
            why = std::string("the column \"") + c.column + "\" is given twice";
            return false;
        }
        if (columns.input[i] == -1) {
            why = std::string("no column \"") + c.column + "\", " + HeaderNeeds();
            return false;
        }
    }
    columns.name = nameColumn ? Find(names, *nameColumn) : -1;
    if (nameColumn && columns.name < 0) {
        why = "--name-column: " + std::string(columns.name == -1 ? "no column \"" : "the column \"") +
              Printable(*nameColumn) + (columns.name == -1 ? "\"" : "\" is given twice");
        return false;
    }
    return true;
}

bool ReadRow(const std::vector<std::string_view>& f, const BatchColumns& columns,
             bool decimalComma, CalcInputs& in, int& inflation, std::string& why) {
    InputTexts texts;
    std::array<std::string, InputColumnCount> held;  // the fields reworded
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        const docs::InputColumn& c = InputColumns[i];
        const int at = columns.input[i];
        if (at < 0 || (c.emptyIsDefault && f[std::size_t(at)].empty())) continue;
        texts.*c.text = InputWord(c.field, f[std::size_t(at)], decimalComma, held[i]);
    }
    InputError error;
    if (!ResolveInputs(texts, in, error)) {
        why = Declared(error.field).column + (": " + error.why);
        return false;
    }
    inflation = StartInflationPercent;
    if (columns.inflation < 0 || f[std::size_t(columns.inflation)].empty()) return true;
    std::string number;
    const std::string_view text =
        InputWord(InputField::Inflation, f[std::size_t(columns.inflation)], decimalComma, number);
    if (ReadWhole(text, InflationRange, inflation, why)) return true;
    why.insert(0, std::string(InflationColumn) + ": ");
    return false;
}

}  // namespace pension::staff
