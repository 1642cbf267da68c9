#include "ui/report_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include "print/paged_report.h"

namespace {

// Where the print dialog proposes to save a PDF: the documents folder, or home
// when there is none.
QString PdfFileName(const QString& title) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

// The preview's toolbar buttons take no focus and its print action no key: a
// person without a mouse could not print. Its print button joins the Tab
// order, named, and Ctrl+P presses it.
void PrintByKeyboard(QPrintPreviewDialog& preview) {
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    auto* toolbar = preview.findChild<QToolBar*>();
    if (!toolbar) return;
    for (QAction* action : toolbar->actions()) {
        if (action->text() != print) continue;
        action->setShortcut(QKeySequence::Print);
        action->setShortcutContext(Qt::WindowShortcut);
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
            button->setFocusPolicy(Qt::TabFocus);
            button->setAccessibleName(QString(print).remove('&'));
        }
    }
}

}  // namespace

void PreviewPrint(QWidget* owner, const QString& title, const QPageLayout& layout,
                  const std::function<void(QPrinter*)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    printer.setDocName(title);  // also the title of a PDF
    // Naming a PDF file turns the printer into a PDF writer; a real printer,
    // where there is one, stays the first choice of the print dialog.
    printer.setOutputFileName(PdfFileName(title));
    printer.setOutputFormat(QPrinter::NativeFormat);

    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр: ") + title);
    if (owner) preview.setFont(owner->font());  // the face of the window it is opened from
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    PrintByKeyboard(preview);
    // Wide enough to show the page near its printed size, tall enough for most of it.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        preview.resize(qMin(room.width() * 9 / 10, 900), room.height() * 9 / 10);
    }
    preview.exec();
}

void PreviewReport(QWidget* owner, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray html = file.readAll();
    file.close();
    QString title = pension::print::ReportTitle(html);
    if (title.isEmpty()) title = QFileInfo(fileName).completeBaseName();
    PreviewPrint(owner, title, pension::print::ReportPageLayout(),
                 [&html](QPrinter* p) { pension::print::RenderPrintReport(html, *p); });
}
