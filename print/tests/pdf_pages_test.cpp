/*
 * Checks the page cutter on PDFs from two sources: reports laid out in memory by the PDF writer,
 * and small files from the PENSION_PDFS folder. Read parses a PDF with qpdf, so that a cut page
 * can be compared with the same page of the whole. The damaged inputs must give false, an empty
 * list and a message with the known prefix.
 */
#include "print/pdf_pages.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QBuffer>
#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "print/paged_report.h"

namespace pension::print {
namespace {

std::string Html(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body><p>" + body + "</p></body></html>";
}

// Each report of `html` a page of one PDF, as the statements are laid out.
std::string Pages(const std::vector<std::string>& html) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        // The writer's destructor finishes the PDF, so this scope has to close before the buffer
        // is read.
        ReportPdfWriter writer(out);
        for (const std::string& h : html) writer.Add(QByteArray::fromStdString(h));
    }
    return out.data().toStdString();
}

// A parsed PDF and its pages. qpdf reads from the given bytes as it needs them, without a copy, so
// the string must outlive this object.
struct Read {
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
    explicit Read(const std::string& bytes) {
        // This only keeps warnings from being printed; they are still collected, and anyWarnings
        // sees them.
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("page", bytes.data(), bytes.size());
        pages = QPDFPageDocumentHelper(pdf).getAllPages();
    }
    std::string Title() { return pdf.getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(); }
    // The page's drawing, as its stream holds it (compressed).
    std::string Contents(std::size_t page) {
        const auto data = pages.at(page).getObjectHandle().getKey("/Contents").getRawStreamData();
        return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
    }
};

TEST(CutPdfPages, EachPageAloneInOrderWithTheTitleAndItsStreamsAsTheyWere) {
    // One report runs over two pages.
    std::string longBody;
    for (int i = 0; i < 120; ++i) longBody += "line " + std::to_string(i) + "<br>";
    const std::string whole =
        Pages({Html("Report", "first"), Html("Other", "second"), Html("Third", longBody)});
    Read original(whole);
    // Three reports make three pages if none runs over, so a fourth shows that the long one did.
    ASSERT_GT(original.pages.size(), 3u);

    // The old entry must vanish: results replace the list and are not added to it.
    std::vector<std::string> pages{"stale"};
    std::string error;
    ASSERT_TRUE(CutPdfPages(whole, pages, error)) << error;
    ASSERT_EQ(pages.size(), original.pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        Read page(pages[i]);
        EXPECT_FALSE(page.pdf.anyWarnings());
        ASSERT_EQ(page.pages.size(), 1u);
        EXPECT_EQ(page.Title(), "Report");  // the document's, as the whole has it
        EXPECT_EQ(page.pdf.getPDFVersion(), original.pdf.getPDFVersion());
        // Raw bytes are compared, so unpacking and recompressing a stream would fail here even if
        // the page looked the same.
        EXPECT_EQ(page.Contents(0), original.Contents(i));
        EXPECT_TRUE(page.pages[0].getObjectHandle().getKey("/Resources").getKey("/Font").isDictionary());
    }
    // A second cut must give identical bytes, which a file ID made from the time or at random
    // would prevent.
    std::vector<std::string> again;
    ASSERT_TRUE(CutPdfPages(whole, again, error)) << error;
    EXPECT_EQ(again, pages);
}

std::string File(const std::string& name) {
    std::ifstream in(std::filesystem::path(PENSION_PDFS) / name, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. Without this check a missing
    // file would read as empty, which the test of damaged input would accept as refused.
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CutPdfPages, AHandWrittenPdfWithLookalikeSyntaxInItsStrings) {
    std::vector<std::string> pages;
    std::string error;
    ASSERT_TRUE(CutPdfPages(File("two-pages"), pages, error)) << error;
    ASSERT_EQ(pages.size(), 2u);
    // The second stream holds words of PDF syntax, which a cutter that searched the text for them
    // would take for real objects.
    const std::string streams[] = {"first 1", "9 0 R endobj stream"};
    for (std::size_t i = 0; i < 2; ++i) {
        Read page(pages[i]);
        ASSERT_EQ(page.pages.size(), 1u);
        EXPECT_EQ(page.Contents(0), streams[i]);
        EXPECT_EQ(page.Title(), "Report");
    }
}

// What the renderer would never write is refused rather than repaired by a guess.
TEST(CutPdfPages, WhatItWouldHaveToRepairIsAnError) {
    const std::string good = File("two-pages");
    // Half a file has lost its end, where a PDF says where its cross-reference table is.
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() / 2),
        File("catalog-is-its-own-page-tree"),
        File("catalog-never-closed"),
        File("object-runs-on-into-the-next"),
        File("page-tree-without-its-type"),
        File("page-with-another-parent"),
        File("stream-length-refers-to-itself"),
        File("table-points-before-the-header"),
    };
    for (const std::string& pdf : damaged) {
        SCOPED_TRACE(pdf.substr(0, 40));
        std::vector<std::string> pages{"stale"};
        std::string error;
        EXPECT_FALSE(CutPdfPages(pdf, pages, error));
        EXPECT_TRUE(pages.empty());
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("cannot cut the PDF into pages: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace pension::print

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // text layout needs it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
