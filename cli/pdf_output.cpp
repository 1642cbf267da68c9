#include "cli/pdf_output.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "cli/pdf_module.h"

namespace pension::cli {
namespace {

// The folder of the running program, from the kernel: neither argv[0], the
// current directory nor the environment, which a user could point at a
// library of their own. Empty when it cannot be read.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || size_t(n) >= sizeof path) return {};
    std::string folder(path, size_t(n));
    return folder.substr(0, folder.rfind('/'));
}

// The renderer's entry point; the module stays loaded until the process ends,
// as the GUI module it starts does.
using EntryPoint = decltype(&pension_calc_report_pdf);

EntryPoint LoadRenderer(std::string& error) {
    // Beside the program (a build tree, or a copy of both), else where it is installed.
    const std::string folder = ProgramFolder();
    std::string path = folder + "/" PENSION_PDF_MODULE_NAME;
    if (folder.empty() || ::access(path.c_str(), F_OK) != 0)
        path = PENSION_PDF_MODULE_DIR "/" PENSION_PDF_MODULE_NAME;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? ::dlsym(module, PensionPdfEntryPoint) : nullptr;
    if (!entry) {
        const char* why = ::dlerror();
        error = std::string("cannot load the PDF renderer: ") + (why ? why : path.c_str());
        if (module) ::dlclose(module);
        return nullptr;
    }
    return reinterpret_cast<EntryPoint>(entry);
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
