#include "ui/desktop_shell.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <windows.h>
#include <shellapi.h>

#include "ui/report_preview.h"

namespace {

// Hands `fileName` to the shell's `verb`; true when the shell took it.
bool ShellVerb(QWidget* owner, const wchar_t* verb, const QString& fileName) {
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(window, verb, reinterpret_cast<const wchar_t*>(path.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;  // the documented test for success
}

}  // namespace

void QtDesktopShell::print(QWidget* owner, const QString& fileName) {
    // No program registered to print HTML: the program's own preview prints it.
    if (ShellVerb(owner, L"print", fileName)) return;
    PreviewReport(owner, fileName);
}

void QtDesktopShell::open(QWidget* owner, const QString& fileName, std::function<void()> failed) {
    if (ShellVerb(owner, L"open", fileName) || !owner || !failed) return;
    // Later, as on other systems, and only while the owner lives.
    QTimer::singleShot(0, owner, std::move(failed));
}
