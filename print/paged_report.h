#pragma once
// The printable report on paper: the bytes of pprint.html laid out as a
// browser lays out the same file, page by page. Needs a QGuiApplication.

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <memory>

class QIODevice;
class QPagedPaintDevice;

namespace pension::print {

// A4 portrait with a browser's default print margins of 1 cm.
QPageLayout ReportPageLayout();

// The document's own title (its <title>), to name a preview or a PDF file;
// empty when it has none.
QString ReportTitle(const QByteArray& html);

// Paints the document (Windows-1251 HTML, as pprint.html is written) on the
// pages of `device`, within the device's page layout.
void RenderPrintReport(const QByteArray& html, QPagedPaintDevice& device);

// The document as PDF: ReportPageLayout, titled with ReportTitle, fonts embedded.
QByteArray PrintReportPdf(const QByteArray& html);

// Documents one after another in one PDF, each from a new page, as
// PrintReportPdf lays each out; titled after the first. The PDF goes to `out`
// as its pages are finished, so that memory stays flat however many there are.
class ReportPdfWriter {
public:
    explicit ReportPdfWriter(QIODevice& out);
    ~ReportPdfWriter();  // finishes the PDF
    ReportPdfWriter(const ReportPdfWriter&) = delete;
    ReportPdfWriter& operator=(const ReportPdfWriter&) = delete;

    void Add(const QByteArray& html);
    // Writes the rest of the PDF; nothing when no document was added.
    void Finish();

private:
    struct Pages;
    std::unique_ptr<Pages> pages_;
};

}  // namespace pension::print
