#pragma once
// A PDF of many pages cut into one PDF per page, so that the fonts of many
// statements are subset and embedded once, in one document, yet each
// statement is a file of its own.

#include <string>
#include <string_view>
#include <vector>

namespace pension::print {

// Cuts `pdf` into `pages`: for each page a whole PDF of that page alone, with
// what it uses and the document's information (its title) copied, its streams
// as they are. The input is the renderer's own: anything the PDF library has
// to repair or warn about is refused, with false and why in `error`.
bool CutPdfPages(std::string_view pdf, std::vector<std::string>& pages, std::string& error);

}  // namespace pension::print
