/*
 * Renders a calculated projection in two forms: tab-separated text for copying and an HTML page
 * for printing. Both take their titles from ProjectionColumnTitles and their values from
 * ProjectionCell, so a change of format there reaches both. ProjectionReportBytes is the HTML page
 * converted to Windows-1251.
 */
#include "docs/projection_table.h"

#include "docs/number_format.h"
#include "engine/inputs.h"
#include "system/windows1251.h"

namespace pension::docs {

// Column 0 is the age, so money columns are shifted by one: column 3 reads
// ProjectionMoneyColumns[2]. The index is not checked and must be from 0 to ProjectionColumnCount
// - 1.
std::string ProjectionCell(const ProjectionRow& row, int column) {
    if (column == 0) return FormatInt(row.Age);
    return FormatFixed(row.*ProjectionMoneyColumns[std::size_t(column - 1)].money, 0);
}

std::string ProjectionText(const std::vector<ProjectionRow>& rows) {
    std::string text;
    // Takes a function from column number to text, so the title line and the data lines share one
    // layout. The tab goes before each cell but the first, which leaves none at the end of a line.
    auto line = [&text](auto cell) {
        for (int c = 0; c < ProjectionColumnCount; ++c) {
            if (c) text += '\t';
            text += cell(c);
        }
        text += '\n';
    };
    line([](int c) { return std::string(ProjectionColumnTitles[std::size_t(c)]); });
    for (const ProjectionRow& row : rows) line([&row](int c) { return ProjectionCell(row, c); });
    return text;
}

std::string ProjectionReportText(const Projection& p) {
    const TCalcRecord& r = p.Record;
    std::string text;
    auto add = [&text](std::string_view line) {
        text += line;
        text += "\r\n";
    };
    const std::string title(ProjectionTitle);
    add("<html><head><title>" + title + "</title></head><body style=\"font-size: 10pt\">");
    add("<h3 align=center>" + title + "</h3>");
    // The variant is used directly as an index, so the record must hold one that lies within
    // VariantNames.
    add("<p>Вариант пенсионной схемы: " + std::string(VariantNames[std::size_t(r.Variant)]) +
        ". Возраст вступления: " + FormatInt(r.Age) + ", прекращения уплаты взносов: " +
        FormatInt(r.StopAge) + ", выхода на пенсию: " + FormatInt(r.PensionAge) +
        ". Суммы в рублях каждого года.</p>");
    add("<table border=1 cellspacing=0 cellpadding=3 align=center width=\"100%\">");
    // The titles in a smaller face, so that no word of them breaks; a header
    // row repeated on every page.
    std::string head = "<thead><tr align=center>";
    // Widths in percent of the page: "наследникам," is the longest word.
    constexpr int widths[ProjectionColumnCount] = {8, 10, 10, 10, 10, 10, 10, 10, 12, 10};
    for (int c = 0; c < ProjectionColumnCount; ++c)
        head += "<th width=\"" + FormatInt(widths[c]) + "%\" style=\"font-size: 8pt\">" +
                std::string(ProjectionColumnTitles[std::size_t(c)]) + "</th>";
    add(head + "</tr></thead>");
    for (const ProjectionRow& row : p.Rows) {
        // Bold goes to the row whose age equals the record's pension age, which the note under the
        // table explains.
        const bool pension = row.Age == r.PensionAge;
        std::string line = "<tr align=right>";
        for (int c = 0; c < ProjectionColumnCount; ++c) {
            const std::string cell = ProjectionCell(row, c);
            line += pension ? "<td><b>" + cell + "</b></td>" : "<td>" + cell + "</td>";
        }
        add(line + "</tr>");
    }
    add("</table>");
    add("<p>Строка, выделенная жирным, — возраст выхода на пенсию. Резерв до выхода на пенсию — "
        "накопленные взносы с доходом, после — стоимость оставшихся выплат пенсии.</p>");
    add("</body></html>");
    return text;
}

// Text added to the page must keep to characters that Windows-1251 has; the dashes in the note are
// among them.
std::string ProjectionReportBytes(const Projection& p) {
    return system::ToWindows1251(ProjectionReportText(p));
}

}  // namespace pension::docs
