#include "ui/desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "ui/report_preview.h"

void QtDesktopShell::print(QWidget* owner, const QString& fileName) { PreviewReport(owner, fileName); }

void QtDesktopShell::open(QWidget*, const QString& fileName) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

namespace {
QtDesktopShell defaultShell;
DesktopShell* currentShell = &defaultShell;
}  // namespace

DesktopShell& Shell() { return *currentShell; }

void SetShell(DesktopShell* shell) { currentShell = shell ? shell : &defaultShell; }
