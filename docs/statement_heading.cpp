/*
 * Puts a short block of HTML lines into a finished report. WithStatementHeading builds the block
 * in Windows-1251, passing each value through Shown, which escapes and shortens it, and inserts it
 * into a copy of the report. CalculationDate makes the date text separately, and the caller passes
 * it in as part of the heading.
 */
#include "docs/statement_heading.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "engine/utf8_character.h"
#include "system/windows1251.h"

namespace pension::docs {
namespace {

// About what a line of the page holds in the report's font after its label.
constexpr std::size_t MaxShownCharacters = 60;

// `value` as the report's HTML bytes.
std::string Shown(std::string_view value) {
    std::string out;
    std::size_t shown = 0;
    while (!value.empty()) {
        char32_t cp = 0;
        std::size_t n = Utf8Character(value, cp);
        // One bad byte is consumed at a time, so the loop always advances and the text after it is
        // still read.
        if (n == 0) {  // not UTF-8: a replacement character
            cp = 0xFFFD;
            n = 1;
        }
        const std::string_view ch = value.substr(0, n);
        value.remove_prefix(n);
        // Characters are counted before escaping, so "&amp;" counts as one. A value of exactly 60
        // keeps its end; the 61st character is replaced by the ellipsis.
        if (++shown > MaxShownCharacters) {
            out += "&#8230;";
            break;
        }
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) out += ' ';
        else if (cp == '&') out += "&amp;";
        else if (cp == '<') out += "&lt;";
        else if (cp == '>') out += "&gt;";
        else if (cp < 0x80) out += char(cp);
        else {
            try {
                out += system::ToWindows1251(ch);
            } catch (const std::runtime_error&) {
                out += "&#" + std::to_string(std::uint32_t(cp)) + ";";
            }
        }
    }
    return out;
}

}  // namespace

std::string CalculationDate(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char buf[40];
    // tm counts months from 0 and years from 1900: 4, 0, 127 gives 04.01.2027.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return buf;
}

std::string WithStatementHeading(const std::string& report, const StatementHeading& heading) {
    // Only the labels are converted here, because Shown already returns page bytes.
    std::string lines = system::ToWindows1251("<p>Сотрудник: <b>") + Shown(heading.name) + "</b>";
    if (heading.number)
        lines += system::ToWindows1251("<br>Табельный номер: ") + Shown(*heading.number);
    lines += system::ToWindows1251("<br>Дата расчета: ") + Shown(heading.date) + "</p>\r\n";
    constexpr std::string_view Body = "<body>";
    std::string out = report;
    const std::size_t at = out.find(Body);
    // Without an exact "<body>" the lines go before the whole report.
    out.insert(at == std::string::npos ? 0 : at + Body.size(), lines);
    return out;
}

}  // namespace pension::docs
