#pragma once
// The entry point of the PDF renderer, a module pension-calc loads only for
// PDF output, so that its other modes start without the GUI and PDF libraries.

#include <cstddef>

#include "pension/version.h"

extern "C" {

// Receives the PDF, possibly in several pieces.
typedef void PensionPdfSink(void* context, const char* bytes, std::size_t size);

// One PDF of many reports, each from a new page.
typedef struct PensionPdfPages PensionPdfPages;

// What the module offers. Each function returns nullptr, or why it failed
// (valid until the thread's next call), unless said otherwise.
struct PensionPdfRenderer {
    // Starts the GUI module; on the program's main thread, before anything else.
    const char* (*start)();
    // Lays out the printable report `html` (its Windows-1251 bytes) as PDF and
    // passes it to `sink`. Threads may call it at once.
    const char* (*report)(const char* html, std::size_t size, PensionPdfSink* sink,
                          void* context);
    // A document of many reports passed to `sink` as its pages are finished,
    // used on one thread at a time; null on failure. `end` finishes and frees it.
    PensionPdfPages* (*begin)(PensionPdfSink* sink, void* context);
    const char* (*add)(PensionPdfPages* pages, const char* html, std::size_t size);
    const char* (*end)(PensionPdfPages* pages);
    // Cuts the PDF `pdf` into a PDF per page, passed to `sink` one whole page
    // a call, in order; on failure none. Needs no start. Threads may call it at once.
    const char* (*split)(const char* pdf, std::size_t size, PensionPdfSink* sink, void* context);
};
}

// The name looked up in the module: a PensionPdfRenderer.
inline constexpr const char* PensionPdfEntryPoint = "pension_calc_pdf_renderer";
// What the module says it is (system::ModuleInterfaceSymbol): the entry above, of this build.
inline constexpr const char* PensionPdfInterface = "pension_calc_pdf_renderer/3 " PENSION_VERSION;
