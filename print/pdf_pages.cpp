#include "print/pdf_pages.h"

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace pension::print {
namespace {

// The first of the warnings `pdf` collected, as the failure to report.
std::string FirstWarning(QPDF& pdf) {
    const std::vector<QPDFExc> warnings = pdf.getWarnings();
    return warnings.empty() ? std::string("a warning") : warnings.front().what();
}

}  // namespace

bool CutPdfPages(std::string_view pdf, std::vector<std::string>& pages, std::string& error) {
    pages.clear();
    try {
        QPDF whole;
        // A damaged PDF is a fault of the renderer's: refused, not repaired by a guess.
        whole.setAttemptRecovery(false);
        whole.setSuppressWarnings(true);
        whole.processMemoryFile("the statements' PDF", pdf.data(), pdf.size());
        QPDFObjectHandle info = whole.getTrailer().getKey("/Info");
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(whole).getAllPages()) {
            QPDF one;
            one.emptyPDF();
            QPDFPageDocumentHelper(one).addPage(page, false);
            if (info.isDictionary())
                one.getTrailer().replaceKey(
                    "/Info", info.isIndirect() ? one.copyForeignObject(info) : info.shallowCopy());
            std::string bytes;
            Pl_String sink("page", nullptr, bytes);
            QPDFWriter writer(one);
            writer.setOutputPipeline(&sink);
            // The renderer's streams are compressed already: copied byte for byte.
            writer.setDecodeLevel(qpdf_dl_none);
            writer.setCompressStreams(false);
            // The same statement, the same bytes.
            writer.setDeterministicID(true);
            // The version the renderer wrote, not the lower one of an empty PDF.
            writer.setMinimumPDFVersion(whole.getPDFVersion());
            writer.write();
            // Stream data is read from the whole as it is written.
            if (whole.anyWarnings()) throw std::runtime_error(FirstWarning(whole));
            if (one.anyWarnings()) throw std::runtime_error(FirstWarning(one));
            pages.push_back(std::move(bytes));
        }
        if (whole.anyWarnings()) throw std::runtime_error(FirstWarning(whole));
        return true;
    } catch (const std::exception& e) {
        pages.clear();
        error = std::string("cannot cut the PDF into pages: ") + e.what();
        return false;
    }
}

}  // namespace pension::print
