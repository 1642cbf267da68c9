#pragma once
// The printable report as PDF, for --format pdf.

#include <string>

namespace pension::cli {

// The PDF bytes of the printable report `html` (its Windows-1251 bytes) in
// `pdf`, through the renderer module beside the program or where it is
// installed. The module starts the GUI module on the offscreen platform on
// first use: no display is needed. On failure false, and why in `error`.
bool PrintReportPdf(const std::string& html, std::string& pdf, std::string& error);

}  // namespace pension::cli
