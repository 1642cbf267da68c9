#pragma once
// The printable report as PDF, for --format pdf and statements.

#include <ostream>
#include <string>
#include <vector>

extern "C" typedef struct PensionPdfPages PensionPdfPages;

namespace pension::print {

// Loads the renderer module beside the program or where it is installed, and
// starts the GUI module in it on the offscreen platform: no display is needed.
// Call it on the main thread before any of the below; it does its work once.
// On failure false, and why in `error`.
bool StartPdfRenderer(std::string& error);

// The PDF bytes of the printable report `html` (its Windows-1251 bytes) in
// `pdf`. Threads may call it at once. On failure false, and why in `error`.
bool PrintReportPdf(const std::string& html, std::string& pdf, std::string& error);

// The PDF bytes of the reports `html` one after another, each from a new page,
// as one document in `pdf`: its fonts are subset and embedded once for all of
// them. Threads may call it at once. On failure false, and why in `error`.
bool PrintReportsPdf(const std::vector<const std::string*>& html, std::string& pdf,
                     std::string& error);

// `pdf`, a PDF PrintReportsPdf made, cut into a PDF per page in `pages`, each
// with the document's title. Threads may call it at once. On failure false,
// no pages, and why in `error`.
bool SplitPdfPages(const std::string& pdf, std::vector<std::string>& pages, std::string& error);

// Reports one after another in one PDF written to `out` as pages are
// finished, each as PrintReportPdf lays it out. Used on one thread.
class ReportPages {
public:
    explicit ReportPages(std::ostream& out) : out_(out) {}
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    bool Add(const std::string& html, std::string& error);
    // Writes the rest of the PDF; nothing when no report was added.
    bool Finish(std::string& error);

private:
    std::ostream& out_;
    PensionPdfPages* pages_ = nullptr;
};

}  // namespace pension::print
