#pragma once
// A PDF of many pages cut into one PDF per page, so that the fonts of many
// statements are subset and embedded once, in one document, yet each
// statement is a file of its own.

#include <string>
#include <string_view>
#include <vector>

namespace pension::cli {

// Splits `pdf`, as the renderer writes it (a classic cross-reference table and
// one flat page tree), into `pages`: for each page a whole PDF holding the
// document's Info, a catalog and page tree of that page alone, and every object
// the page uses, renumbered; stream bytes are copied as they are. On a PDF not
// of that shape, false and why in `error`.
bool SplitPdfPages(std::string_view pdf, std::vector<std::string>& pages, std::string& error);

}  // namespace pension::cli
