#include "ui/desktop_shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

void QtDesktopShell::print(QWidget* owner, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;  // like a shell request, the outcome is not examined
    // The documents carry no charset declaration; their bytes are Windows-1251.
    QStringDecoder decode("windows-1251");
    const QString html = decode(file.readAll());
    file.close();

    QTextDocument document;
    document.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(fileName).fileName());
    QPrintPreviewDialog preview(&printer, owner);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* p) { document.print(p); });
    preview.exec();
}

void QtDesktopShell::open(QWidget*, const QString& fileName) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

namespace {
QtDesktopShell defaultShell;
DesktopShell* currentShell = &defaultShell;
}  // namespace

DesktopShell& Shell() { return *currentShell; }

void SetShell(DesktopShell* shell) { currentShell = shell ? shell : &defaultShell; }
