/*
 * Turns the header of a staff list into field indexes, and each row into calculation inputs
 * through those indexes. ReadHeader matches the names and fills BatchColumns; ReadRow then picks,
 * rewords and resolves the fields. ReadRow does not check the indexes against the row, so it needs
 * columns from a successful ReadHeader and a row of `columns.count` fields. Both report the first
 * problem they meet in `why`.
 */
#include "staff/batch_columns.h"

#include <algorithm>

#include "staff/input_words.h"

namespace pension::staff {
namespace {

// A header name as it is matched: without the blanks around it, in lower case.
std::string Matched(std::string_view name) {
    // The size in bytes of the blank at one end, or 0 when there is none. A no-break space takes
    // two bytes in UTF-8 and has to go as a whole, or half a character would stay behind.
    auto blank = [](std::string_view s, bool atEnd) -> std::size_t {
        if (s.empty()) return 0;
        const char c = atEnd ? s.back() : s.front();
        if (c == ' ' || c == '\t') return 1;
        const std::string_view nbsp = "\u00A0";
        return (atEnd ? s.ends_with(nbsp) : s.starts_with(nbsp)) ? nbsp.size() : 0;
    };
    for (std::size_t n; (n = blank(name, false)) != 0;) name.remove_prefix(n);
    for (std::size_t n; (n = blank(name, true)) != 0;) name.remove_suffix(n);
    return Folded(name);
}

// Keeps the order of `names`, so an index found in the result is also the index of the field in a
// row.
std::vector<std::string> MatchedAll(const std::vector<std::string_view>& names) {
    std::vector<std::string> matched;
    matched.reserve(names.size());
    for (std::string_view name : names) matched.push_back(Matched(name));
    return matched;
}

// The one field of `names` called `name`: its index, -1 when there is none,
// -2 when there are several.
template <class Name>
int Find(const std::vector<Name>& names, std::string_view name) {
    // For age, rate, age and the name age, `found` goes from -1 to 0 and then to -2. A third match
    // leaves it at -2, since only -1 is replaced by an index.
    int found = -1;
    for (std::size_t at = 0; at < names.size(); ++at)
        if (names[at] == name) found = found == -1 ? int(at) : -2;
    return found;
}

// The letters and digits of a matched name: "pension age" and "pension_age" alike.
std::string Skeleton(std::string_view matched) {
    // Bytes from 0x80 up are kept, so that letters outside ASCII count. Capitals need no test, as
    // the name is in lower case by now.
    std::string s;
    for (const char c : matched)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80)
            s += c;
    return s;
}

// The fewest insertions, deletions and replacements of bytes that turn `a` into `b`. One row of
// the usual table is enough: after round i, row[j] is the distance between the first i bytes of
// `a` and the first j of `b`. A letter of two bytes can count as two changes.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The header's names that look like a slip for `column`: the same letters and
// digits, or one or two of them off; none that is an input column itself.
std::string NearMisses(const std::vector<std::string_view>& names,
                       const std::vector<std::string>& matched, std::string_view column) {
    const std::string wanted = Skeleton(column);
    // Short names get less room, or unrelated ones would be offered. For rate, with four letters,
    // rat is one change away and is listed; rank is two away and is not.
    const std::size_t slack = wanted.size() > 4 ? 2 : 1;
    std::string list;
    for (std::size_t at = 0; at < names.size(); ++at) {
        const std::string skeleton = Skeleton(matched[at]);
        const bool input = std::any_of(std::begin(InputColumns), std::end(InputColumns),
                                       [&](const docs::InputColumn& c) { return matched[at] == c.column; });
        // A name without letters or digits, such as #, is passed over, as it would be close to any
        // very short column.
        if (input || skeleton.empty() || EditDistance(skeleton, wanted) > slack) continue;
        list += (list.empty() ? "" : ", ") + ("\"" + Printable(names[at], 30) + "\"");
    }
    return list.empty() ? list : " (near it: " + list + ")";
}

}  // namespace

const std::string& HeaderNeeds() {
    static const std::string needs = [] {
        std::string s = "expected a header with the columns ";
        for (const docs::InputColumn& c : InputColumns) s.append(c.column).append(",");
        // The loop leaves a comma at the end, so "age,rate," becomes "age,rate " before the rest
        // is added.
        s.back() = ' ';
        return s + "(in any order, among any others)";
    }();
    return needs;
}

int InputColumnsAmong(const std::vector<std::string_view>& names) {
    const std::vector<std::string> matched = MatchedAll(names);
    int found = 0;
    // A column given twice yields -2 and still counts as one found.
    for (const docs::InputColumn& c : InputColumns) found += Find(matched, c.column) != -1;
    return found;
}

bool ReadHeader(const std::vector<std::string_view>& names,
                const std::optional<std::string>& nameColumn, BatchColumns& columns,
                std::string& why, const std::optional<std::string>& numberColumn) {
    columns.count = names.size();
    const std::vector<std::string> matched = MatchedAll(names);
    // The inflation column may be absent, which leaves -1; only a repeated one is refused.
    columns.inflation = Find(matched, InflationColumn);
    if (columns.inflation == -2) {
        why = "the column \"" + std::string(InflationColumn) + "\" is given twice";
        return false;
    }
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        const docs::InputColumn& c = InputColumns[i];
        columns.input[i] = Find(matched, c.column);
        if (columns.input[i] == -2) {
            why = std::string("the column \"") + c.column + "\" is given twice";
            return false;
        }
        // Each input column must be in the header, even one whose empty field stands for a
        // default.
        if (columns.input[i] == -1) {
            why = std::string("no column \"") + c.column + "\"" + NearMisses(names, matched, c.column) +
                  ", " + HeaderNeeds();
            return false;
        }
    }
    // The user's own column is named as the header writes it.
    auto own = [&](const std::optional<std::string>& column, const char* option, int& at) {
        // Without the option the index is -1 and that is no error; with it, the name has to match
        // exactly one field.
        at = column ? Find(names, *column) : -1;
        if (!column || at >= 0) return true;
        why = std::string(option) + ": " + (at == -1 ? "no column \"" : "the column \"") +
              Printable(*column) + (at == -1 ? "\"" : "\" is given twice");
        return false;
    };
    return own(nameColumn, "--name-column", columns.name) &&
           own(numberColumn, "--number-column", columns.number);
}

bool ReadRow(const std::vector<std::string_view>& f, const BatchColumns& columns,
             bool decimalComma, CalcInputs& in, int& inflation, std::string& why,
             InputField* badField) {
    InputTexts texts;
    // One string per column, alive until the function returns, so that a reworded field stays in
    // place while ResolveInputs reads the texts.
    std::array<std::string, InputColumnCount> held;  // the fields reworded
    for (std::size_t i = 0; i < InputColumnCount; ++i) {
        const docs::InputColumn& c = InputColumns[i];
        const int at = columns.input[i];
        // An empty field is left out only where the column allows a default; elsewhere it is
        // passed on for ResolveInputs to judge. A field of blanks does not count as empty here.
        if (at < 0 || (c.emptyIsDefault && f[std::size_t(at)].empty())) continue;
        texts[c.field] = InputWord(c.field, f[std::size_t(at)], decimalComma, held[i]);
    }
    InputError error;
    if (!ResolveInputs(texts, in, error)) {
        why = Declared(error.field).column + (": " + error.why);
        if (badField) *badField = error.field;
        return false;
    }
    // Set before the early return, so a row with no inflation column or an empty field still gets
    // a value.
    inflation = StartInflationPercent;
    if (columns.inflation < 0 || f[std::size_t(columns.inflation)].empty()) return true;
    std::string number;
    const std::string_view text =
        InputWord(InputField::Inflation, f[std::size_t(columns.inflation)], decimalComma, number);
    if (ReadWhole(text, InflationRange, inflation, why)) return true;
    // ReadWhole gives only the reason, so the column's name is put in front. By now `in` has been
    // filled, but the row as a whole has failed.
    why.insert(0, std::string(InflationColumn) + ": ");
    if (badField) *badField = InputField::Inflation;
    return false;
}

}  // namespace pension::staff
