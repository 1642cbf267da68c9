#pragma once
// The printable report on paper: the bytes of pprint.html laid out as a
// browser lays out the same file, page by page. Needs a QGuiApplication.

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace pension::docs {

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

}  // namespace pension::docs
