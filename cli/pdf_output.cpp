#include "cli/pdf_output.h"

#include "cli/pdf_module.h"
#include "docs/module_loader.h"

namespace pension::cli {
namespace {

// The renderer's entry point; the module stays loaded until the process ends,
// as the GUI module it starts does.
using EntryPoint = decltype(&pension_calc_report_pdf);

EntryPoint LoadRenderer(std::string& error) {
    // Beside the program (a build tree, or a copy of both), else where it is installed.
    const auto m = docs::LoadModule({docs::ProgramFolder(), PENSION_PDF_MODULE_DIR},
                                    PENSION_PDF_MODULE_NAME, PensionPdfEntryPoint,
                                    PensionPdfInterface);
    if (!m.entry) {
        error = "cannot load the PDF renderer: " +
                (m.path.empty() ? PENSION_PDF_MODULE_DIR "/" PENSION_PDF_MODULE_NAME
                                  ": no such file"
                                : m.why);
        return nullptr;
    }
    return reinterpret_cast<EntryPoint>(m.entry);
}

}  // namespace

bool PrintReportPdf(const std::string& html, std::string& pdf, std::string& error) {
    static std::string loadError;
    static const EntryPoint render = LoadRenderer(loadError);
    if (!render) {
        error = loadError;
        return false;
    }
    pdf.clear();
    const auto append = [](void* context, const char* bytes, size_t size) {
        static_cast<std::string*>(context)->append(bytes, size);
    };
    if (const char* why = render(html.data(), html.size(), append, &pdf)) {
        error = std::string("cannot lay out the report: ") + why;
        return false;
    }
    return true;
}

}  // namespace pension::cli
