/*
 * Puts the renderer module's C function table behind C++ functions that use strings and streams.
 * The module is loaded and started once, on first use, and that result, good or bad, serves all
 * later calls. The calls that make or cut a PDF pass the module a callback and a context pointer,
 * through which the bytes come back, and turn its C error text into the caller's `error`.
 */
#include "print/pdf_output.h"

#include <utility>

#include "print/pdf_module.h"
#include "system/module_loader.h"

namespace pension::print {
namespace {

// The renderer; the module stays loaded until the process ends, as the GUI
// module it starts does.
struct Renderer {
    const PensionPdfRenderer* entry = nullptr;  // null when it could not be loaded or started
    std::string error;
};

Renderer LoadRenderer() {
    Renderer r;
    // Beside the program (a build tree, or a copy of both), else where it is installed.
    const auto m = system::LoadModule({system::ProgramFolder(), PENSION_PDF_MODULE_DIR},
                                    PENSION_PDF_MODULE_NAME, PensionPdfEntryPoint,
                                    PensionPdfInterface);
    if (!m.entry) {
        r.error = "cannot load the PDF renderer: " +
                  (m.path.empty() ? PENSION_PDF_MODULE_DIR "/" PENSION_PDF_MODULE_NAME
                                    ": no such file"
                                  : m.why);
        return r;
    }
    const auto* entry = static_cast<const PensionPdfRenderer*>(m.entry);
    // A null answer means success. The entry is set only then, so a renderer with an entry is one
    // that has started.
    if (const char* why = entry->start()) r.error = std::string("cannot start the PDF renderer: ") + why;
    else r.entry = entry;
    return r;
}

// The language lets one thread build the static while others wait. A failure is kept too, so
// loading is not tried again.
const Renderer& TheRenderer() {
    static const Renderer renderer = LoadRenderer();
    return renderer;
}

void AppendTo(void* context, const char* bytes, size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
}

void WriteTo(void* context, const char* bytes, size_t size) {
    static_cast<std::ostream*>(context)->write(bytes, std::streamsize(size));
}

// On success `error` is left as it was; the module's text is copied, since it lasts only until the
// thread's next call.
bool LaidOut(const char* why, std::string& error) {
    if (!why) return true;
    error = std::string("cannot lay out the report: ") + why;
    return false;
}

}  // namespace

bool StartPdfRenderer(std::string& error) {
    error = TheRenderer().error;
    return TheRenderer().entry != nullptr;
}

bool PrintReportPdf(const std::string& html, std::string& pdf, std::string& error) {
    if (!StartPdfRenderer(error)) return false;
    // AppendTo adds to what is there, so old contents would end up in front of the new PDF.
    pdf.clear();
    return LaidOut(TheRenderer().entry->report(html.data(), html.size(), &AppendTo, &pdf), error);
}

bool PrintReportsPdf(const std::vector<const std::string*>& html, std::string& pdf,
                     std::string& error) {
    if (!StartPdfRenderer(error)) return false;
    pdf.clear();
    const PensionPdfRenderer& r = *TheRenderer().entry;
    PensionPdfPages* pages = r.begin(&AppendTo, &pdf);
    // A null from begin carries no reason, hence the fixed text.
    if (!pages) return LaidOut("cannot begin the document", error);
    for (const std::string* h : html) {
        if (const char* why = r.add(pages, h->data(), h->size())) {
            // The reason must be copied before end, which is the thread's next call and may
            // overwrite it. The end call is still needed to free the document.
            error = std::string("cannot lay out the report: ") + why;
            r.end(pages);
            return false;
        }
    }
    return LaidOut(r.end(pages), error);
}

bool SplitPdfPages(const std::string& pdf, std::vector<std::string>& pages, std::string& error) {
    pages.clear();
    if (!StartPdfRenderer(error)) return false;
    // The callback gets one whole page a call, so each call makes one element.
    const char* why = TheRenderer().entry->split(
        pdf.data(), pdf.size(),
        [](void* context, const char* bytes, size_t size) {
            static_cast<std::vector<std::string>*>(context)->emplace_back(bytes, size);
        },
        &pages);
    if (!why) return true;
    pages.clear();
    // No prefix here: the message of CutPdfPages already says what could not be done.
    error = why;
    return false;
}

// Covers a document never finished. Ending it still writes to the stream, which must therefore
// outlive this object.
ReportPages::~ReportPages() {
    if (pages_) TheRenderer().entry->end(pages_);
}

bool ReportPages::Add(const std::string& html, std::string& error) {
    if (!StartPdfRenderer(error)) return false;
    if (!pages_) pages_ = TheRenderer().entry->begin(&WriteTo, &out_);
    if (!pages_) return LaidOut("cannot begin the document", error);
    return LaidOut(TheRenderer().entry->add(pages_, html.data(), html.size()), error);
}

bool ReportPages::Finish(std::string& error) {
    if (!pages_) return true;
    // The pointer is cleared before end frees the document, so that the destructor does not end it
    // again, even when end reports a failure.
    return LaidOut(TheRenderer().entry->end(std::exchange(pages_, nullptr)), error);
}

}  // namespace pension::print
