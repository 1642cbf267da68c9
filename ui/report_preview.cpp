#include "ui/report_preview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>

#include "print/paged_report.h"

namespace {

// Where the print dialog proposes to save a PDF: the documents folder, or home
// when there is none.
QString PdfFileName(const QString& title) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

}  // namespace

void PreviewReport(QWidget* owner, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray html = file.readAll();
    file.close();
    QString title = pension::print::ReportTitle(html);
    if (title.isEmpty()) title = QFileInfo(fileName).completeBaseName();

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pension::print::ReportPageLayout());
    printer.setDocName(title);  // also the title of a PDF
    // Naming a PDF file turns the printer into a PDF writer; a real printer,
    // where there is one, stays the first choice of the print dialog.
    printer.setOutputFileName(PdfFileName(title));
    printer.setOutputFormat(QPrinter::NativeFormat);

    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр: ") + title);
    if (owner) preview.setFont(owner->font());  // the face of the window it is opened from
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&html](QPrinter* p) { pension::print::RenderPrintReport(html, *p); });
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    // Wide enough to show the page near its printed size, tall enough for most of it.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        preview.resize(qMin(room.width() * 9 / 10, 900), room.height() * 9 / 10);
    }
    preview.exec();
}
