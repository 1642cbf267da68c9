#pragma once
// The projection as every front end shows it: the table's titles and cells, the
// chart's lines, the text that copying gives and the printable page. The window
// and the browser page render these and keep no title or format of their own.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/projection.h"

namespace pension::docs {

inline constexpr std::string_view ProjectionTitle = "Пенсия по годам";

// The table's columns: the age, then ProjectionMoneyColumns in their order.
inline constexpr int ProjectionColumnCount = 1 + int(ProjectionMoneyColumns.size());
inline constexpr std::array<std::string_view, ProjectionColumnCount> ProjectionColumnTitles{
    "Возраст, лет",
    "Зарплата, руб./мес.",
    "Взносы участника за год, руб.",
    "Взносы ЗХЛ за год, руб.",
    "Внесено участником, руб.",
    "Внесено ЗХЛ, руб.",
    "Резерв участника, руб.",
    "Резерв от ЗХЛ, руб.",
    "Переходит наследникам, руб.",
    "Пенсия за год, руб.",
};

// What marks the pension age's row for a reader who does not see its face.
inline constexpr std::string_view PensionAgeMark = "выход на пенсию";

// A cell as the table shows it: the age in years, amounts in whole roubles.
std::string ProjectionCell(const ProjectionRow& row, int column);

// The chart's lines by age, in the money of each year.
struct ProjectionLine {
    std::string_view name;
    double ProjectionRow::*money;
    std::string_view colour;  // "#rrggbb"
};
inline constexpr std::array<ProjectionLine, 3> ProjectionLines{{
    {"Резерв участника", &ProjectionRow::EmployeeReserve, "#1f77b4"},
    {"Резерв от ЗХЛ", &ProjectionRow::EmployerReserve, "#2ca02c"},
    {"Переходит наследникам", &ProjectionRow::ToHeirs, "#d62728"},
}};
inline constexpr std::string_view ProjectionAgeAxis = "Возраст, лет";
inline constexpr std::string_view ProjectionMoneyAxis = "Сумма, руб.";
// How a pointed-at point names its age.
inline constexpr std::string_view ProjectionPointAge = "Возраст";

// The table as tab-separated text: the titles, then a line a row, "\n" after each.
std::string ProjectionText(const std::vector<ProjectionRow>& rows);

// The printable page of a calculated projection (UTF-8, CR LF after every
// line): what it was calculated for, and the table with the pension age's row
// in bold.
std::string ProjectionReportText(const Projection& p);
// The same in Windows-1251, as the print preview and the shell read it.
std::string ProjectionReportBytes(const Projection& p);
inline constexpr const char* ProjectionReportFileName = "pyears.html";

}  // namespace pension::docs
