/*
 * Lays out a text table in two passes, first finding the widest cell of each column, then padding
 * the cells to it.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "staff/characters.h"

namespace pension::cli {

std::string TextTable(const TextRows& rows) {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::vector<std::size_t> widths(columns);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], staff::Characters(row[c]));
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Both passes measure with staff::Characters, so this difference cannot fall below
            // zero.
            const std::string pad(widths[c] - staff::Characters(row[c]), ' ');
            if (c) line += "  ";
            // Comparing addresses picks out the title row even when a later row has equal cells.
            line += c == 0 || &row == &rows[0] ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text.append(line).append(1, '\n');
    }
    return text;
}

}  // namespace pension::cli
