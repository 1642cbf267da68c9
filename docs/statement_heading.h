#pragma once
// The lines above the printable report on a statement, which is handed to one
// person: whose it is and when it was calculated.

#include <ctime>
#include <optional>
#include <string>

namespace pension::docs {

struct StatementHeading {
    std::string name;                   // UTF-8, as the staff list has it
    std::optional<std::string> number;  // the staff number, when a column gives it
    std::string date;                   // DD.MM.YYYY
};

// The day of `when` in local time as DD.MM.YYYY.
std::string CalculationDate(std::time_t when);

// `report`, the printable report's Windows-1251 bytes, with the heading's
// lines put at the start of its body. A character the code page lacks is
// written as an HTML character reference; markup in the values is shown as
// text; a value is cut to a line's length, so that a statement stays one page.
std::string WithStatementHeading(const std::string& report, const StatementHeading& heading);

}  // namespace pension::docs
