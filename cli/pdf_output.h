#pragma once
// The printable report as PDF, for --format pdf.

#include <string>

namespace pension::cli {

// The PDF bytes of the printable report `html` (its Windows-1251 bytes). Starts
// the GUI module on the offscreen platform on first use: no display is needed.
std::string PrintReportPdf(const std::string& html);

}  // namespace pension::cli
