/*
 * Keeps table rows in flat arrays: texts and format codes go into one shared string, a cell stores
 * offsets into it, and a row is the index where its cells end. Offsets, unlike pointers, stay
 * valid while that string grows. Result values and their header names are added from the same
 * column tables in the same order, so they line up; ending the row is left to the caller.
 */
#include "staff/cells.h"

#include <cctype>

namespace pension::staff {

void CellRows::Clear() {
    cells_.clear();
    ends_.clear();
    text_.clear();
}

void CellRows::Add(const Cell& c) {
    const std::uint32_t text = Keep(c.text);
    // The stored size of a format code has 16 bits, so a longer code is cut before it is kept.
    const std::string_view code = c.format.substr(0, 0xFFFF);
    const std::uint32_t format = Keep(code);
    cells_.push_back({c.number, text, std::uint32_t(c.text.size()), format,
                      std::uint16_t(code.size()), c.type, c.style});
}

void CellRows::SetText(std::size_t row, std::size_t column, std::string_view text) {
    Stored& s = cells_[Begin(row) + column];
    s = {0, Keep(text), std::uint32_t(text.size()), 0, 0, CellType::Text, CellStyle::Plain};
}

void AddResultCells(CellRows& rows, const docs::ResultValues& v, bool today) {
    auto add = [&](const docs::ResultColumn& c) {
        if (c.kind == docs::ResultKind::Outcome) return rows.AddText(docs::OutcomeName(v.outcome));
        if (docs::HasValue(c, v)) rows.AddNumber(c.read(v), StyleOf(c.kind));
        else rows.AddEmpty();
    };
    for (const docs::ResultColumn& c : docs::ResultColumns) add(c);
    if (today)
        for (const docs::ResultColumn& c : docs::TodayColumns) add(c);
}

void AddResultNames(CellRows& rows, bool today) {
    for (const docs::ResultColumn& c : docs::ResultColumns) rows.AddText(c.name);
    if (today)
        for (const docs::ResultColumn& c : docs::TodayColumns) rows.AddText(c.name);
}

bool IsPlainNumber(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t n = digits();
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        n += digits();
    }
    // At least one digit is needed on either side of the mark: "5." and ",5" pass, "-" and "." do
    // not.
    if (n == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

// "-12,5" is a plain number and passes; "-5+2" stops at the second sign and counts as a formula.
bool LooksLikeFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
           !IsPlainNumber(text);
}

}  // namespace pension::staff
