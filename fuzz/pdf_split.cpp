// The page splitter on any bytes: it refuses them, or each page it gives
// splits again into itself, and a reader (qpdf) finds in a page no more amiss
// than in the whole: a page of a PDF it opens opens, with one page, and
// without a warning when the whole gives none.

#include <cstdint>
#include <string>
#include <vector>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "cli/pdf_split.h"
#include "fuzz/check.h"

namespace {

struct Reading {
    bool opened = false;  // a reader opens it, with the pages expected
    std::string complaint;  // why not, or its first warning
};

// What a reader makes of `pdf`.
Reading Read(std::string_view pdf, std::size_t pages) {
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("pdf", pdf.data(), pdf.size());
        if (QPDFPageDocumentHelper(q).getAllPages().size() != pages) return {false, "other pages"};
        // Every object read, as a rewrite reads them; streams copied, not decoded.
        Pl_Discard discard;
        QPDFWriter w(q);
        w.setOutputPipeline(&discard);
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
        return {true, q.anyWarnings() ? q.getWarnings().front().what() : ""};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pdf(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pages;
    std::string error;
    if (!pension::cli::SplitPdfPages(pdf, pages, error)) {
        pension::fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    pension::fuzz::Check(!pages.empty(), "a PDF split has pages");
    // Objects are copied as they are, so a page may carry what is amiss in the whole.
    const Reading whole = Read(pdf, pages.size());
    for (const std::string& page : pages) {
        const Reading one = Read(page, 1);
        pension::fuzz::Check(one.opened || !whole.opened, "a reader opens each page: " + one.complaint);
        pension::fuzz::Check(!whole.opened || !whole.complaint.empty() || one.complaint.empty(),
                             "a page of a sound PDF is sound: " + one.complaint);
        std::vector<std::string> again;
        pension::fuzz::Check(pension::cli::SplitPdfPages(page, again, error) && again.size() == 1 &&
                                 again[0] == page,
                             "a page splits into itself");
    }
    return 0;
}
