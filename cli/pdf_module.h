#pragma once
// The one entry point of the PDF renderer, a module pension-calc loads only for
// --format pdf, so that its other modes start without the GUI libraries.

#include <cstddef>

#include "pension/version.h"

extern "C" {

// Receives the PDF, possibly in several pieces.
typedef void PensionPdfSink(void* context, const char* bytes, std::size_t size);

// Lays out the printable report `html` (its Windows-1251 bytes) as PDF and
// passes it to `sink`. Returns nullptr, or why it failed (valid until the next call).
const char* pension_calc_report_pdf(const char* html, std::size_t size, PensionPdfSink* sink,
                                    void* context);
}

// The name looked up in the module.
inline constexpr const char* PensionPdfEntryPoint = "pension_calc_report_pdf";
// What the module says it is (docs::ModuleInterfaceSymbol): the entry above, of this build.
inline constexpr const char* PensionPdfInterface = "pension_calc_report_pdf/1 " PENSION_VERSION;
